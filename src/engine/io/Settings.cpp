/*
 * Keeps the settings in memory in two maps: values_ for typed entries and unread_ for entries of
 * another form, held as JSON text. The open call loads the file through read and moves it aside
 * when that fails; the setters change memory only, until save writes both maps back. A key lives
 * in at most one map, which the setters ensure by deleting it from both first. There is no
 * locking, so use from several threads needs its own ordering.
 */
#include "engine/io/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace engine {

using nlohmann::json;

Settings& Settings::instance() {
    static Settings s;
    return s;
}

void Settings::open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    unread_.clear();
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and is set aside below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    if (auto text = files::readText(file_)) {
        if (!read(*text)) setAside("its text is damaged");
        return;
    }
    log::error("settings file {} cannot be read (it is no file, or may not be read); the store starts empty",
               file_.string());
    setAside("it cannot be read");
}

void Settings::setAside(std::string_view why) const {
    std::filesystem::path aside = file_;
    aside += ".bad";
    std::error_code ec;
    // Tries ".bad", then ".bad2" up to ".bad99", so earlier damaged files are kept; the last name
    // is used even if it is taken.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 100; ++n) {
        aside = file_;
        aside += ".bad" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        log::error("settings file {} ({}) could not be set aside: {}", file_.string(), why, ec.message());
    else
        log::warn("settings file {} ({}) is set aside as {}", file_.string(), why, aside.string());
}

bool Settings::read(std::string_view text) {
    values_.clear();
    unread_.clear();
    try {
        json j = JsonText::parse(text);
        if (!j.is_object()) throw JsonText::Error("the text is not a JSON object");
        for (auto& [key, v] : j.items()) {
            const bool typed = v.is_object() && v.contains("t") && v.contains("v") && v["t"].is_string();
            const std::string t = typed ? v["t"].get<std::string>() : "";
            // An entry without a text "t", or with another letter in it, is kept aside. One with a
            // known letter but an unfitting value throws below and rejects the whole file.
            if (t != "i" && t != "f" && t != "s") {
                log::warn("settings entry '{}' is not of the store's form; it is kept as it is", key);
                unread_[key] = v.dump();
                continue;
            }
            const json& value = v["v"];
            if (t == "i") {
                auto n = JsonText::int32(value);
                if (!n) throw JsonText::Error("entry '" + key + "' is not a whole number an int holds");
                values_[key] = *n;
            } else if (t == "f") {
                auto f = JsonText::float32(value);
                if (!f) throw JsonText::Error("entry '" + key + "' is not a number a float holds");
                values_[key] = *f;
            } else {
                if (!value.is_string()) throw JsonText::Error("entry '" + key + "' is not a text");
                values_[key] = value.get<std::string>();
            }
        }
    } catch (const std::exception& e) {  // not JSON, or an entry of the wrong type or out of range
        // Entries read before the bad one are dropped too, so a damaged file never leaves half of
        // its values.
        values_.clear();
        unread_.clear();
        log::error("settings file {} is damaged and was ignored: {}", file_.string(), e.what());
        return false;
    }
    return true;
}

void Settings::setInt(std::string_view key, int32_t v) {
    // Also drops an entry of this key from unread_, which save writes last and which would
    // otherwise overwrite the new value.
    deleteKey(key);
    values_[std::string(key)] = v;
}
void Settings::setFloat(std::string_view key, float v) {
    deleteKey(key);
    values_[std::string(key)] = v;
}
void Settings::setString(std::string_view key, std::string_view v) {
    deleteKey(key);
    values_[std::string(key)] = std::string(v);
}

int32_t Settings::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as a float gives the fallback here, as an int does in
    // getFloat.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

std::optional<std::string> Settings::getText(std::string_view key) const {
    if (auto it = values_.find(key); it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
        if (const auto* n = std::get_if<int32_t>(&it->second)) return std::to_string(*n);
        // A float has no text form here, though hasKey reports the key as present.
        return std::nullopt;
    }
    auto it = unread_.find(key);
    if (it == unread_.end()) return std::nullopt;
    // The text came from dump in read, so it parses again. Here "abc" in quotes gives abc, 12
    // gives 12, and 1.5, an array or an object gives none.
    const json v = json::parse(it->second);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    return std::nullopt;
}

bool Settings::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end() || unread_.find(key) != unread_.end();
}
void Settings::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto it = unread_.find(key); it != unread_.end()) unread_.erase(it);
}
void Settings::deleteAll() {
    values_.clear();
    unread_.clear();
}

bool Settings::save() const {
    if (file_.empty()) {
        log::error("the settings store has no file to save to");
        return false;
    }
    json j = json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int32_t>(&v)) j[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[key] = {{"t", "f"}, {"v", *f}};
        else j[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    // Parsed back so that the entry is written as the JSON value it was, not as a quoted string of
    // JSON.
    for (auto& [key, v] : unread_) j[key] = json::parse(v);
    return files::writeText(file_, j.dump(2));
}

}  // namespace engine
