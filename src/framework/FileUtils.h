// Static file helpers of the save system, owned by nobody and usable from anywhere on the main thread:
// the save-slot folders, whole files, a little-endian writer that replaces its file when it is closed,
// a checked reader over a whole file, and object graphs (map states, teammates, the task table) turned
// into bytes and back; the object graphs' half lives in framework/FileUtilsGraph.h, for the files that
// use it. Paths are never empty: an empty one is refused, so nothing ever acts on the working folder by
// accident.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BinaryIO.h"

namespace kro {

class FileUtils {
public:
    // The archives that turn object graphs into bytes and back; framework/FileUtilsGraph.h has them.
    class GraphOutputArchive;
    class GraphInputArchive;

    // A little-endian writer on a file. The file is replaced only by `close` (temporary file, then
    // rename); a writer dropped without closing leaves the old file as it was.
    class BinaryFileWriter : public engine::BinaryWriter {
    public:
        explicit BinaryFileWriter(std::string path) : path_(std::move(path)) {}
        ~BinaryFileWriter();
        BinaryFileWriter(const BinaryFileWriter&) = delete;
        BinaryFileWriter& operator=(const BinaryFileWriter&) = delete;
        // Writes the file; false (with an error line) when it cannot be written.
        bool close();
        const std::string& path() const { return path_; }

    private:
        std::string path_;
        bool closed_ = false;
    };

    // A whole file read into memory with a checked little-endian reader over it.
    class ReadStream {
    public:
        explicit ReadStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), reader_(bytes_) {}
        ReadStream(const ReadStream&) = delete;
        ReadStream& operator=(const ReadStream&) = delete;
        engine::BinaryReader& reader() { return reader_; }
        const std::vector<uint8_t>& bytes() const { return bytes_; }

    private:
        std::vector<uint8_t> bytes_;
        engine::BinaryReader reader_;
    };

    // Creates the folder with its missing parents; false when it cannot (or the path is empty).
    static bool ensurePathEnable(const std::string& filePath);
    // Copies every file directly inside srcPath into destPath (created when missing), replacing files
    // of the same name; sub-folders are skipped.
    static bool CopyDirectory(const std::string& srcPath, const std::string& destPath);
    // Deletes every file directly inside the folder; sub-folders and their files stay. Nothing happens
    // when the folder does not exist.
    static void DeleteFilesInDir(const std::string& path);
    // Deletes one file; never a folder.
    static bool DeleteFile(const std::string& path);
    // Null when the path is empty.
    static std::unique_ptr<BinaryFileWriter> CreateFileWithBinary(const std::string& path);
    // Null when there is no such file.
    static std::unique_ptr<ReadStream> getFileStream(const std::string& path);
    static std::optional<std::vector<uint8_t>> getFileBinaryData(const std::string& path);
    static std::optional<std::string> GetTxtFileContent(const std::string& path);
    // The names of the files directly inside the folder, sorted; none when the folder is missing or
    // holds no file.
    static std::optional<std::vector<std::string>> GetFileListByPath(const std::string& path);
    // Writes str_data as the file file_name in the folder file_path (created when missing).
    static bool WriteFileByStr(const std::string& file_path, const std::string& file_name, const std::string& str_data);

    // The object graph rooted at request as bytes, with its integrity check (format version 2); none (with
    // an error line) when it cannot be written, for instance a polymorphic record whose type was never
    // registered. Needs framework/FileUtilsGraph.h.
    template <typename T>
    static std::optional<std::vector<uint8_t>> SerializeBinary(const T& request) {
        return GraphCodec<T>::write(request);
    }
    // Reads one object graph into out (format version 1, written before the check, or 2). On any damage
    // logs an error line naming `what`, returns false and leaves out unchanged. Needs
    // framework/FileUtilsGraph.h.
    template <typename T>
    static bool DeSerializeBinary(std::span<const uint8_t> buffer, T& out, std::string_view what = "object graph") {
        return GraphCodec<T>::read(buffer, out, what);
    }

    // Version 1: the magic, the version, the graph. Version 2 (what SerializeBinary writes) adds the CRC-32
    // of the graph's bytes after the version, so a file cut short or altered anywhere is refused.
    static constexpr uint32_t graphFormatVersion = 1;
    static constexpr uint32_t checkedGraphFormatVersion = 2;

    // The framing of an object graph, for the archive pair and for a file that lays out its graph in the
    // same bytes by hand (the task table, read at every start): the magic and format version 1, the
    // bytes after the header of either version (throws a std::runtime_error when the header is not ours
    // or the check fails), and the one error line. sealGraph turns a version 1 graph into a version 2 one.
    static void writeGraphHeader(std::vector<uint8_t>& out);
    static void sealGraph(std::vector<uint8_t>& graph);
    static std::span<const uint8_t> graphPayload(std::span<const uint8_t> buffer);
    static void logGraphError(std::string_view doing, std::string_view what, const char* error);

private:
    // SerializeBinary and DeSerializeBinary for one type; complete in framework/FileUtilsGraph.h, so a file that uses
    // them without it does not compile.
    template <typename T>
    struct GraphCodec;
};

}  // namespace kro
