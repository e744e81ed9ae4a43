// The materials regrouping tool: the game's grouped item file, flattened, is regrouped into what the
// start-up loader reads; a second run changes nothing; what cannot be regrouped whole is refused whole;
// the tool never writes its own input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "editors/changeMateriaFormat.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/Engine.h"

using engine::log::Level;

namespace {

namespace fs = std::filesystem;

// Turns the document into one string, so that comparing two such strings checks element order,
// attribute order and values at once. The tests that expect a document to stay untouched rest on
// this.
std::string text(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// A parse failure is recorded as a test failure but does not stop the caller, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
pugi::xml_document parsed(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return doc;
}

// Every item's group, attributes and "data" attributes, by item id.
using Attributes = std::map<std::string, std::string>;
// Attributes on the Item element and those on its "data" child are kept apart, because the same
// name may stand in both places.
struct Item {
    std::string group;
    Attributes own, data;
    bool operator==(const Item&) const = default;
};
// Looks for items one level below the root's children, so an item still lying directly under the
// root is not collected. In the round trip such an item shows up as a missing id and a smaller
// map.
std::map<std::string, Item> items(const pugi::xml_document& doc) {
    std::map<std::string, Item> out;
    for (pugi::xml_node group : doc.child("Materials").children())
        for (pugi::xml_node item : group.children("Item")) {
            // A repeated id goes on filling the same entry: the later group name wins and
            // attributes of the same name are overwritten.
            Item& i = out[item.attribute("ID").value()];
            i.group = group.name();
            for (pugi::xml_attribute a : item.attributes()) i.own[a.name()] = a.value();
            for (pugi::xml_attribute a : item.child("data").attributes()) i.data[a.name()] = a.value();
        }
    return out;
}

// The grouped file as a flat list: each item back under the root with its "data" attributes on it.
pugi::xml_document flattened(const pugi::xml_document& grouped) {
    pugi::xml_document flat;
    // reset() makes a deep copy, so the caller's document stays grouped and can serve as the
    // expected result afterwards.
    flat.reset(grouped);
    pugi::xml_node root = flat.child("Materials");
    // The groups are copied into a vector first, because the loop below removes them from the root
    // and appends items to it. Walking the live children would run into the items just moved.
    std::vector<pugi::xml_node> groups(root.children().begin(), root.children().end());
    for (pugi::xml_node group : groups) {
        // Copied for the same reason: a moved item's next sibling is no longer the next one of its
        // old group.
        std::vector<pugi::xml_node> list(group.children("Item").begin(), group.children("Item").end());
        for (pugi::xml_node item : list) {
            // An attribute that the item already carries keeps its own value; the one from "data"
            // fills in only where the name is absent.
            for (pugi::xml_attribute a : item.child("data").attributes())
                if (!item.attribute(a.name())) item.append_attribute(a.name()) = a.value();
            item.remove_child("data");
            root.append_move(item);
        }
        // Must come after the items have moved out, since removing a group destroys whatever is
        // still inside it.
        root.remove_child(group);
    }
    return flat;
}

TEST(MaterialsTool, AFlatFileRegroupsIntoTheGamesGroupedFileAndASecondRunChangesNothing) {
    for (const char* name : {"materials.xml", "materials_en.xml"}) {
        SCOPED_TRACE(name);
        pugi::xml_document game;
        ASSERT_TRUE(game.load_file((engine::App::assetPath() / "xmlData" / name).c_str()));
        pugi::xml_document doc = flattened(game);
        // Makes sure the flattening really took the groups apart; otherwise the regrouping would
        // have nothing to prove.
        ASSERT_FALSE(doc.child("Materials").child("Weapons"));
        auto result = changeMateriaFormat::regroup(doc);
        EXPECT_TRUE(result.changed);
        EXPECT_EQ(result.problem, "");
        const auto regrouped = items(doc), expected = items(game);
        EXPECT_EQ(regrouped.size(), expected.size());
        // Items are compared part by part and not with ==, because a regrouped item may carry more
        // attributes of its own than the game's item does.
        for (const auto& [id, item] : expected) {
            auto it = regrouped.find(id);
            ASSERT_NE(it, regrouped.end()) << "item " << id;
            EXPECT_EQ(it->second.group, item.group) << "item " << id;
            // The item keeps the attributes it copies into "data" (the loader reads them there).
            for (const auto& [name, value] : it->second.own) {
                // An attribute of the regrouped item must match the game's item or, if that lacks
                // it, the game's "data". A name found in neither place is compared with "<absent>"
                // and fails.
                auto own = item.own.find(name);
                if (own != item.own.end())
                    EXPECT_EQ(value, own->second) << "item " << id << " " << name;
                else
                    EXPECT_EQ(item.data.count(name) ? item.data.at(name) : "<absent>", value)
                        << "item " << id << " " << name;
            }
            // The other direction: no attribute of the game's item was lost. Its value has already
            // been compared in the loop above.
            for (const auto& [name, value] : item.own)
                EXPECT_TRUE(it->second.own.contains(name)) << "item " << id << " " << name;
            // The "data" sets must match exactly. A missing "data" element and one without
            // attributes look the same here, as both give an empty map.
            EXPECT_EQ(it->second.data, item.data) << "item " << id;
        }
        std::vector<std::string> order;
        // Takes in each child of the root, so a leftover item would appear in the list as "Item"
        // and break the comparison.
        for (pugi::xml_node group : doc.child("Materials").children()) order.emplace_back(group.name());
        EXPECT_EQ(order, (std::vector<std::string>{"BaseMaterias", "Weapons", "Equips", "Foods", "Herbs", "Ammos",
                                                   "Draws", "Specials"}));

        // The text is kept because the changed flag alone would not show a second run that alters
        // the document and reports otherwise.
        const std::string once = text(doc);
        auto again = changeMateriaFormat::regroup(doc);
        EXPECT_FALSE(again.changed);
        EXPECT_EQ(text(doc), once);
    }
}

TEST(MaterialsTool, FamiliesCopyTheirAttributesAndOthersStayInFront) {
    pugi::xml_document doc = parsed(
        R"(<Materials><Item ID="1" type="6" minatk="3" maxatk="5" atktype="0" kangxingAtk="0" costrepaire="2" )"
        R"(durabilityOff="1" durability="40" chargeTime="0" addhp="9" addpower="9" defense="9" kangxingDef="9"/>)"
        R"(<Item ID="2" type="12" addhp="4"/><Item ID="3" type="0" addhp="4" name="stone"/></Materials>)");
    // Item 1 carries its weapon attributes and four that do not belong to its family, so this one
    // run shows both the copying and the dropping.
    ASSERT_TRUE(changeMateriaFormat::regroup(doc).changed);
    pugi::xml_node root = doc.child("Materials");
    EXPECT_STREQ(root.first_child().attribute("ID").value(), "2");  // type 12 stays, in front of the groups
    EXPECT_STREQ(root.first_child().attribute("addhp").value(), "4");
    pugi::xml_node weapon = root.child("Weapons").child("Item");
    EXPECT_STREQ(weapon.attribute("minatk").value(), "3");
    EXPECT_STREQ(weapon.child("data").attribute("minatk").value(), "3");
    EXPECT_STREQ(weapon.child("data").attribute("chargeTime").value(), "0");
    for (const char* gone : {"addhp", "addpower", "defense", "kangxingDef"})
        EXPECT_FALSE(weapon.attribute(gone)) << gone;
    // Type 0 goes to BaseMaterias, which here gets no "data" at all: addhp is dropped, while a
    // general attribute such as name stays.
    pugi::xml_node stone = root.child("BaseMaterias").child("Item");
    EXPECT_FALSE(stone.attribute("addhp"));
    EXPECT_FALSE(stone.child("data"));
    EXPECT_STREQ(stone.attribute("name").value(), "stone");

    // Without a single item the eight groups are still created, which counts as a change; the next
    // run finds them and reports none.
    pugi::xml_document none = parsed("<Materials/>");
    ASSERT_TRUE(changeMateriaFormat::regroup(none).changed);
    EXPECT_EQ(std::distance(none.child("Materials").begin(), none.child("Materials").end()), 8);
    EXPECT_FALSE(changeMateriaFormat::regroup(none).changed);
}

TEST(MaterialsTool, WhatCannotBeRegroupedWholeIsLeftAsItWas) {
    for (const char* xml : {R"(<Materials><Item ID="1" type="0"/><Item ID="7" type="x"/></Materials>)",
                            R"(<Materials><Item ID="1" type="0"/><Item ID="8" type="7" addhp="1"/></Materials>)",
                            R"(<Items><Item ID="1" type="0"/></Items>)"}) {
        SCOPED_TRACE(xml);
        pugi::xml_document doc = parsed(xml);
        // In the first two inputs a good item stands before the bad one, so a regrouping that
        // stopped halfway would show up as a moved item 1.
        const std::string before = text(doc);
        auto result = changeMateriaFormat::regroup(doc);
        EXPECT_NE(result.problem, "");
        EXPECT_EQ(text(doc), before);
    }
    pugi::xml_document herb = parsed(R"(<Materials><Item ID="8" type="7" addhp="1"/></Materials>)");
    // The message has to name the item by its ID, so that the entry can be found in a long file.
    EXPECT_NE(changeMateriaFormat::regroup(herb).problem.find("item 8"), std::string::npos);
}

TEST(MaterialsTool, TheToolWritesBesideItsInputAndNothingForAGroupedFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path root = fs::temp_directory_path() / ("ashvale-materials-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "xmlData");
    {
        // The engine lives in an inner block, so it is gone before the folder it was rooted in is
        // deleted.
        engine::Engine eng(root);
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        auto* tool = eng.createObject("tool")->addComponent<changeMateriaFormat>();
        engine::log::Capture cap;
        // The xmlData folder exists but holds no file yet, which must be reported as missing input
        // and not as an empty list.
        EXPECT_EQ(tool->createNewXml(), changeMateriaFormat::Outcome::noInput);

        const std::string flat = R"(<Materials><Item ID="3" type="0" addhp="4"/></Materials>)";
        ASSERT_TRUE(engine::files::writeText(root / "xmlData/materials.xml", flat));
        EXPECT_EQ(tool->createNewXml(), changeMateriaFormat::Outcome::written);
        // The input must be the same to the byte after the run, since the result belongs in a file
        // of its own.
        EXPECT_EQ(engine::files::readText(root / "xmlData/materials.xml"), flat);
        auto grouped = engine::files::readText(root / changeMateriaFormat::kOutput);
        ASSERT_TRUE(grouped);
        EXPECT_NE(grouped->find("<BaseMaterias>"), std::string::npos);

        // The grouped file as input: nothing to move, nothing written.
        ASSERT_TRUE(engine::files::writeText(root / "xmlData/materials.xml", *grouped));
        // The output of the first run is removed, so that the check for its absence below speaks
        // of the second run alone.
        fs::remove(root / changeMateriaFormat::kOutput);
        EXPECT_EQ(tool->createNewXml(), changeMateriaFormat::Outcome::alreadyGrouped);
        EXPECT_FALSE(fs::exists(root / changeMateriaFormat::kOutput));
    }
    fs::remove_all(root);
}

}  // namespace
