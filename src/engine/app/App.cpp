/*
 * Keeps the process-wide folders and language choice, and turns the command line into Options.
 * Parsing only fills the struct: its values take effect when the caller passes them to the
 * setters. The data and cache folders are worked out from the environment on first use unless set
 * before. The globals have no lock, and the getters hand out references to them, so set them
 * before other threads read.
 */
#include "engine/app/App.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Empty means not chosen yet; persistentDataPath then fills in the default.
fs::path g_dataPath;
fs::path g_assetPath = ASHVALE_ASSET_DIR;
// Empty leaves the language to the environment.
std::string g_lang;

fs::path g_cachePath;

// A variable that is set but empty counts as unset; otherwise the result would be a relative path.
fs::path defaultCachePath() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "ashvale";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/ashvale";
    // Named differently from the data fallback, so that the two don't share one folder under the
    // temporary directory.
    return fs::temp_directory_path() / "ashvale-cache";
}

fs::path defaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "ashvale";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/ashvale";
    return fs::temp_directory_path() / "ashvale";
}

// Examples: "zh_TW.UTF-8" gives ChineseTraditional, "zh_CN.UTF-8" ChineseSimplified, plain "zh"
// Chinese, and "de_DE" English.
std::string languageOfLocale(std::string locale) {
    if (locale.rfind("zh", 0) != 0) return "English";
    if (locale.find("Hant") != std::string::npos || locale.find("TW") != std::string::npos ||
        locale.find("HK") != std::string::npos || locale.find("MO") != std::string::npos)
        return "ChineseTraditional";
    if (locale.find("Hans") != std::string::npos || locale.find("CN") != std::string::npos ||
        locale.find("SG") != std::string::npos)
        return "ChineseSimplified";
    return "Chinese";
}
}  // namespace

// Stops at the first bad argument with error filled in; on success error is left untouched. When
// an option is repeated, the last one wins.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop doesn't read it as an option. The next argument is
        // taken whatever it looks like, even one starting with "--".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        try {
            if (a == "--headless")
                o.headless = true;
            else if (a == "--help" || a == "-h")
                o.help = true;
            else if (a == "--frames") {
                auto v = value();
                if (!v) return std::nullopt;
                o.frames = std::stoi(*v);
            } else if (a == "--fixed-dt") {
                auto v = value();
                if (!v) return std::nullopt;
                o.fixedDt = std::stof(*v);
            } else if (a == "--data-dir") {
                auto v = value();
                if (!v) return std::nullopt;
                o.dataDir = *v;
            } else if (a == "--assets") {
                auto v = value();
                if (!v) return std::nullopt;
                o.assetDir = *v;
            } else if (a == "--cache-dir") {
                auto v = value();
                if (!v) return std::nullopt;
                o.cacheDir = *v;
            } else if (a == "--screenshot") {
                auto v = value();
                if (!v) return std::nullopt;
                o.screenshot = *v;
            } else if (a == "--script") {
                auto v = value();
                if (!v) return std::nullopt;
                o.script = *v;
            } else if (a == "--seed") {
                auto v = value();
                if (!v) return std::nullopt;
                const unsigned long n = std::stoul(*v);
                // The sign needs its own test because stoul accepts a minus and wraps: with a
                // 64-bit long, "-18446744073709551615" would come out as 1.
                if (n > UINT32_MAX || v->empty() || (*v)[0] == '-') {
                    error = "--seed takes a number from 0 to 4294967295";
                    return std::nullopt;
                }
                o.seed = static_cast<uint32_t>(n);
            } else if (a == "--editor") {
                auto v = value();
                if (!v) return std::nullopt;
                o.editor = *v;
            } else if (a == "--lang") {
                auto v = value();
                if (!v) return std::nullopt;
                if (*v != "en" && *v != "zh") {
                    error = "--lang takes en or zh";
                    return std::nullopt;
                }
                o.lang = *v;
            } else {
                error = "unknown argument " + a;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // The std::sto functions throw both for text without a number and for one out of
            // range. The name a still refers to the option, although i has moved on.
            error = a + " needs a number";
            return std::nullopt;
        }
    }
    // Checked after the loop, so only the last --fixed-dt counts.
    if (o.fixedDt < 0) {
        error = "--fixed-dt must not be negative";
        return std::nullopt;
    }
    return o;
}

// Setting an empty path brings the default back at the next call.
const fs::path& App::persistentDataPath() {
    if (g_dataPath.empty()) g_dataPath = defaultDataPath();
    return g_dataPath;
}
void App::setPersistentDataPath(fs::path path) { g_dataPath = std::move(path); }
const fs::path& App::cachePath() {
    if (g_cachePath.empty()) g_cachePath = defaultCachePath();
    return g_cachePath;
}
void App::setCachePath(fs::path path) { g_cachePath = std::move(path); }
fs::path App::streamingAssetsPath() { return g_assetPath / "StreamingAssets"; }
const fs::path& App::assetPath() { return g_assetPath; }
// Unlike the data and cache folders, an empty path gets no default here, so callers should pass
// only a real one.
void App::setAssetPath(fs::path path) { g_assetPath = std::move(path); }

void App::setLanguageOverride(std::string lang) { g_lang = std::move(lang); }

// The first variable that isn't empty decides alone: with LC_ALL=C and LANG=zh_CN the answer is
// English.
std::string App::systemLanguage() {
    // The override "zh" means Simplified, whereas a bare "zh" locale gives "Chinese".
    if (g_lang == "zh") return "ChineseSimplified";
    if (g_lang == "en") return "English";
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return languageOfLocale(v);
    return "English";
}

}  // namespace engine
