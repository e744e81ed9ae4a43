// Files and folders. Every write of a whole file goes to a temporary file beside it, which is flushed to
// the disk and then renamed over the old one, so an interrupted write or a power cut never leaves a
// broken file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

namespace fs = std::filesystem;

bool exists(const fs::path& path);
bool isFolder(const fs::path& path);
// Creates the folder and its parents when missing; false when it cannot.
bool ensureFolder(const fs::path& folder);
// The names of the entries of a folder, sorted; empty when there is no such folder.
std::vector<std::string> list(const fs::path& folder);
// Copies a folder's files and subfolders into another (created when missing), replacing what is there.
bool copyFolder(const fs::path& from, const fs::path& to);
// Removes everything inside the folder and keeps the folder.
bool emptyFolder(const fs::path& folder);
bool remove(const fs::path& path);
// Renames a file or folder, flushing the rename to the disk; false (with an error line) when it cannot.
bool rename(const fs::path& from, const fs::path& to);

// A whole file as read: its bytes, no file at all, or a file that is there and could not be read (no
// permission, an I/O error, a folder in its place). Callers that must not mistake the last for the
// second (a save that would be replaced by a new game) read with this.
struct FileRead {
    enum class Status { read, missing, failed };
    Status status = Status::missing;
    std::vector<uint8_t> bytes;
    std::string error;  // why it failed
};
FileRead readFile(const fs::path& file);
// The bytes of a file; none when it is missing, is no regular file or cannot be read.
std::optional<std::vector<uint8_t>> readBytes(const fs::path& file);
std::optional<std::string> readText(const fs::path& file);

// Writes the whole file atomically. The writer fills the temporary file's stream; when it throws or
// the stream fails, the old file stays as it was and false is returned.
bool replaceFile(const fs::path& file, const std::function<void(std::ostream&)>& writer);
bool writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes);
bool writeText(const fs::path& file, std::string_view text);

}  // namespace engine::files
