/*
 * Turns a materials XML file into item records and adds them to a table by definition id.
 * ParserMaterials goes through the element groups of materialDataGroups, makes a record of the
 * group's class for an item, and has readCommon and then the reader for that class fill it. Both
 * steps share one GameLoaderReader, which remembers a failure while reading goes on, so the
 * verdict is taken once, before the record enters the table. The description travels apart from
 * the record: readCommon returns it as written, and the class reader passes it to replaceAttr
 * after filling fields of its own.
 */
#include <fmt/format.h>

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "data/AmmoData.h"
#include "data/EquipData.h"
#include "data/GameLoader.h"
#include "data/GameLoaderReader.h"
#include "data/MaterialDataArena.h"
#include "data/MaterialDataClass.h"
#include "data/RestoreData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"

namespace kro::Common {

namespace {

// The integers separated by ',' into the list, which stays empty when the entry fails.
template <size_t N>
void readIntegers(GameLoaderReader& r, pugi::xml_node node, const GameLoaderReader::Name<N>& name, IntList& into) {
    // A null value leaves the list untouched; the reader's ok() is what tells the caller that the
    // item failed.
    if (const char* value = r.value(node, name)) r.integersInto(value, name, into);
}

// The common attributes; gives the description as the file writes it, for replaceAttr.
std::string_view readCommon(GameLoaderReader& r, pugi::xml_node item, MaterialData& d) {
    d.m_Id = r.integer(item, "ID");
    d.m_Name = r.text(item, "name");
    // The view owns no text, so it has to be used while the XML document is open; the class
    // readers do so within the same item. Without a value, replaceAttr gets an empty text.
    const std::string_view written = r.attribute(item, "des").value_or(std::string_view());
    d.m_type = r.member(item, "type", material_type::material_type_none, material_type::material_type_max);
    d.m_icon = r.text(item, "icon");
    readIntegers(r, item, "needMaterial", d.m_productMaterialId);
    readIntegers(r, item, "needMaterialNum", d.m_productMaterialNum);
    // Surplus counts are accepted, missing ones are not: 3 ingredients with 2 counts fail, 2 with
    // 3 pass. After an earlier failure the sizes say nothing about the file, hence the test of
    // ok() first.
    if (r.ok() && d.needCompos() && d.m_productMaterialNum.size() < d.m_productMaterialId.size())
        r.fail(fmt::format("\"needMaterialNum\" has {} counts for {} ingredients", d.m_productMaterialNum.size(),
                           d.m_productMaterialId.size()));
    d.m_WorkBenchIdx = r.integer(item, "controlId");
    d.m_WorkBenchLevel = r.integer(item, "controlLevel");
    d.m_makeTime = r.integer(item, "maketime");
    d.m_starNum = r.integer(item, "star");
    d.SellPrice(r.integer(item, "sellPrice"));
    d.m_Capacity = r.integer(item, "capacity");
    // A capacity of 0 fails and 1 is the smallest that passes. The test of ok() keeps a value that
    // could not be read from being judged as a capacity.
    if (r.ok() && d.m_Capacity < 1) r.fail(fmt::format("\"capacity\" must be at least 1, not {}", d.m_Capacity));
    d.setProdectNum(r.integer(item, "prodectNum"));
    return written;
}

attack_type readAttackType(GameLoaderReader& r, pugi::xml_node data) {
    return r.member(data, "atktype", attack_type::attack_type_none, attack_type::attack_type_max);
}

void readWeapon(GameLoaderReader& r, pugi::xml_node item, std::string_view written, WeaponData& w) {
    // The file gives the height in whole hundredths, so 150 becomes 1.5. Converting before the
    // division keeps the fraction.
    w.m_wpHeight = static_cast<float>(r.integer(item, "weaponHeight")) / 100.0f;
    readIntegers(r, item, "buffRate", w.m_buffProbability);
    readIntegers(r, item, "buffType", w.m_buffType);
    pugi::xml_node data = r.child(item, "data");
    w.m_minAtk = r.integer(data, "minatk");
    w.m_maxAtk = r.integer(data, "maxatk");
    w.m_atkType = readAttackType(r, data);
    readIntegers(r, data, "kangxingAtk", w.m_kangxingAtk);
    w.m_MaxChargeTime = r.decimal(data, "chargeTime");
    w.m_DurabilityOff = r.integer(data, "durabilityOff");
    w.Durability(r.integer(data, "durability"));
    w.costRepairMaterial(r.integer(data, "costrepaire"));
    // Called once the attack, buff and durability fields are set, so whatever replaceAttr takes
    // from those is already in the record. The slots, angles and bullet count follow later.
    w.replaceAttr(written);
    // An empty "spinebone" means no slots to replace, and "spineimg" is then not read at all.
    if (auto bones = r.attribute(data, "spinebone"); bones && !bones->empty()) {
        w.m_boneName = GameLoaderReader::textsOf(*bones);
        w.m_boneimg = r.texts(data, "spineimg");
        // Slots and images pair up by index, so 2 slots with 1 image fail, while extra images are
        // let through.
        if (r.ok() && w.m_boneimg.size() < w.m_boneName.size())
            r.fail(fmt::format("\"spineimg\" has {} images for {} slots", w.m_boneimg.size(), w.m_boneName.size()));
    }
    w.m_spineAnima = r.text(data, "spineAnima");
    // Only 1 means true; 0, 2 or any other integer gives false without an error.
    w.isCanReset = r.integer(data, "isCanReset") == 1;
    w.angleMin = r.integer(data, "angleMin");
    w.angleMax = r.integer(data, "anglemMax");
    w.bulletNum = r.integer(data, "bulletNum");
}

// Unlike a weapon, an equip record gets its description last, when the fields read here are all
// set.
void readEquip(GameLoaderReader& r, pugi::xml_node item, std::string_view written, EquipData& e) {
    pugi::xml_node data = r.child(item, "data");
    r.threeIntegers(data, "defense", e.m_defense);
    r.threeIntegers(data, "kangxingDef", e.m_kangxingDef);
    e.m_DurabilityOff = r.integer(data, "durabilityOff");
    e.Durability(r.integer(data, "durability"));
    e.isCanReset = r.integer(data, "isCanReset") == 1;
    e.costRepairMaterial(r.integer(data, "costrepaire"));
    e.replaceAttr(written);
}

// Serves both food and herb, whose records are cast to RestoreData alike.
void readRestoring(GameLoaderReader& r, pugi::xml_node item, std::string_view written, RestoreData& f) {
    pugi::xml_node data = r.child(item, "data");
    f.m_addPlayerHp = static_cast<float>(r.decimal(data, "addhp"));
    f.m_addPlayerPower = static_cast<float>(r.decimal(data, "addpower"));
    f.replaceAttr(written);
}

void readAmmo(GameLoaderReader& r, pugi::xml_node item, std::string_view written, AmmoData& a) {
    pugi::xml_node data = r.child(item, "data");
    a.m_minAtk = r.integer(data, "minatk");
    a.m_maxAtk = r.integer(data, "maxatk");
    readIntegers(r, data, "kangxingAtk", a.m_kangxingAtk);
    a.m_atkType = readAttackType(r, data);
    a.replaceAttr(written);
}

void readGroupFields(GameLoaderReader& r, pugi::xml_node item, MaterialDataClass cls, std::string_view written,
                     MaterialData& d) {
    // The casts are unchecked: they rely on newMaterialData having built the record for the same
    // class, which holds because ParserMaterials passes group.recordClass to both. A new class
    // needs a case here and a matching record type there.
    switch (cls) {
        case MaterialDataClass::weapon:
            return readWeapon(r, item, written, static_cast<WeaponData&>(d));
        case MaterialDataClass::equip:
            return readEquip(r, item, written, static_cast<EquipData&>(d));
        case MaterialDataClass::food:
        case MaterialDataClass::herb:
            return readRestoring(r, item, written, static_cast<RestoreData&>(d));
        case MaterialDataClass::ammo:
            return readAmmo(r, item, written, static_cast<AmmoData&>(d));
        // These classes have no attributes beyond the common ones, so only the description is left
        // to set.
        case MaterialDataClass::plain:
        case MaterialDataClass::draw:
            return d.replaceAttr(written);
    }
}

}  // namespace

void GameLoader::ParserMaterials(std::map<int32_t, std::shared_ptr<MaterialData>>& map, std::string_view path) {
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    pugi::xml_node root = doc.child("Materials");
    if (!root) {
        engine::log::error("{}: no \"Materials\" root element; no item is read", path);
        return;
    }
    // One arena is shared by the records of this call, across the groups.
    const auto arena = std::make_shared<MaterialDataArena>();
    for (const MaterialDataGroup& group : materialDataGroups) {
        // The temporary string supplies the terminating zero pugixml needs and lives until child()
        // returns. A group the file lacks gives a null node, which has no items to visit.
        const pugi::xml_node items = root.child(std::string(group.element).c_str());
        GameLoaderReader::forEachChild(items, "Item", [&](pugi::xml_node item) {
            auto record = newMaterialData(group.recordClass, arena);
            // A fresh reader for the item, so that a failure in one does not carry over to the
            // next.
            GameLoaderReader reader;
            const std::string_view written = readCommon(reader, item, *record);
            readGroupFields(reader, item, group.recordClass, written, *record);
            if (!reader.ok()) {
                engine::log::error("{}: item {} of {} (byte {}) is left out: {}", path, item.attribute("ID").value(),
                                   group.element, item.offset_debug(), reader.problem());
                // True keeps the walk going, so one bad item costs only itself.
                return true;
            }
            // Copied out first because the record is moved away in the next call, and the error
            // line still needs the id.
            const int32_t id = record->m_Id;
            // The table spans the groups, so an id used in an earlier group, or present before
            // this call, also counts as a repeat: the newcomer is dropped.
            if (!GameLoaderReader::addInKeyOrder(map, id, std::move(record)))
                engine::log::error("{}: item {} of {} repeats a definition id; the first one stays", path, id,
                                   group.element);
            return true;
        });
    }
}

}  // namespace kro::Common
