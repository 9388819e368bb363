#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ochebox {

// Writing a whole file so that a crash, a full disk or a failed write never
// leaves a half file behind.
class AtomicFile {
public:
    AtomicFile() = delete;

    // Replaces the file at path with text: writes a temporary sibling, flushes it
    // to the disk, then renames it over the file and flushes the folder. When path
    // is a symbolic link, the file it points to is replaced and the link stays.
    // An existing file keeps its permissions (and, where allowed, its owner); a
    // new file gets the usual permissions of a new file. Returns false with a
    // reason when anything fails; the old file is then unchanged and no
    // temporary file is left.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);

    // Reads a whole file of at most maxBytes. Returns false with a reason when the
    // file cannot be read or is larger (nothing is read then).
    static bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error);
};

} // namespace ochebox
