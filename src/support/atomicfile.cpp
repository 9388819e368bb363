#include "support/atomicfile.h"

#include "support/guid.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ochebox {

namespace {

std::string PathText(const std::filesystem::path& path)
{
    return path.string();
}

// The file a path names in the end: a symbolic link is followed (also a chain of
// them), so that saving replaces the target and keeps the link.
std::filesystem::path FinalTarget(const std::filesystem::path& path)
{
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)) || ec)
            return target;
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

#ifndef _WIN32
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, std::string& error)
{
    const std::filesystem::path target = FinalTarget(path);
    std::filesystem::path temp = target;
    // A unique sibling name, so the rename stays on one file system and never
    // meets another writer's temporary file.
    temp += "." + NewGuid().substr(1, 8) + ".tmp";
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        error = "Cannot write \"" + PathText(path) + "\": " + why;
        return false;
    };

#ifndef _WIN32
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? (old.st_mode & 07777) : 0666);
    if (fd < 0)
        return fail(std::strerror(errno));
    if (exists) {
        // The new file takes the place of the old one with its rights; the owner
        // can only be kept where the system allows it (as root, or unchanged).
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // not allowed: the file belongs to whoever writes it
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    const bool written = WriteAll(fd, text);
    const int writeErrno = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncErrno = errno;
    if (::close(fd) != 0 && written && synced)
        return fail(std::strerror(errno));
    if (!written)
        return fail(std::strerror(writeErrno));
    if (!synced)
        return fail(std::strerror(syncErrno));
#else
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail(std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out)
            return fail("write error");
    }
#endif

    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec)
        return fail(ec.message());
#ifndef _WIN32
    SyncFolder(target.parent_path());
#endif
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error)
{
    text.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "Cannot read \"" + PathText(path) + "\": " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error = "\"" + PathText(path) + "\" is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open \"" + PathText(path) + "\": " + std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || text.size() > maxBytes) {
        text.clear();
        error = "Cannot read \"" + PathText(path) + "\": read error";
        return false;
    }
    return true;
}

} // namespace ochebox
