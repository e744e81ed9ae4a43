// Static file helpers of the save system, owned by nobody and usable from anywhere on the main thread:
// the save-slot folders, whole files, a little-endian writer that replaces its file when it is closed,
// a checked reader over a whole file, and object graphs (map states, teammates, the task table) turned
// into bytes and back.
//
// Object graphs are written with cereal through our own archive pair (below): a 4-byte magic and a format
// version, then cereal's compact binary layout. The reader checks every read, count and length against
// the bytes that remain before it allocates anything, refuses booleans other than 0 and 1 and refuses
// trailing bytes, so a damaged or altered file is rejected whole with an error line and the target is
// left as it was. Paths are never empty: an empty one is refused, so nothing ever acts on the working
// folder by accident.
#pragma once

#include <algorithm>
#include <cereal/cereal.hpp>
#include <cereal/types/memory.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/io/BinaryIO.h"

namespace kro {

class FileUtils {
public:
    // Writes an object graph into a byte buffer. Use through FileUtils::SerializeBinary.
    class GraphOutputArchive
        : public cereal::OutputArchive<GraphOutputArchive, cereal::AllowEmptyClassElision> {
    public:
        explicit GraphOutputArchive(std::vector<uint8_t>& out)
            : cereal::OutputArchive<GraphOutputArchive, cereal::AllowEmptyClassElision>(this), out_(out) {}
        void saveBinary(const void* data, size_t size) {
            auto* b = static_cast<const uint8_t*>(data);
            out_.insert(out_.end(), b, b + size);
        }

    private:
        std::vector<uint8_t>& out_;
    };

    // Reads an object graph from bytes, checking everything against the bytes left; throws cereal::Exception
    // at the first thing that does not fit. Use through FileUtils::DeSerializeBinary.
    class GraphInputArchive : public cereal::InputArchive<GraphInputArchive, cereal::AllowEmptyClassElision> {
    public:
        explicit GraphInputArchive(std::span<const uint8_t> bytes)
            : cereal::InputArchive<GraphInputArchive, cereal::AllowEmptyClassElision>(this), bytes_(bytes) {}
        void loadBinary(void* data, size_t size);
        // Any byte but 0 or 1 is damage (and would not make a valid bool).
        void loadBool(bool& b);
        // Refuses a count of elements of at least minBytesEach bytes that the bytes left cannot hold.
        void checkCount(uint64_t count, size_t minBytesEach) const;
        size_t remaining() const { return bytes_.size() - pos_; }
        // A shared pointer read in full under the id has this type; a later reference by id must ask for
        // the same type, else it would view one record as another.
        void notePointerType(uint32_t id, std::type_index type);
        void checkPointerType(uint32_t id, std::type_index type) const;

    private:
        std::span<const uint8_t> bytes_;
        size_t pos_ = 0;
        std::map<uint32_t, std::type_index> pointerTypes_;
    };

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
    static bool WriteFileByStr(const std::string& file_path, const std::string& file_name,
                               const std::string& str_data);

    // The object graph rooted at request as bytes; none (with an error line) when it cannot be written,
    // for instance a polymorphic record whose type was never registered.
    template <typename T>
    static std::optional<std::vector<uint8_t>> SerializeBinary(const T& request);
    // Reads one object graph into out. On any damage logs an error line naming `what`, returns false
    // and leaves out unchanged.
    template <typename T>
    static bool DeSerializeBinary(std::span<const uint8_t> buffer, T& out,
                                  std::string_view what = "object graph");

    static constexpr uint32_t graphFormatVersion = 1;

private:
    static void writeGraphHeader(std::vector<uint8_t>& out);
    // The bytes after the header; throws cereal::Exception when the header is not ours.
    static std::span<const uint8_t> graphPayload(std::span<const uint8_t> buffer);
    static void logGraphError(std::string_view doing, std::string_view what, const char* error);
};

template <class T>
std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_SAVE_FUNCTION_NAME(FileUtils::GraphOutputArchive& ar,
                                                                    const T& t) {
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t b = t ? 1 : 0;
        ar.saveBinary(&b, 1);
    } else {
        ar.saveBinary(std::addressof(t), sizeof(t));
    }
}

template <class T>
std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_LOAD_FUNCTION_NAME(FileUtils::GraphInputArchive& ar, T& t) {
    if constexpr (std::is_same_v<T, bool>)
        ar.loadBool(t);
    else
        ar.loadBinary(std::addressof(t), sizeof(t));
}

