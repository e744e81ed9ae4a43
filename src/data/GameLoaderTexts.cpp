// The message files, the shop entries, the map descriptions and the monster chat lines.
#include <fmt/format.h>

#include <pugixml.hpp>

#include "data/GameLoader.h"
#include "data/GameLoaderReader.h"
#include "data/Global.h"
#include "engine/core/Log.h"

namespace kro::Common {

namespace {

// The root element of an asset's document; null, with an error line, when it is not there.
pugi::xml_node rootOf(const pugi::xml_document& doc, std::string_view path, const char* name) {
    pugi::xml_node root = doc.child(name);
    if (!root) engine::log::error("{}: no \"{}\" root element; nothing is read", path, name);
    // A null root may be passed on unchecked: childCount gives 0 for it and forEachChild calls
    // nothing.
    return root;
}

// An entry as error lines name it: its kind and its key ("message \"tip_01\""), formatted only for a line.
struct Entry {
    std::string_view kind;
    pugi::xml_node item;
    const char* keyAttribute;
    // Looks the key up apart from the reader, so it works for a failed entry too; a missing key
    // reads as empty and gives message "".
    std::string name() const { return fmt::format("{} \"{}\"", kind, item.attribute(keyAttribute).value()); }
};

// The byte offset finds the entry even when its key is missing. The reason given is the first
// problem, the only one the reader keeps.
void leftOut(std::string_view path, const Entry& entry, const GameLoaderReader& r) {
    engine::log::error("{}: {} (byte {}) is left out: {}", path, entry.name(), entry.item.offset_debug(), r.problem());
}

void repeated(std::string_view path, const Entry& entry) {
    engine::log::error("{}: {} repeats a key already read; the first one stays", path, entry.name());
}

// The key comes by value, so a caller may pass a member of the very object it moves in: the key is
// copied before the table takes the object.
template <typename Map, typename Key>
void addOnce(Map& map, std::string_view path, const Entry& entry, Key key, typename Map::mapped_type&& value) {
    if (!GameLoaderReader::addInKeyOrder(map, std::move(key), std::move(value))) repeated(path, entry);
}

// Map description lists: a value whose first piece is empty (an empty value above all) is an empty list.
bool firstPieceEmpty(std::string_view value, char separator) { return value.empty() || value.front() == separator; }

// A missing attribute fails the entry, but an empty first piece only leaves the list as it was.
// Later empty pieces are kept: "a,,b" gives three texts, ",a" gives none.
template <size_t N>
void mapTexts(GameLoaderReader& r, pugi::xml_node item, const GameLoaderReader::Name<N>& name,
              std::vector<std::string>& into) {
    auto value = r.attribute(item, name);
    if (value && !firstPieceEmpty(*value, ',')) into = GameLoaderReader::textsOf(*value, ',');
}

// Only the first piece may be empty: ",5" leaves the list as it was, but "5," fails the entry, as
// the piece after the comma is no integer.
template <size_t N>
void mapIntegers(GameLoaderReader& r, pugi::xml_node item, const GameLoaderReader::Name<N>& name,
                 std::vector<int32_t>& into) {
    auto value = r.attribute(item, name);
    if (value && !firstPieceEmpty(*value, ',')) r.integersInto(*value, name, into);
}

// Each group of integers read into the list add(position) gives, in order; the entry fails on the first piece
// that is not an integer.
template <size_t N, typename Add>
void mapGroups(GameLoaderReader& r, pugi::xml_node item, const GameLoaderReader::Name<N>& name, Add&& add) {
    auto value = r.attribute(item, name);
    if (!value || firstPieceEmpty(*value, '/')) return;
    // For "1,2/3" position 0 gets 1 and 2, and position 1 gets 3. An empty group further on, as in
    // "1//3", fails the entry.
    int32_t position = 0;
    GameLoaderReader::forEachPiece(*value, '/', [&](std::string_view group) {
        // The list is made before its group is parsed, so a bad group leaves an empty list behind;
        // the caller must drop the object when r is not ok.
        r.integersInto(group, name, add(position++));
        return r.ok();
    });
}

// The language's attribute of a message, "content_" and its suffix, handed to fn as a string literal, which
// the reader compares in line; nothing for a language without messages.
template <typename Fn>
void withContentName(res_Location language, Fn&& fn) {
    // Dropping the 8 characters of "content_" leaves the suffix; the build stops if languageSuffix
    // and the literals below ever differ.
    static_assert(std::string_view("content_en").substr(8) == languageSuffix(res_Location_en) &&
                  std::string_view("content_cht").substr(8) == languageSuffix(res_Location_cht) &&
                  std::string_view("content_ch").substr(8) == languageSuffix(res_Location_ch));
    // Each literal keeps its array length (11 for "content_en", 12 for "content_cht"), so fn must
    // be generic. The reader compares the closing NUL too, so "content_ch" does not match
    // "content_cht".
    switch (language) {
        case res_Location_en:
            return fn("content_en");
        case res_Location_cht:
            return fn("content_cht");
        case res_Location_ch:
            return fn("content_ch");
        default:
            return;
    }
}

}  // namespace

void GameLoader::ParserMsg(MsgMap& map, std::string_view path, res_Location language) {
    // Checked before the file is opened: withContentName calls nothing for another language, so
    // the file would be loaded to no effect and without an error line.
    if (language != res_Location_en && language != res_Location_cht && language != res_Location_ch) {
        engine::log::error("{}: no messages are read in the language {}", path, static_cast<int>(language));
        return;
    }
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    pugi::xml_node root = rootOf(doc, path, "Msg");
    // An upper limit, since children that are left out are counted too.
    map.reserve(map.size() + GameLoaderReader::childCount(root));
    withContentName(language, [&](const auto& content) {
        GameLoaderReader::forEachChild(root, "Item", [&](pugi::xml_node item) {
            GameLoaderReader r;
            // Both views point into doc and hold a value only while r is ok, hence the test before
            // they are dereferenced.
            auto id = r.attribute(item, "id");
            auto text = r.attribute(item, content);
            const Entry entry{"message", item, "id"};
            if (!r.ok())
                leftOut(path, entry, r);
            else if (!map.add(*id, *text))
                repeated(path, entry);
            return true;
        });
    });
}

void GameLoader::ParserAllLanguageMsg(std::vector<MsgMap>& maps, std::string_view path) {
    // The three maps are appended before the file is opened, so the vector grows by three even
    // when nothing can be read.
    const size_t first = maps.size();
    maps.resize(first + 3);
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    pugi::xml_node root = rootOf(doc, path, "Msg");
    GameLoaderReader::forEachChild(root, "Item", [&](pugi::xml_node item) {
        GameLoaderReader r;
        auto id = r.attribute(item, "id");
        const Entry entry{"message", item, "id"};
        if (!r.ok()) {
            leftOut(path, entry, r);
            return true;
        }
        // An accepted id goes into all three maps in one step, so looking in the first is enough.
        if (maps[first].contains(*id)) {
            repeated(path, entry);
            return true;
        }
        // A missing text does not fail the message: it is read without the reader, and a null
        // attribute gives "". The language's value is the offset from first, so the three values
        // must be 0, 1 and 2.
        for (res_Location language : {res_Location_en, res_Location_cht, res_Location_ch}) {
            const std::string content = "content_" + std::string(languageSuffix(language));
            maps[first + static_cast<size_t>(language)].add(*id, item.attribute(content.c_str()).value());
        }
        return true;
    });
}

void GameLoader::ParserShopItem(std::map<int32_t, ShopItem>& map) {
    const std::string_view path = Global::m_curLanguage == res_Location_ch ? "xmlData/ShopItem" : "xmlData/ShopItem_en";
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    GameLoaderReader::forEachChild(rootOf(doc, path, "ShopItem"), "Item", [&](pugi::xml_node item) {
        // No check is needed between the reads: after a failure they give defaults, and the
        // half-filled s is dropped below.
        GameLoaderReader r;
        ShopItem s;
        s.id = r.integer(item, "id");
        s.name = r.text(item, "name");
        s.des = r.text(item, "description");
        s.shopType = r.integer(item, "shoptype");
        s.buyType = r.integer(item, "buytype");
        s.price = static_cast<float>(r.decimal(item, "price"));
        s.shopImage = r.text(item, "shopimage");
        s.sku = r.text(item, "sku");
        s.isOnly = r.integer(item, "isOnly");
        // Unlike the lists of the map descriptions, an empty value here fails the entry.
        s.commIds = r.integers(item, "commIndex");
        const Entry entry{"shop entry", item, "id"};
        if (!r.ok())
            leftOut(path, entry, r);
        else
            addOnce(map, path, entry, s.id, std::move(s));
        return true;
    });
}

void GameLoader::ParserMapMsg(std::map<int32_t, MapDes>& map) {
    constexpr std::string_view path = "xmlData/mapdes";
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    // Counts every Item, left out or not, so a key is the position in the file: if the second of
    // three fails, the keys are 0 and 2.
    int32_t index = 0;
    GameLoaderReader::forEachChild(rootOf(doc, path, "Msg"), "Item", [&](pugi::xml_node item) {
        GameLoaderReader r;
        MapDes d;
        d.name = r.text(item, "id");
        mapTexts(r, item, "monsterName", d.monsterName);
        mapIntegers(r, item, "monsterAtk", d.monsterAtk);
        mapIntegers(r, item, "monsterDef", d.monsterDef);
        mapIntegers(r, item, "foodid", d.foodId);
        // Positions rise from 0, so the end is the right hint and each group gets a new list.
        mapGroups(r, item, "monsterfoodId", [&](int32_t position) -> std::vector<int32_t>& {
            return d.MonsterfoodId.try_emplace(d.MonsterfoodId.end(), position)->second;
        });
        d.monsterIcon = d.monsterName;  // the pictures are named as the monsters are
        d.mapName = r.text(item, "mapName");
        mapTexts(r, item, "shopName", d.m_shopName);
        // Each reference is filled before the next group adds a list, so growth cannot leave it
        // dangling.
        mapGroups(r, item, "shopIndex", [&](int32_t) -> std::vector<int32_t>& { return d.m_shopIdex.emplace_back(); });
        // The joined kind is a temporary that lasts until the call ends, long enough as leftOut
        // keeps nothing.
        if (!r.ok())
            leftOut(path, {"map description " + std::to_string(index), item, "id"}, r);
        else
            map.insert_or_assign(map.end(), index, std::move(d));  // after the last: no search
        ++index;
        return true;
    });
}

void GameLoader::ParserMonsterChatMsg(std::map<std::string, monsterChat, std::less<>>& map) {
    const bool chinese = Global::m_curLanguage == res_Location_ch || Global::m_curLanguage == res_Location_cht;
    const std::string_view path = chinese ? "xmlData/chatMsg" : "xmlData/chatMsg_en";
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    GameLoaderReader::forEachChild(rootOf(doc, path, "chatMsg"), "Item", [&](pugi::xml_node item) {
        GameLoaderReader r;
        monsterChat c;
        c.name = r.text(item, "name");
        // An empty attribute gives a list with one empty text, not an empty list.
        c.zhuijiMsg = r.texts(item, "zhuijiMsg", '/');
        c.zhuijiGl = r.integer(item, "zhuijiGl");
        // Split at ',' unlike the other three lists, so a comma inside a line would cut it in two.
        c.leaveMsg = r.texts(item, "leaveMsg", ',');
        c.leaveGl = r.integer(item, "leaveGl");
        c.attackMsg = r.texts(item, "attackMsg", '/');
        c.attackGl = r.integer(item, "attackGl");
        c.hurtMsg = r.texts(item, "hurtMsg", '/');
        c.hurtGl = r.integer(item, "hurtGl");
        c.diedMsg = r.texts(item, "diedMsg", '/');
        c.diedGl = r.integer(item, "diedGl");
        const Entry entry{"monster", item, "name"};
        if (!r.ok())
            leftOut(path, entry, r);
        else
            addOnce(map, path, entry, c.name, std::move(c));
        return true;
    });
}

}  // namespace kro::Common
