// The object-graph half of FileUtils: the archive pair that turns map states, teammates and the task
// table into bytes and back, and FileUtils::SerializeBinary / DeSerializeBinary. Only the files that write
// or read object graphs include it, so the serialisation library stays out of FileUtils.h.
//
// Object graphs are written with cereal through our own archive pair (below): a 4-byte magic, a format
// version and the CRC-32 of what follows, then cereal's compact binary layout. The reader checks every
// read, count and length against the bytes that remain before it allocates anything, refuses booleans
// other than 0 and 1 and refuses trailing bytes, so a damaged or altered file is rejected whole with an
// error line and the target is left as it was.
#pragma once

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

#include "framework/FileUtils.h"

namespace kro {

// Writes an object graph into a byte buffer. Use through FileUtils::SerializeBinary.
class FileUtils::GraphOutputArchive : public cereal::OutputArchive<GraphOutputArchive, cereal::AllowEmptyClassElision> {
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
class FileUtils::GraphInputArchive : public cereal::InputArchive<GraphInputArchive, cereal::AllowEmptyClassElision> {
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

template <class T>
std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_SAVE_FUNCTION_NAME(FileUtils::GraphOutputArchive& ar, const T& t) {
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
struct FileUtils::GraphCodec {
    static std::optional<std::vector<uint8_t>> write(const T& request);
    static bool read(std::span<const uint8_t> buffer, T& out, std::string_view what);
};

template <typename T>
std::optional<std::vector<uint8_t>> FileUtils::GraphCodec<T>::write(const T& request) {
    std::vector<uint8_t> out;
    try {
        writeGraphHeader(out);
        GraphOutputArchive ar(out);
        ar(request);
        sealGraph(out);
    } catch (const std::exception& e) {
        logGraphError("write", "object graph", e.what());
        return std::nullopt;
    }
    return out;
}

template <typename T>
bool FileUtils::GraphCodec<T>::read(std::span<const uint8_t> buffer, T& out, std::string_view what) {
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
