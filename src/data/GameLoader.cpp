#include "data/GameLoader.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/AmmoData.h"
#include "data/EquipData.h"
#include "data/FoodData.h"
#include "data/HerbData.h"
#include "data/MaterialDataClass.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace kro::Common {

namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        size_t end = s.find(separator, start);
        pieces.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

template <typename T>
std::optional<T> parseNumber(std::string_view s) {
    s = trimmed(s);
    if (s.starts_with('+')) s.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the attributes of one item. The first missing or malformed attribute is remembered, and every
// read after it gives a default, so one item gives at most one error line.
class ItemReader {
public:
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(std::string problem) {
        if (ok()) problem_ = std::move(problem);
    }

    pugi::xml_node child(pugi::xml_node node, const char* name) {
        pugi::xml_node c = node.child(name);
        if (!c) fail(fmt::format("no \"{}\" element", name));
        return c;
    }
    std::string text(pugi::xml_node node, const char* name) {
        auto a = attribute(node, name);
        return a ? std::string(*a) : std::string();
    }
    std::vector<std::string> texts(pugi::xml_node node, const char* name) {
        std::vector<std::string> out;
        if (auto a = attribute(node, name))
            for (auto piece : split(*a, ',')) out.emplace_back(piece);
        return out;
    }
    int32_t integer(pugi::xml_node node, const char* name) {
        auto a = attribute(node, name);
        if (!a) return 0;
        auto v = parseNumber<int32_t>(*a);
        if (!v) fail(fmt::format("\"{}\" is not an integer: \"{}\"", name, *a));
        return v.value_or(0);
    }
    double decimal(pugi::xml_node node, const char* name) {
        auto a = attribute(node, name);
        if (!a) return 0;
        auto v = parseNumber<double>(*a);
        if (!v) fail(fmt::format("\"{}\" is not a number: \"{}\"", name, *a));
        return v.value_or(0);
    }
    std::vector<int32_t> integers(pugi::xml_node node, const char* name) {
        std::vector<int32_t> out;
        auto a = attribute(node, name);
        if (!a) return out;
        for (auto piece : split(*a, ',')) {
            auto v = parseNumber<int32_t>(piece);
            if (!v) {
                fail(fmt::format("\"{}\" is not a list of integers separated by ',': \"{}\"", name, *a));
                return {};
            }
            out.push_back(*v);
        }
        return out;
    }
    // An integer that must be a member of the enumeration, none included, max excluded.
    template <typename E>
    E member(pugi::xml_node node, const char* name, E none, E max) {
        int32_t v = integer(node, name);
        if (ok() && (v < static_cast<int32_t>(none) || v >= static_cast<int32_t>(max)))
            fail(fmt::format("\"{}\" is no kind: {}", name, v));
        return ok() ? static_cast<E>(v) : none;
    }
    // Up to three integers into a three-entry array.
    void threeIntegers(pugi::xml_node node, const char* name, std::array<int32_t, 3>& into) {
        auto values = integers(node, name);
        if (values.size() > into.size()) {
            fail(fmt::format("\"{}\" has {} entries, at most 3 are allowed", name, values.size()));
            return;
        }
        for (size_t i = 0; i < values.size(); ++i) into[i] = values[i];
    }

private:
    std::optional<std::string_view> attribute(pugi::xml_node node, const char* name) {
        if (!ok()) return std::nullopt;
        pugi::xml_attribute a = node.attribute(name);
        if (!a) {
            fail(fmt::format("no \"{}\" attribute", name));
            return std::nullopt;
        }
        return std::string_view(a.value());
    }

    std::string problem_;
};

void readCommon(ItemReader& r, pugi::xml_node item, MaterialData& d) {
    d.m_Id = r.integer(item, "ID");
    d.m_Name = r.text(item, "name");
    d.m_Describ = r.text(item, "des");
    d.m_type = r.member(item, "type", material_type::material_type_none, material_type::material_type_max);
    d.m_icon = r.text(item, "icon");
    d.m_productMaterialId = r.integers(item, "needMaterial");
    auto counts = r.integers(item, "needMaterialNum");
    d.newProductMaterialNum(static_cast<int32_t>(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) d.setProductMaterialNum(static_cast<int32_t>(i), counts[i]);
    if (r.ok() && d.needCompos() && counts.size() < d.m_productMaterialId.size())
        r.fail(fmt::format("\"needMaterialNum\" has {} counts for {} ingredients", counts.size(),
                           d.m_productMaterialId.size()));
    d.m_WorkBenchIdx = r.integer(item, "controlId");
    d.m_WorkBenchLevel = r.integer(item, "controlLevel");
    d.m_makeTime = r.integer(item, "maketime");
    d.m_starNum = r.integer(item, "star");
    d.SellPrice(r.integer(item, "sellPrice"));
    d.m_Capacity = r.integer(item, "capacity");
    if (r.ok() && d.m_Capacity < 1) r.fail(fmt::format("\"capacity\" must be at least 1, not {}", d.m_Capacity));
    d.setProdectNum(r.integer(item, "prodectNum"));
}

attack_type readAttackType(ItemReader& r, pugi::xml_node data) {
    return r.member(data, "atktype", attack_type::attack_type_none, attack_type::attack_type_max);
}

void readWeapon(ItemReader& r, pugi::xml_node item, WeaponData& w) {
    w.m_wpHeight = static_cast<float>(r.integer(item, "weaponHeight")) / 100.0f;
    w.m_buffProbability = r.integers(item, "buffRate");
    w.m_buffType = r.integers(item, "buffType");
    pugi::xml_node data = r.child(item, "data");
    w.m_minAtk = r.integer(data, "minatk");
    w.m_maxAtk = r.integer(data, "maxatk");
    w.m_atkType = readAttackType(r, data);
    w.m_kangxingAtk = r.integers(data, "kangxingAtk");
    w.m_MaxChargeTime = r.decimal(data, "chargeTime");
    w.m_DurabilityOff = r.integer(data, "durabilityOff");
    w.Durability(r.integer(data, "durability"));
    w.costRepairMaterial(r.integer(data, "costrepaire"));
    w.replaceAttr();
    if (!r.text(data, "spinebone").empty()) {
        w.m_boneName = r.texts(data, "spinebone");
        w.m_boneimg = r.texts(data, "spineimg");
        if (r.ok() && w.m_boneimg.size() < w.m_boneName.size())
            r.fail(fmt::format("\"spineimg\" has {} images for {} slots", w.m_boneimg.size(), w.m_boneName.size()));
    }
    w.m_spineAnima = r.text(data, "spineAnima");
    w.isCanReset = r.integer(data, "isCanReset") == 1;
    w.angleMin = r.integer(data, "angleMin");
    w.angleMax = r.integer(data, "anglemMax");
    w.bulletNum = r.integer(data, "bulletNum");
}

void readEquip(ItemReader& r, pugi::xml_node item, EquipData& e) {
    pugi::xml_node data = r.child(item, "data");
    r.threeIntegers(data, "defense", e.m_defense);
    r.threeIntegers(data, "kangxingDef", e.m_kangxingDef);
    e.m_DurabilityOff = r.integer(data, "durabilityOff");
    e.Durability(r.integer(data, "durability"));
    e.isCanReset = r.integer(data, "isCanReset") == 1;
    e.costRepairMaterial(r.integer(data, "costrepaire"));
    e.replaceAttr();
}

template <typename Restoring>
void readRestoring(ItemReader& r, pugi::xml_node item, Restoring& f) {
    pugi::xml_node data = r.child(item, "data");
    f.m_addPlayerHp = static_cast<float>(r.decimal(data, "addhp"));
    f.m_addPlayerPower = static_cast<float>(r.decimal(data, "addpower"));
    f.replaceAttr();
}

void readAmmo(ItemReader& r, pugi::xml_node item, AmmoData& a) {
    pugi::xml_node data = r.child(item, "data");
    a.m_minAtk = r.integer(data, "minatk");
    a.m_maxAtk = r.integer(data, "maxatk");
    a.m_kangxingAtk = r.integers(data, "kangxingAtk");
    a.m_atkType = readAttackType(r, data);
    a.replaceAttr();
}

void readGroupFields(ItemReader& r, pugi::xml_node item, MaterialDataClass cls, MaterialData& d) {
    switch (cls) {
        case MaterialDataClass::weapon: return readWeapon(r, item, static_cast<WeaponData&>(d));
        case MaterialDataClass::equip: return readEquip(r, item, static_cast<EquipData&>(d));
        case MaterialDataClass::food: return readRestoring(r, item, static_cast<FoodData&>(d));
        case MaterialDataClass::herb: return readRestoring(r, item, static_cast<HerbData&>(d));
        case MaterialDataClass::ammo: return readAmmo(r, item, static_cast<AmmoData&>(d));
        case MaterialDataClass::plain:
        case MaterialDataClass::draw: return d.replaceAttr();
    }
}

}  // namespace

void GameLoader::ParserMaterials(std::map<int32_t, std::shared_ptr<MaterialData>>& map, std::string_view path) {
    auto asset = engine::Resources::current().loadText(path);
    if (!asset) return;  // the resources have said that it is missing
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(asset->text.data(), asset->text.size());
    if (parsed.status == pugi::status_no_document_element) return;  // nothing in it
    if (!parsed) {
        engine::log::error("{}: not readable as XML ({} at byte {}); no item is read", path, parsed.description(),
                           parsed.offset);
        return;
    }
    pugi::xml_node root = doc.child("Materials");
    if (!root) {
        engine::log::error("{}: no \"Materials\" root element; no item is read", path);
        return;
    }
    for (const MaterialDataGroup& group : materialDataGroups) {
        for (pugi::xml_node item : root.child(std::string(group.element).c_str()).children("Item")) {
            auto record = newMaterialData(group.recordClass);
            ItemReader reader;
            readCommon(reader, item, *record);
            readGroupFields(reader, item, group.recordClass, *record);
            if (!reader.ok()) {
                engine::log::error("{}: item {} of {} (byte {}) is left out: {}", path, item.attribute("ID").value(),
                                   group.element, item.offset_debug(), reader.problem());
                continue;
            }
            if (!map.emplace(record->m_Id, record).second)
                engine::log::error("{}: item {} of {} repeats a definition id; the first one stays", path,
                                   record->m_Id, group.element);
        }
    }
}

}  // namespace kro::Common
