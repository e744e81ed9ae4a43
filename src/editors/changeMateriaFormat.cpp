/*
 * Turns a flat item list, with its Item elements directly under the Materials root, into one
 * grouped by family, with some attributes copied into a "data" child. The type number selects a
 * row of the family table, which gives the target group and the attributes to copy and remove.
 * Regrouping works on the document in memory and validates it before the first change; the
 * createNewXml message loads the input, regroups it and writes the output only when something
 * changed. Each outcome is logged and also told through the status text.
 */
#include "editors/changeMateriaFormat.h"

#include <fmt/format.h>

#include <array>
#include <ostream>
#include <string_view>
#include <vector>

#include "data/GameLoaderReader.h"
#include "editors/EditorWidgets.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<changeMateriaFormat>("changeMateriaFormat").field("m_status", &changeMateriaFormat::m_status);
});

namespace {

using Names = std::vector<const char*>;

// What regrouping does with an item of a family: its group, the attributes copied into "data" (which must
// be there), those also copied when there (the rest of what the loader reads from "data"), and those
// removed from the item.
struct Family {
    // Has to be spelled exactly as an entry of kGroupOrder, since the item is moved by comparing
    // the two; a name not found there would leave the item in place.
    const char* group;
    Names copied;
    Names copiedWhenThere;
    Names removed;
};

// By item type 0 to 11.
const std::vector<Family>& families() {
    // For the families that use this list nothing is copied first, so these values are gone from
    // the regrouped document.
    static const Names allButCommon{"addhp",       "addpower",      "costrepaire", "minatk",
                                    "maxatk",      "atktype",       "kangxingAtk", "defense",
                                    "kangxingDef", "durabilityOff", "durability",  "chargeTime"};
    static const Names restoring{"addhp", "addpower"};
    static const Names restoringRemoved{"costrepaire", "minatk",      "maxatk",        "atktype",    "kangxingAtk",
                                        "defense",     "kangxingDef", "durabilityOff", "durability", "chargeTime"};
    static const Family equip{"Equips",
                              {"defense", "kangxingDef", "costrepaire", "durabilityOff", "durability"},
                              {"isCanReset"},
                              {"addhp", "addpower", "minatk", "maxatk", "atktype", "kangxingAtk", "chargeTime"}};
    // The position in this list is the item type, so the order matters: 0 is BaseMaterias, 1 to 5
    // share the equipment row, 6 is Weapons, and 11 is Specials. The list is static because
    // regrouping keeps pointers to its rows.
    static const std::vector<Family> byType{
        {"BaseMaterias", {}, {}, allButCommon},
        equip,
        equip,
        equip,
        equip,
        equip,
        {"Weapons",
         {"costrepaire", "minatk", "maxatk", "atktype", "kangxingAtk", "durabilityOff", "durability", "chargeTime"},
         {"spinebone", "spineimg", "spineAnima", "isCanReset", "angleMin", "anglemMax", "bulletNum"},
         {"addhp", "addpower", "defense", "kangxingDef"}},
        {"Herbs", restoring, {}, restoringRemoved},
        {"Foods", restoring, {}, restoringRemoved},
        {"Ammos",
         {"minatk", "maxatk", "kangxingAtk", "atktype"},
         {},
         {"addhp", "addpower", "defense", "costrepaire", "durabilityOff", "chargeTime", "durability"}},
        {"Draws", {}, {}, allButCommon},
        {"Specials", {}, {}, allButCommon},
    };
    return byType;
}

// The groups in the order the root holds them at the end.
constexpr std::array<const char*, 8> kGroupOrder = {"BaseMaterias", "Weapons", "Equips", "Foods",
                                                    "Herbs",        "Ammos",   "Draws",  "Specials"};

// Null for a negative type or one past the end of the table, such as 12; such an item is not an
// error.
const Family* familyOf(int32_t type) {
    const auto& all = families();
    return type >= 0 && static_cast<size_t>(type) < all.size() ? &all[static_cast<size_t>(type)] : nullptr;
}

// The byte offset lets the author find an item even when its ID is missing, which prints as empty
// text.
std::string itemName(pugi::xml_node item) {
    return fmt::format("item {} (byte {})", item.attribute("ID").value(), item.offset_debug());
}

}  // namespace

changeMateriaFormat::changeMateriaFormat() {
    // The outcome is dropped here; the author learns it from the status text.
    onMessage("createNewXml", [this] { createNewXml(); });
    onMessage("keyExit", [this] {
        engine().destroy(&gameObject());
        engine().quit();
    });
}

void changeMateriaFormat::start() { engine::log::info("app version: {}", engine::App::version()); }

