// Facts about the running application: its folders, the system language and the command line it was
// started with. Set once by the program (or a test) before the game starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    int frames = -1;                 // stop after this many frames; -1 runs until quit
    float fixedDt = 0;               // a fixed frame time in seconds; 0 uses the real clock
    std::filesystem::path dataDir;   // the persistent data folder; empty: the XDG data folder
    std::filesystem::path assetDir;  // the content folder; empty: the built-in one
    std::filesystem::path cacheDir;  // the cache folder; empty: the XDG cache folder
    std::string lang;                // "en" or "zh" overrides the system language
    std::filesystem::path screenshot;
    std::filesystem::path script;
    std::optional<uint32_t> seed;  // seeds the game's dice, so a scripted run plays the same way each time
    std::string editor;            // the editor to start in place of the game ("cinema"); empty: the game
    bool help = false;             // --help or -h: print the usage and stop
};

// Parses the program's arguments; an error text for an unknown or malformed argument.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

class App {
public:
    // The persistent data folder (saves and settings): --data-dir, else $XDG_DATA_HOME/ashvale, else
    // ~/.local/share/ashvale.
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);
    // The cache folder (what the program can make again, such as vector art drawn at a size): --cache-dir,
    // else $XDG_CACHE_HOME/ashvale, else ~/.cache/ashvale. Never holds player data.
    static const std::filesystem::path& cachePath();
    static void setCachePath(std::filesystem::path path);
    // The read-only data folder, inside the content folder.
    static std::filesystem::path streamingAssetsPath();
    static const std::filesystem::path& assetPath();
    static void setAssetPath(std::filesystem::path path);

    // The system language as a name: "Chinese", "ChineseSimplified", "ChineseTraditional", "English", ...
    // From --lang when given, else from LC_ALL, LC_MESSAGES or LANG.
    static std::string systemLanguage();
    static void setLanguageOverride(std::string lang);

    static const std::string& version() { return kVersion; }

private:
    static inline const std::string kVersion = "1.0.0";
};

}  // namespace engine
