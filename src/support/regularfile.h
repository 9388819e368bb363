#pragma once

#include <filesystem>
#include <string>

namespace ochebox {

// What a path names before a program opens it as a file of its own. Opening a
// named pipe blocks until another program writes into it, a device or a socket
// is no file to read, and a symbolic link whose target is missing would make a
// new file wherever it points; so every data file is asked first.
class RegularFile {
public:
    RegularFile() = delete;

    enum class Kind {
        Missing, // nothing at all under that name
        Regular, // an ordinary file, or a symbolic link (also a chain) to one
        BrokenLink, // a symbolic link whose target does not exist
        NotAFile, // a folder, a named pipe, a device, a socket, a loop of links
    };

    // Looks at path without opening it. For BrokenLink and NotAFile, why says
    // what is there in words naming the path; it is left alone otherwise. Never
    // throws; a path that cannot be looked at (no right to the folder) is
    // NotAFile with the system's reason.
    static Kind Check(const std::filesystem::path& path, std::string& why);
};

} // namespace ochebox
