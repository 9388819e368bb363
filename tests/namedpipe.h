#pragma once

// A named pipe where a program expects a file, made so that a test of code that
// would block on it ends instead of hanging: while the pipe lives, a reader
// that waits in open() or read() is let through with an empty read (the write
// side is opened and closed again), so the code under test goes on and the
// test sees what it made of the pipe.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class NamedPipe {
public:
    explicit NamedPipe(const std::filesystem::path& path)
        : m_path(path)
    {
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the named pipe " + path.string());
        m_releaser = std::thread([this] {
            while (!m_done) {
                // Succeeds only while someone waits to read.
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~NamedPipe()
    {
        m_done = true;
        m_releaser.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    // Whether the pipe is still a pipe (nothing replaced or removed it).
    bool StillThere() const
    {
        struct stat info { };
        return ::lstat(m_path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

private:
    std::filesystem::path m_path;
    std::atomic<bool> m_done { false };
    std::thread m_releaser;
};
