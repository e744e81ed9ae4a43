/*
 * Reads, writes, copies and deletes files for the game, and checks the bytes of saved object
 * graphs. The path helpers turn away empty paths and then work through engine::files or
 * std::filesystem, reporting failure by their return value. The graph half throws
 * cereal::Exception instead. To write a graph, writeGraphHeader comes first, the archive appends
 * the body, and sealGraph runs last, as its checksum covers all that follows the header. To read
 * one, graphPayload checks the framing and hands over the body, which GraphInputArchive then
 * consumes through a single forward position.
 */
#include "framework/FileUtils.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Checksum.h"
#include "engine/io/Files.h"
#include "framework/FileUtilsGraph.h"

namespace kro {

namespace fs = std::filesystem;

namespace {

constexpr uint8_t graphMagic[4] = {'K', 'R', 'O', 'G'};

// The error-code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An empty path would name the working folder (or, joined with a name, the root): refuse it.
bool refuseEmpty(const std::string& path, std::string_view operation) {
    if (!path.empty()) return false;
    engine::log::error("{}: refused an empty path", operation);
    return true;
}

// The reader refuses anything but a regular file itself.
std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    // Unlike refuseEmpty, this turns an empty path away without an error line.
    if (path.empty()) return std::nullopt;
    return engine::files::readBytes(path);
}

// The names of the regular files directly inside a folder, sorted.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto& name : engine::files::list(folder))
        if (isFile(folder / name)) out.push_back(name);
    return out;
}

}  // namespace

void FileUtils::GraphInputArchive::loadBinary(void* data, size_t size) {
    // Comparing with the bytes left avoids adding size to pos_, a sum that could wrap for a huge
    // size. A refused read leaves pos_ where it was.
    if (size > remaining())
        throw cereal::Exception(fmt::format("{} bytes needed at offset {}, only {} left", size, pos_, remaining()));
    // An empty container may pass a null pointer with size 0, which memcpy must not be given.
    if (size != 0) std::memcpy(data, bytes_.data() + pos_, size);
    pos_ += size;
}

void FileUtils::GraphInputArchive::loadBool(bool& b) {
    uint8_t v = 0;
    loadBinary(&v, 1);
    // loadBinary has already stepped past the byte, hence pos_ - 1 for its offset.
    if (v > 1) throw cereal::Exception(fmt::format("a bool of value {} at offset {}", v, pos_ - 1));
    b = v == 1;
}

void FileUtils::GraphInputArchive::checkCount(uint64_t count, size_t minBytesEach) const {
    // Dividing instead of multiplying keeps a huge count from overflowing. With 10 bytes left and
    // 4 per element the limit is 2, so a count of 3 is refused.
    if (minBytesEach != 0 && count > remaining() / minBytesEach)
        throw cereal::Exception(
            fmt::format("a count of {} before offset {} cannot fit the {} bytes left", count, pos_, remaining()));
}

void FileUtils::GraphInputArchive::notePointerType(uint32_t id, std::type_index type) {
    // The top bit marks a record stored in full and is absent from later references, so it is
    // stripped: 0x80000001 is kept under 1, the id a later reference carries.
    pointerTypes_.insert_or_assign(id & ~cereal::detail::msb_32bit, type);
}

void FileUtils::GraphInputArchive::checkPointerType(uint32_t id, std::type_index type) const {
    if (id == 0) return;  // the null pointer
    auto it = pointerTypes_.find(id);
    if (it == pointerTypes_.end() || it->second != type)
        throw cereal::Exception(fmt::format("pointer {} names no record of the type asked for", id));
}

FileUtils::BinaryFileWriter::~BinaryFileWriter() {
    if (!closed_) engine::log::warn("{} was not closed and stays as it was", path_);
}

bool FileUtils::BinaryFileWriter::close() {
    // Set before the write, so the destructor warns only about a writer that nobody tried to
    // close, not about a failed write.
    closed_ = true;
    return engine::files::writeBytes(path_, bytes());
}

bool FileUtils::ensurePathEnable(const std::string& filePath) {
    if (refuseEmpty(filePath, "ensurePathEnable")) return false;
    return engine::files::ensureFolder(filePath);
}

bool FileUtils::CopyDirectory(const std::string& srcPath, const std::string& destPath) {
    if (refuseEmpty(srcPath, "CopyDirectory") || refuseEmpty(destPath, "CopyDirectory")) return false;
    if (!engine::files::isFolder(srcPath)) return false;
    if (!engine::files::ensureFolder(destPath)) return false;
    bool ok = true;
    for (auto& name : filesIn(srcPath)) {
        auto bytes = engine::files::readBytes(fs::path(srcPath) / name);
        // ok stands last so that an earlier failure does not short-circuit the remaining copies;
        // one failed file still makes the final result false.
        ok = bytes && engine::files::writeBytes(fs::path(destPath) / name, *bytes) && ok;
    }
    return ok;
}

void FileUtils::DeleteFilesInDir(const std::string& path) {
    if (refuseEmpty(path, "DeleteFilesInDir") || !engine::files::isFolder(path)) return;
    // The names are gathered before the first deletion, so the folder is not being walked while it
    // changes.
    for (auto& name : filesIn(path)) DeleteFile((fs::path(path) / name).string());
}