template <class Archive, class T>
CEREAL_ARCHIVE_RESTRICT(FileUtils::GraphInputArchive, FileUtils::GraphOutputArchive)
CEREAL_SERIALIZE_FUNCTION_NAME(Archive& ar, cereal::NameValuePair<T>& t) {
    ar(t.value);
}

template <class T>
void CEREAL_SAVE_FUNCTION_NAME(FileUtils::GraphOutputArchive& ar, const cereal::SizeTag<T>& t) {
    ar(t.size);
}

// Every element of a container or string takes at least one byte, so a count above the bytes left is
// damage and is refused before the container allocates.
template <class T>
void CEREAL_LOAD_FUNCTION_NAME(FileUtils::GraphInputArchive& ar, cereal::SizeTag<T>& t) {
    ar(t.size);
    ar.checkCount(static_cast<uint64_t>(t.size), 1);
}

template <class T>
void CEREAL_SAVE_FUNCTION_NAME(FileUtils::GraphOutputArchive& ar, const cereal::BinaryData<T>& bd) {
    ar.saveBinary(bd.data, static_cast<size_t>(bd.size));
}

template <class T>
void CEREAL_LOAD_FUNCTION_NAME(FileUtils::GraphInputArchive& ar, cereal::BinaryData<T>& bd) {
    ar.loadBinary(bd.data, static_cast<size_t>(bd.size));
}

// A shared pointer: read in full the first time, then referred to by id, which must name a record of the
// same type (cereal's own reader would cast whatever the id names to the type asked for).
template <class T>
requires(!cereal::traits::has_load_and_construct<T, FileUtils::GraphInputArchive>::
             value) void CEREAL_LOAD_FUNCTION_NAME(FileUtils::GraphInputArchive& ar,
                                                   cereal::memory_detail::PtrWrapper<std::shared_ptr<T>&>& wrapper) {
    uint32_t id = 0;
    ar(id);
    using Record = std::remove_const_t<T>;
    if (id & cereal::detail::msb_32bit) {
        std::shared_ptr<Record> ptr(
            cereal::detail::Construct<Record, FileUtils::GraphInputArchive>::load_andor_construct());
        ar.registerSharedPointer(id, ptr);
        ar.notePointerType(id, typeid(Record));
        ar(*ptr);
        wrapper.ptr = std::move(ptr);
    } else {
        ar.checkPointerType(id, typeid(Record));
        wrapper.ptr = std::static_pointer_cast<T>(ar.getSharedPointer(id));
    }
}

// Vectors grow with the elements actually read instead of being sized from the count up front, so a
// hostile count costs no memory. The layout is cereal's own (count, then a block or the elements).
template <class T, class A>
void CEREAL_LOAD_FUNCTION_NAME(FileUtils::GraphInputArchive& ar, std::vector<T, A>& v) {
    cereal::size_type count = 0;
    ar(cereal::make_size_tag(count));
    v.clear();
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        ar.checkCount(count, sizeof(T));
        v.resize(static_cast<size_t>(count));
        ar(cereal::binary_data(v.data(), static_cast<size_t>(count) * sizeof(T)));
    } else {
        for (cereal::size_type i = 0; i < count; ++i) {
            T element{};
            ar(element);
            v.push_back(std::move(element));
        }
    }
}

template <typename T>
std::optional<std::vector<uint8_t>> FileUtils::SerializeBinary(const T& request) {
    std::vector<uint8_t> out;
    try {
        writeGraphHeader(out);
        GraphOutputArchive ar(out);
        ar(request);
    } catch (const std::exception& e) {
        logGraphError("write", "object graph", e.what());
        return std::nullopt;
    }
    return out;
}

template <typename T>
bool FileUtils::DeSerializeBinary(std::span<const uint8_t> buffer, T& out, std::string_view what) {
    try {
        T value{};
        {
            GraphInputArchive ar(graphPayload(buffer));
            ar(value);
            if (ar.remaining() != 0)
                throw cereal::Exception(std::to_string(ar.remaining()) + " bytes follow the end of the data");
        }
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        logGraphError("read", what, e.what());
        return false;
    }
}

}  // namespace kro

CEREAL_REGISTER_ARCHIVE(kro::FileUtils::GraphOutputArchive)
CEREAL_REGISTER_ARCHIVE(kro::FileUtils::GraphInputArchive)
CEREAL_SETUP_ARCHIVE_TRAITS(kro::FileUtils::GraphInputArchive, kro::FileUtils::GraphOutputArchive)
