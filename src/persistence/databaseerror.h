#pragma once

#include <stdexcept>

namespace ochebox {

// A fault of the database that the caller cannot repair: a file that cannot be
// opened or created, a statement the engine refuses, a period text that is no
// number. SQLite's own exceptions (SQLite::Exception) are std::runtime_errors too.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The club server cannot be reached (it is stopped, the network is away, it
// refused the connection). What was being written is not stored; it may be
// tried again later.
class DatabaseUnreachable : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace ochebox