bool FileUtils::DeleteFile(const std::string& path) {
    // The file check matters because fs::remove would also delete an empty folder.
    if (refuseEmpty(path, "DeleteFile") || !isFile(path)) return false;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) engine::log::error("cannot delete {}: {}", path, ec.message());
    return !ec;
}

std::unique_ptr<FileUtils::BinaryFileWriter> FileUtils::CreateFileWithBinary(const std::string& path) {
    if (refuseEmpty(path, "CreateFileWithBinary")) return nullptr;
    return std::make_unique<BinaryFileWriter>(path);
}

std::unique_ptr<FileUtils::ReadStream> FileUtils::getFileStream(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes) return nullptr;
    return std::make_unique<ReadStream>(std::move(*bytes));
}

std::optional<std::vector<uint8_t>> FileUtils::getFileBinaryData(const std::string& path) { return readFile(path); }

std::optional<std::string> FileUtils::GetTxtFileContent(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto text = engine::files::readText(path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);  // a UTF-8 byte-order mark is no text
    return text;
}

std::optional<std::vector<std::string>> FileUtils::GetFileListByPath(const std::string& path) {
    if (refuseEmpty(path, "GetFileListByPath")) return std::nullopt;
    auto names = filesIn(path);
    // An empty result may mean a missing folder or one without files; callers cannot tell which.
    if (names.empty()) return std::nullopt;
    return names;
}

bool FileUtils::WriteFileByStr(const std::string& file_path, const std::string& file_name,
                               const std::string& str_data) {
    if (refuseEmpty(file_path, "WriteFileByStr") || refuseEmpty(file_name, "WriteFileByStr")) return false;
    if (!ensurePathEnable(file_path)) return false;
    fs::path file = fs::path(file_path) / file_name;
    // Must be asked before the write, after which the file exists either way; the log line is
    // meant for new files only.
    bool existed = engine::files::exists(file);
    if (!engine::files::writeText(file, str_data)) return false;
    if (!existed) engine::log::info("文件创建成功!");
    return true;
}

// Appends to out, so out must be empty at this point: sealGraph and graphPayload expect the header
// at offset 0.
void FileUtils::writeGraphHeader(std::vector<uint8_t>& out) {
    out.insert(out.end(), std::begin(graphMagic), std::end(graphMagic));
    GraphOutputArchive ar(out);
    ar(graphFormatVersion);
}

// Call once, after the whole body is written. The version is overwritten in place and four
// checksum bytes are inserted behind it, so an 8-byte header with a 100-byte body grows from 108
// to 112 bytes.
void FileUtils::sealGraph(std::vector<uint8_t>& graph) {
    constexpr size_t headerSize = sizeof(graphMagic) + sizeof(uint32_t);
    if (graph.size() < headerSize) throw cereal::Exception("no graph header to seal");
    const uint32_t version = checkedGraphFormatVersion;
    std::memcpy(graph.data() + sizeof(graphMagic), &version, sizeof(version));
    // Taken before the insertion, so the checksum covers the body alone, the same range
    // graphPayload checks.
    const uint32_t crc = engine::Checksum::crc32(std::span<const uint8_t>(graph).subspan(headerSize));
    uint8_t le[4];
    // Lowest byte first, whatever the machine's byte order; graphPayload reassembles it the same
    // way.
    for (size_t i = 0; i < 4; ++i) le[i] = static_cast<uint8_t>(crc >> (8 * i));
    graph.insert(graph.begin() + static_cast<std::ptrdiff_t>(headerSize), std::begin(le), std::end(le));
}

// The result is a view into buffer, not a copy, so the buffer must outlive its use.
std::span<const uint8_t> FileUtils::graphPayload(std::span<const uint8_t> buffer) {
    constexpr size_t headerSize = sizeof(graphMagic) + sizeof(uint32_t);
    if (buffer.size() < headerSize)
        throw cereal::Exception(fmt::format("{} bytes are too short for the header", buffer.size()));
    if (std::memcmp(buffer.data(), graphMagic, sizeof(graphMagic)) != 0)
        throw cereal::Exception("the data is not an object graph");
    uint32_t version = 0;
    std::memcpy(&version, buffer.data() + sizeof(graphMagic), sizeof(version));
    // Version 1 carries no checksum, so its body starts at byte 8 and is returned unchecked; in
    // version 2 it starts at byte 12.
    if (version == graphFormatVersion) return buffer.subspan(headerSize);
    if (version != checkedGraphFormatVersion)
        throw cereal::Exception(fmt::format("format version {} is not known", version));
    // The first length check covered only magic and version; without this one the checksum bytes
    // could be read past the end.
    if (buffer.size() < headerSize + 4)
        throw cereal::Exception(fmt::format("{} bytes are too short for the header", buffer.size()));
    uint32_t crc = 0;
    for (size_t i = 0; i < 4; ++i) crc |= uint32_t{buffer[headerSize + i]} << (8 * i);
    const auto payload = buffer.subspan(headerSize + 4);
    if (engine::Checksum::crc32(payload) != crc) throw cereal::Exception("the data fails its integrity check");
    return payload;
}

void FileUtils::logGraphError(std::string_view doing, std::string_view what, const char* error) {
    engine::log::error("cannot {} {}: {}", doing, what, error);
}

}  // namespace kro
