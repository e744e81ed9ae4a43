#include "data/GameLoaderReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace kro::Common {

bool GameLoaderReader::openDocument(pugi::xml_document& doc, std::string_view path) {
    // A text already held by the resources (loaded or put there by a test) is read from memory; otherwise
    // the library reads the file into the document itself and nothing else keeps the text.
    auto& resources = engine::Resources::current();
    pugi::xml_parse_result parsed;
    if (auto held = resources.findCached<const engine::TextAsset>(path)) {
        parsed = doc.load_buffer(held->text.data(), held->text.size());
    } else {
        auto file = resources.locateText(path);
        if (!file) return false;  // the resources have said that it is missing
        parsed = doc.load_file(file->c_str());
    }
    if (parsed.status == pugi::status_no_document_element) return false;  // nothing in it
    if (!parsed) {
        engine::log::error("{}: not readable as XML ({} at byte {}); nothing is read", path, parsed.description(),
                           parsed.offset);
        return false;
    }
    return true;
}

size_t GameLoaderReader::childCount(pugi::xml_node node) {
    size_t count = 0;
    for (pugi::xml_node c = node.first_child(); bitsOf(c) != 0; c = c.next_sibling()) ++count;
    return count;
}

void GameLoaderReader::fail(std::string problem) {
    if (ok()) problem_ = std::move(problem);
    after_ = pugi::xml_attribute();  // no read finds its attribute in line any more
}

pugi::xml_node GameLoaderReader::child(pugi::xml_node node, const char* name) {
    pugi::xml_node c = node.child(name);
    if (!c) fail(fmt::format("no \"{}\" element", name));
    return c;
}

void GameLoaderReader::enter(pugi::xml_node node) {
    searched_ = node;
    after_ = ok() ? node.first_attribute() : pugi::xml_attribute();
}

const char* GameLoaderReader::search(pugi::xml_node node, const char* name, Need need) {
    if (!ok()) return nullptr;
    if (bitsOf(node) != bitsOf(searched_)) enter(node);
    // From after_ to the last attribute, then from the first up to after_.
    const std::uintptr_t start = bitsOf(after_);
    pugi::xml_attribute a = after_;
    for (bool wrapped = false;;) {
        if (bitsOf(a) == 0) {
            if (wrapped) break;
            wrapped = true;
            a = node.first_attribute();
            continue;
        }
        if (wrapped && bitsOf(a) == start) break;
        pugi::xml_attribute next = a.next_attribute();
        if (std::strcmp(a.name(), name) == 0) {
            after_ = next;
            return a.value();
        }
        a = next;
    }
    if (need == Need::required) failMissing(name);
    return nullptr;
}

std::string GameLoaderReader::textOf(const char* value) { return value ? std::string(value) : std::string(); }

std::vector<std::string> GameLoaderReader::textsOf(std::string_view value, char separator) {
    std::vector<std::string> out;
    // Texts are long and mostly one piece: find (a memchr) skips to each separator, faster than a loop
    // over every character.
    size_t pieces = 1;
    for (size_t at = value.find(separator); at != std::string_view::npos; at = value.find(separator, at + 1)) ++pieces;
    out.reserve(pieces);
    forEachPiece(value, separator, [&](std::string_view piece) {
        out.emplace_back(piece);
        return true;
    });
    return out;
}

void GameLoaderReader::failMissing(const char* name) { fail(fmt::format("no \"{}\" attribute", name)); }

void GameLoaderReader::failInteger(const char* value, const char* name) {
    fail(fmt::format("\"{}\" is not an integer: \"{}\"", name, value));
}

double GameLoaderReader::decimalOf(const char* value, const char* name) {
    auto v = parseNumber<double>(value);
    if (!v) fail(fmt::format("\"{}\" is not a number: \"{}\"", name, value));
    return v.value_or(0);
}

std::vector<int32_t> GameLoaderReader::integersOf(std::string_view value, const char* name, char separator) {
    std::vector<int32_t> out;
    integersInto(value, name, out, separator);
    return out;
}

void GameLoaderReader::failList(std::string_view value, const char* name, char separator) {
    fail(fmt::format("\"{}\" is not a list of integers separated by '{}': \"{}\"", name, separator, value));
}

void GameLoaderReader::failKind(const char* name, int32_t value) {
    fail(fmt::format("\"{}\" is no kind: {}", name, value));
}

void GameLoaderReader::threeIntegersOf(std::string_view value, const char* name, std::array<int32_t, 3>& into) {
    // Read into a copy, kept only when every piece is an integer and there are no more than three.
    std::array<int32_t, 3> read = into;
    size_t count = 0;
    forEachPiece(value, ',', [&](std::string_view piece) {
        auto v = parseNumber<int32_t>(piece);
        if (!v) {
            failList(value, name, ',');
            return false;
        }
        if (count < read.size()) read[count] = *v;
        ++count;
        return true;
    });
    if (!ok()) return;
    if (count > read.size()) {
        fail(fmt::format("\"{}\" has {} entries, at most 3 are allowed", name, count));
        return;
    }
    into = read;
}

}  // namespace kro::Common
