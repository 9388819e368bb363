#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace ochebox {

// Requests per client address: each address has a bucket of `burst` requests
// that refills at `perSecond`; a request finding it empty is refused.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst);
    // Takes one request of client; false when its bucket is empty.
    bool Allow(const QString& client);

private:
    struct Bucket {
        double tokens = 0;
        qint64 lastMs = 0;
    };
    double FPerSecond;
    double FBurst;
    QElapsedTimer FClock;
    QHash<QString, Bucket> FBuckets;
};

} // namespace ochebox
