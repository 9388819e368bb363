/*
 * Classifies a path before anything opens it: missing, a symbolic link whose target is missing, a
 * regular file reached directly or through a link, or something else. symlink_status looks at the
 * entry itself and status at what a link leads to; for the last two kinds why receives a message
 * naming the quoted path and what it is.
 */
#include "support/regularfile.h"

#include <system_error>

namespace ochebox {

namespace {

std::string KindWords(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory:
        return "a folder";
    case file_type::fifo:
        return "a named pipe";
    case file_type::block:
    case file_type::character:
        return "a device";
    case file_type::socket:
        return "a socket";
    default:
        return "an entry of an unknown kind";
    }
}

} // namespace

RegularFile::Kind RegularFile::Check(const std::filesystem::path& path, std::string& why)
{
    namespace fs = std::filesystem;
    const std::string name = "\"" + path.string() + "\"";
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    // Tested before ec, so a missing path counts as Missing even when the lookup also reports an
    // error.
    if (own.type() == fs::file_type::not_found)
        return Kind::Missing;
    if (ec) {
        why = name + " cannot be looked at: " + ec.message();
        return Kind::NotAFile;
    }
    if (fs::is_symlink(own)) {
        const fs::file_status target = fs::status(path, ec);
        if (target.type() == fs::file_type::not_found) {
            // read_symlink only supplies the target's name for the message; when it fails, "?" is
            // shown instead.
            const fs::path to = fs::read_symlink(path, ec);
            why = name + " is a link to \"" + (ec ? std::string("?") : to.string()) + "\", which does not exist";
            return Kind::BrokenLink;
        }
        if (ec) {
            // ELOOP and the like: the link leads nowhere that can be opened.
            why = name + " is a link that leads to no file: " + ec.message();
            return Kind::NotAFile;
        }
        // Regular through a link as well, since opening the path follows the link to this target.
        if (fs::is_regular_file(target))
            return Kind::Regular;
        why = name + " is a link to " + KindWords(target.type()) + ", not to a file";
        return Kind::NotAFile;
    }
    if (fs::is_regular_file(own))
        return Kind::Regular;
    why = name + " is " + KindWords(own.type()) + ", not a file";
    return Kind::NotAFile;
}

} // namespace ochebox
