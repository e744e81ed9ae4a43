// Resources by path without extension, relative to the content folder: object templates, scenes, text
// assets and data assets; other modules cache their own kinds (sprites, clips) through `cached`.
// A missing resource gives an empty result and a log line. Owned by the engine.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/resources/AsyncOp.h"

namespace engine {

class Template;

struct TextAsset {
    std::string path;  // resource path
    std::string text;  // the whole file (bytes for binary assets)
};

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();

    static Resources& current();

    const std::filesystem::path& root() const { return root_; }
    // The file of a resource path with one of the extensions ("" for the path as it stands).
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;

    std::shared_ptr<const Template> loadTemplate(std::string_view path);
    std::shared_ptr<AsyncLoad<const Template>> loadTemplateAsync(std::string_view path);
    std::shared_ptr<const Template> loadScene(std::string_view path);
    // Text assets: .xml, .txt, .json, .bytes, or the path with its own extension.
    std::shared_ptr<const TextAsset> loadText(std::string_view path);
    // The file of a text asset, for a reader that reads it itself and keeps nothing; none (with a
    // warning) when there is no such asset.
    std::optional<std::filesystem::path> locateText(std::string_view path) const;
    std::shared_ptr<AsyncLoad<const TextAsset>> loadTextAsync(std::string_view path);

    // A cache for other kinds of resource: one entry per type and path. The loader runs on a miss;
    // a null result is not cached.
    template <typename T>
    std::shared_ptr<T> cached(std::string_view path, const std::function<std::shared_ptr<T>()>& loader) {
        Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> made = loader();
        if (made) cache_[key] = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(made));
        return made;
    }
    // The cached resource of the type and path, without loading it; null when none is cached.
    template <typename T>
    std::shared_ptr<T> findCached(std::string_view path) const {
        auto it = cache_.find(Key{std::type_index(typeid(T)), std::string(path)});
        return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // Drops every cached resource nobody else holds.
    void releaseUnused();
    // Drops the cached resource of the type and path when nobody else holds it; true when dropped.
    template <typename T>
    bool release(std::string_view path) {
        auto it = cache_.find(Key{std::type_index(typeid(T)), std::string(path)});
        if (it == cache_.end() || it->second.use_count() != 1) return false;
        cache_.erase(it);
        return true;
    }
    size_t cachedCount() const { return cache_.size(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<void>> cache_;  // the type in the key says what each holds
};

}  // namespace engine
