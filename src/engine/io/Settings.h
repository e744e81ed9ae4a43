// The key-value settings store: ints, floats and strings under text keys, kept in one JSON file in the
// persistent data folder and written atomically on save. One store per process, opened by the program.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Reads the store's file. A missing file is an empty store. One that cannot be read (a folder in its
    // place, no permission) or holds a damaged text is reported with an error line and set aside as
    // "<file>.bad" (its bytes are kept, and the store can be saved again); the store starts empty.
    void open(std::filesystem::path file);
    // Replaces every value by those of the store file's text; false, with an error line and no value
    // left, for a damaged text. An entry that is not of the store's form ({"t": "i", "f" or "s", "v":
    // value}) is kept as it stands, with a warning naming it, and written back unchanged by save.
    bool read(std::string_view text);
    const std::filesystem::path& file() const { return file_; }

    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The entry as a text: a string as it is, an int in decimal, and an entry kept as it stood in the
    // file when it is a bare JSON string or whole number; none for anything else.
    std::optional<std::string> getText(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the store's file; false when it could not be written.
    bool save() const;

private:
    using Entry = std::variant<int32_t, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> unread_;  // entries not of the store's form, as JSON text
    void setAside(std::string_view why) const;
};

}  // namespace engine
