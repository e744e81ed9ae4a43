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
    if (auto text = files::readText(file_)) read(*text);
}

bool Settings::read(std::string_view text) {
    values_.clear();
    try {
        json j = JsonText::parse(text);
        for (auto& [key, v] : j.items()) {
            if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
            std::string t = v["t"].get<std::string>();
            const json& value = v["v"];
            if (t == "i") {
                auto n = JsonText::int32(value);
                if (!n) throw JsonText::Error("entry '" + key + "' is not a whole number an int holds");
                values_[key] = *n;
            } else if (t == "f") {
                auto f = JsonText::float32(value);
                if (!f) throw JsonText::Error("entry '" + key + "' is not a number a float holds");
                values_[key] = *f;
            } else if (t == "s") {
                values_[key] = value.get<std::string>();
            }
        }
    } catch (const std::exception& e) {  // not JSON, or an entry of the wrong type or out of range
        values_.clear();
        log::error("settings file {} is damaged and was ignored: {}", file_.string(), e.what());
        return false;
    }
    return true;
}

void Settings::setInt(std::string_view key, int32_t v) { values_[std::string(key)] = v; }
void Settings::setFloat(std::string_view key, float v) { values_[std::string(key)] = v; }
void Settings::setString(std::string_view key, std::string_view v) { values_[std::string(key)] = std::string(v); }

int32_t Settings::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Settings::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}
void Settings::deleteAll() { values_.clear(); }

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
    return files::writeText(file_, j.dump(2));
}

}  // namespace engine