// Only Items directly under the root are looked at, so those already in a group are not touched
// again. A second run over a regrouped document therefore finds all eight groups and nothing to
// move, and `changed` stays false.
changeMateriaFormat::Result changeMateriaFormat::regroup(pugi::xml_document& doc) {
    Result result;
    pugi::xml_node root = doc.child("Materials");
    if (!root) {
        result.problem = "no \"Materials\" root element";
        return result;
    }
    // Check everything first, so that a refused document is left as it was.
    std::vector<std::pair<pugi::xml_node, const Family*>> moves;
    for (pugi::xml_node item = root.child("Item"); item; item = item.next_sibling("Item")) {
        // Reading an absent attribute is harmless in pugixml: its value is "", so the test for
        // presence can follow.
        const std::optional<int32_t> type =
            kro::Common::GameLoaderReader::parseNumber<int32_t>(item.attribute("type").value());
        if (!item.attribute("type") || !type) {
            result.problem = itemName(item) + ": \"type\" is no number";
            return result;
        }
        const Family* family = familyOf(*type);
        if (!family) continue;  // of no family: it stays where it is
        // Only the required names are checked; a missing optional one is simply not copied later.
        for (const char* name : family->copied)
            if (!item.attribute(name)) {
                result.problem = fmt::format("{}: no \"{}\", which its family copies", itemName(item), name);
                return result;
            }
        // Items are collected now and moved later, because moving one to a group while walking
        // would change its next sibling and break off the walk.
        moves.emplace_back(item, family);
    }
    std::array<pugi::xml_node, kGroupOrder.size()> groups;
    for (size_t i = 0; i < groups.size(); ++i) {
        // A group that exists is reused and keeps its items. Creating a missing one counts as a
        // change, so a document with no item to move is still written if it lacked a group.
        groups[i] = root.child(kGroupOrder[i]);
        if (!groups[i]) {
            groups[i] = root.append_child(kGroupOrder[i]);
            result.changed = true;
        }
    }
    for (auto& [item, family] : moves) {
        // Families with nothing to copy, such as Draws, get no "data" element at all.
        if (family->copied.size() + family->copiedWhenThere.size() > 0) {
            pugi::xml_node data = item.append_child("data");
            // Required names come before optional ones, which fixes the attribute order in "data".
            // No family lists a copied name among its removed ones, so the originals stay on the
            // item too: a type 8 item with addhp 5 ends with addhp 5 both on itself and in "data".
            for (const Names* names : {&family->copied, &family->copiedWhenThere})
                for (const char* name : *names)
                    if (pugi::xml_attribute a = item.attribute(name)) data.append_attribute(name) = a.value();
        }
        // Removing an attribute the item does not have does nothing, so no test is needed.
        for (const char* name : family->removed) item.remove_attribute(name);
        // The move appends, so items of one group keep their document order, after those the group
        // already held.
        for (size_t i = 0; i < groups.size(); ++i)
            if (std::string_view(kGroupOrder[i]) == family->group) groups[i].append_move(item);
        result.changed = true;
    }
    // The groups after the items that stayed, in their order.
    if (result.changed)
        for (pugi::xml_node group : groups) root.append_move(group);
    return result;
}

changeMateriaFormat::Outcome changeMateriaFormat::createNewXml() {
    auto& resources = engine().resources();
    const auto input = resources.locateText(kInput);
    pugi::xml_document doc;
    // The location is tested first because the next condition dereferences it.
    if (!input || !doc.load_file(input->c_str()) || !doc.first_child()) {
        engine::log::error("{}: no item definitions to regroup", kInput);
        tell(editor::inLanguage({"No item definitions to regroup in ", "没有可重组的物品定义: "}) +
             std::string(kInput));
        return Outcome::noInput;
    }
    // Only the copy in memory is changed, so returning early below leaves the files as they were.
    const Result result = regroup(doc);
    if (!result.problem.empty()) {
        const std::string text = fmt::format("{}: {}; nothing is written", input->string(), result.problem);
        engine::log::error("{}", text);
        tell(editor::inLanguage({"Not regrouped: ", "未重组: "}) + text);
        return Outcome::refused;
    }
    if (!result.changed) {
        engine::log::info("{}: already grouped; nothing is written", input->string());
        tell(editor::inLanguage({"Already grouped; nothing is written", "已经分组，未写入"}));
        return Outcome::alreadyGrouped;
    }
    const auto output = resources.root() / kOutput;
    // The document is streamed into the replacement with an indent of two spaces.
    const bool written = engine::files::replaceFile(output, [&](std::ostream& out) { doc.save(out, "  "); });
    if (!written) {
        engine::log::error("{}: could not be written; it is left as it was", output.string());
        tell(editor::inLanguage({"Could not write ", "无法写入 "}) + output.string());
        // A failed write gives the same outcome as a refused document; only the log and the status
        // text tell them apart.
        return Outcome::refused;
    }
    engine::log::info("{}: regrouped into {}", input->string(), output.string());
    tell(editor::inLanguage({"Regrouped into ", "已重组到 "}) + output.string());
    return Outcome::written;
}

void changeMateriaFormat::tell(const std::string& text) {
    // Without a status widget the message is skipped, and the log is then the only report.
    if (auto* t = m_status.get()) t->setText(text);
}
