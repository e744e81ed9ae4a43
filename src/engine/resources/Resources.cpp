/*
 * Finds content files by resource path, reads them and hands out shared read-only results.
 * Templates and texts go from locate through the cache, so a repeated request for the same type
 * and path gets the object already held, while a scene is read and parsed afresh on each call. The
 * async variants queue an operation on the engine that wraps the matching synchronous loader.
 */
#include "engine/resources/Resources.h"

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// "Prefabs/view/BagView" gives "BagView"; a path without a slash comes back whole.
std::string lastSegment(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}
Resources::~Resources() = default;

Resources& Resources::current() { return Engine::current().resources(); }

std::optional<fs::path> Resources::locate(std::string_view path,
                                          std::initializer_list<std::string_view> extensions) const {
    // Resource paths stay inside the content folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    // One buffer for every candidate, the extensions tried in turn on the same stem.
    std::string file = root_.native();
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    const size_t stem = file.size();
    for (std::string_view ext : extensions) {
        // Cuts the buffer back to the stem, or the second candidate would carry both extensions.
        file.resize(stem);
        file += ext;
        struct stat status {};
        // A folder of the same name is passed over and the next extension gets its turn.
        if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return fs::path(std::move(file));
    }
    return std::nullopt;
}

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view path) {
    // A null result is not cached, so a missing or invalid template is looked up and logged again
    // on the next call.
    return cached<const Template>(path, [&]() -> std::shared_ptr<const Template> {
        auto file = locate(path, {".json"});
        if (!file) {
            log::warn("no object template '{}'", path);
            return nullptr;
        }
        auto text = files::readText(*file);
        if (!text) {
            log::error("{}: cannot be read", file->string());
            return nullptr;
        }
        return Template::parse(*text, file->string(), lastSegment(path), false);
    });
}

std::shared_ptr<AsyncLoad<const Template>> Resources::loadTemplateAsync(std::string_view path) {
    // The path is copied because the view may be gone when the loader runs; this object must
    // outlive the operation.
    auto op = std::make_shared<AsyncLoad<const Template>>([this, p = std::string(path)] { return loadTemplate(p); });
    Engine::current().queue(op);
    return op;
}

std::shared_ptr<const Template> Resources::loadScene(std::string_view path) {
    auto file = locate(path, {".json"});
    if (!file) {
        log::error("no scene '{}'", path);
        return nullptr;
    }
    auto text = files::readText(*file);
    if (!text) {
        log::error("{}: cannot be read", file->string());
        return nullptr;
    }
    return Template::parse(*text, file->string(), lastSegment(path), true);
}

std::shared_ptr<const TextAsset> Resources::loadText(std::string_view path) {
    return cached<const TextAsset>(path, [&]() -> std::shared_ptr<const TextAsset> {
        auto file = locateText(path);
        if (!file) return nullptr;
        auto text = files::readText(*file);
        if (!text) {
            log::error("{}: cannot be read", file->string());
            return nullptr;
        }
        return std::make_shared<const TextAsset>(TextAsset{std::string(path), std::move(*text)});
    });
}

std::optional<fs::path> Resources::locateText(std::string_view path) const {
    // The first match wins: "items" prefers items.xml to items.txt, and the path as it stands
    // comes last.
    auto file = locate(path, {".xml", ".txt", ".json", ".bytes", ""});
    if (!file) log::warn("no text asset '{}'", path);
    return file;
}

std::shared_ptr<AsyncLoad<const TextAsset>> Resources::loadTextAsync(std::string_view path) {
    auto op = std::make_shared<AsyncLoad<const TextAsset>>([this, p = std::string(path)] { return loadText(p); });
    Engine::current().queue(op);
    return op;
}

void Resources::releaseUnused() {
    // A count of 1 means the cache is the only holder left.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
