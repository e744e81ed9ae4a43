// The key-value settings store: ints, floats and strings under text keys, kept in one JSON file in the
// persistent data folder and written atomically on save. One store per process, opened by the program.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Reads the store's file (a missing file is an empty store; a damaged one is reported and ignored).
    void open(std::filesystem::path file);
    // Replaces every value by those of the store file's text; false, with an error line and no value
    // left, for a damaged text.
    bool read(std::string_view text);
    const std::filesystem::path& file() const { return file_; }

    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the store's file; false when it could not be written.
    bool save() const;

private:
    using Entry = std::variant<int32_t, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace engine
