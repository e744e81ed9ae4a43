// The parameter bag an opener hands to a new view: values by key in six maps, one per type (int, float,
// string, bool, 16-bit character, object), each made on first use. The opener makes the bag, fills it and
// passes it to UIManager (directly or as "param" of "BROADCAST_addDialg"); the view keeps it as its
// ParamSession and reads it in initView. Shared by both, it lives as long as either holds it.
//
//   auto p = std::make_shared<kro::UI::uiParam>();
//   p->PutObjectValue("NpcScript", npc);                 // a component: read back null once destroyed
//   p->PutObjectValue("m_funtype", 2);                   // anything else: read back as the type stored
//   int mode = p->GetObjectValue("m_funtype", m_funtype);
//
// Storing a key again replaces its value. A getter gives the caller's default for a key, or a type, never
// stored.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/scene/Ref.h"

namespace kro::UI {

class uiParam {
  public:
    int32_t GetIntValue(std::string_view str, int32_t defaultValue) const {
        return get(m_intP, str, defaultValue);
    }
    float GetFloatValue(std::string_view str, float defaultValue) const {
        return get(m_floatP, str, defaultValue);
    }
    std::string GetStringValue(std::string_view str, std::string defaultValue) const {
        return get(m_stringP, str, std::move(defaultValue));
    }
    bool GetBoolValue(std::string_view str, bool defaultValue) const {
        return get(m_boolP, str, defaultValue);
    }
    char16_t GetCharValue(std::string_view str, char16_t defaultValue) const {
        return get(m_charP, str, defaultValue);
    }

    // Scene objects and components come back as any of their types, null once destroyed; other values
    // only as the exact type stored.
    template <typename T>
    T GetObjectValue(std::string_view str, T defaultValue) const {
        if (!m_objectP) return defaultValue;
        auto it = m_objectP->find(str);
        if (it == m_objectP->end()) return defaultValue;
        if constexpr (isObjectPointer<T>) {
            if (auto* r = std::get_if<engine::Ref<engine::Object>>(&it->second)) {
                if (!r->get()) return nullptr;
                if (auto* t = dynamic_cast<T>(r->get())) return t;
            }
            return defaultValue;
        } else {
            if (auto* a = std::get_if<std::any>(&it->second))
                if (auto* t = std::any_cast<T>(a)) return *t;
            return defaultValue;
        }
    }

    void PutIntValue(std::string_view key, int32_t param) { put(m_intP, key, param); }
    // Takes a float, so a fraction is kept.
    void PutFloatValue(std::string_view key, float param) { put(m_floatP, key, param); }
    template <typename T>
    void PutObjectValue(std::string_view key, T obj) {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>)
            put(m_objectP, key, ObjectValue(engine::Ref<engine::Object>()));
        else if constexpr (isObjectPointer<D>)
            put(m_objectP, key,
                ObjectValue(engine::Ref<engine::Object>(
                    const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(obj))));
        else
            put(m_objectP, key, ObjectValue(std::any(std::move(obj))));
    }

    // Empties every map that exists.
    void Claer();

  private:
    template <typename T>
    static constexpr bool isObjectPointer =
        std::is_pointer_v<T>&& std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
    using ObjectValue = std::variant<engine::Ref<engine::Object>, std::any>;
    template <typename T>
    using Map = std::optional<std::map<std::string, T, std::less<>>>;

    template <typename T>
    static T get(const Map<T>& map, std::string_view key, T defaultValue) {
        if (!map) return defaultValue;
        auto it = map->find(key);
        return it == map->end() ? defaultValue : it->second;
    }
    template <typename T>
    static void put(Map<T>& map, std::string_view key, T value) {
        if (!map) map.emplace();
        map->insert_or_assign(std::string(key), std::move(value));
    }

    Map<int32_t> m_intP;
    Map<float> m_floatP;
    Map<std::string> m_stringP;
    Map<bool> m_boolP;
    Map<char16_t> m_charP;
    Map<ObjectValue> m_objectP;
};

}  // namespace kro::UI
