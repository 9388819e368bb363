#include "api/ratelimiter.h"

#include <algorithm>

namespace ochebox {

RateLimiter::RateLimiter(double perSecond, double burst)
    : FPerSecond(perSecond)
    , FBurst(std::max(1.0, burst))
{
    FClock.start();
}

bool RateLimiter::Allow(const QString& client)
{
    const qint64 now = FClock.elapsed();
    // Clients that went quiet long enough to be full again need no bucket;
    // dropping them keeps the table small whoever knocks.
    if (FBuckets.size() > 1024) {
        for (auto it = FBuckets.begin(); it != FBuckets.end();)
            it = (now - it->lastMs) * FPerSecond / 1000.0 >= FBurst ? FBuckets.erase(it) : std::next(it);
    }
    auto it = FBuckets.find(client);
    if (it == FBuckets.end())
        it = FBuckets.insert(client, { FBurst, now });
    Bucket& bucket = *it;
    bucket.tokens = std::min(FBurst, bucket.tokens + (now - bucket.lastMs) * FPerSecond / 1000.0);
    bucket.lastMs = now;
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    return true;
}

} // namespace ochebox
