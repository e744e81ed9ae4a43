/*
 * Checks the start-up loader at three levels. The StartUp tests run GameLoader::initData on the
 * game's own content and look at the tables it leaves in GameData and Global. The Parsers tests
 * write small assets into a temporary content folder and call one parser at a time, mostly into
 * local maps, while TaskFile does the same for the binary task table. Log messages are captured in
 * cap, and many tests check the exact number of errors, so one unexpected message fails them. In
 * the XML files a bad entry is left out and the rest is still read, whereas workbench data and the
 * task table are taken whole or not at all.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "data/TaskTable.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "framework/BroadcastCenter.h"
#include "framework/TimeUnit.h"
#include "game/ProcessReset.h"
#include "gamedata/LoaderFixture.h"

using namespace kro;
using namespace kro::Common;
using engine::log::Level;

namespace {

// --- the whole start-up on the game's content ------------------------------------------------------

class StartUp : public testing_support::RealContentTest {};

// Each row holds the texts expected for one language. The two map description checks at the end of
// the loop use the same literals in both rounds, because that data holds text keys and not
// translated text.
TEST_F(StartUp, EachLanguageReadsItsOwnFilesAndMapDescriptionsAreShared) {
    struct Case {
        const char* lang;
        res_Location language;
        const char* gold;
        const char* stone;
        const char* shopEntry;
        const char* firstLine;
        const char* banditLine;
    };
    for (const Case& c : {Case{"en", res_Location_en, "Gold", "Stone", "Bag Expansion",
                               "Wake up! The harbour is crawling with those grey things!", "Hey! Fresh meat!"},
                          Case{"zh", res_Location_ch, "金币", "石块", "背包扩容",
                               "快醒醒！港口到处都是那些灰色的怪物！", "嘿！来肥羊了！"}}) {
        // initData does nothing once it has run, so without this reset the zh round would still
        // find the English tables. The language override has to be in place before initData, which
        // picks the files by language.
        game::resetProcess();
        engine::App::setLanguageOverride(c.lang);
        GameLoader::initData();
        EXPECT_EQ(Global::m_curLanguage, c.language) << c.lang;
        EXPECT_EQ(GameData::m_msg.find("gold"), c.gold) << c.lang;
        EXPECT_EQ(GameData::m_materialData.at(0)->m_Name, c.stone) << c.lang;
        EXPECT_EQ(GameData::m_shopItemData.at(1).name, c.shopEntry) << c.lang;
        // A talk holds a list of lines because a choice has several. A plain line is therefore a
        // list of one.
        EXPECT_EQ(GameData::m_cinemaData.at(0).m_frames.at(0).m_talks.at(0).m_content,
                  std::vector<std::string>{c.firstLine})
            << c.lang;
        EXPECT_EQ(GameData::m_monsterChat.at("Bandit").zhuijiMsg.at(0), c.banditLine) << c.lang;
        EXPECT_EQ(GameData::m_mapDesData.at(0).name, "Tutorial(Clone)") << c.lang;
        EXPECT_EQ(GameData::m_mapDesData.at(0).mapName, "key_bigmap_wzht") << c.lang;
    }
    EXPECT_EQ(cap.count(Level::error), 0);
}

TEST_F(StartUp, RunsEveryStepOnceAndASecondCallDoesNothing) {
    GameLoader::initData();
    EXPECT_TRUE(Global::m_initRes);
    auto* clock = TimeUnit::s_Instance();
    // An ASSERT, because the lines below dereference the clock.
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->gameObject().name(), "timeObject");
    EXPECT_TRUE(clock->m_IsGameTimePause);
    // The path ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(Global::mWritePath, engine::App::persistentDataPath().generic_string() + "/");
    // The save folders must exist on disk after start-up, not merely be named.
    for (const auto& slot : Global::mSavePath) EXPECT_TRUE(std::filesystem::is_directory(slot)) << slot;
    EXPECT_FALSE(GameData::m_taskData.empty());
    EXPECT_EQ(GameData::m_controlBnechData.m_benches.size(), 4u);

    const size_t tasks = GameData::m_taskData.size();
    // Leaves two marks in the loaded data: an empty message table and a task table without task 0.
    // A second load would undo either of them, so finding both unchanged shows that the next call
    // did nothing.
    GameData::m_msg.clear();
    GameData::m_taskData.erase(0);
    GameLoader::initData();
    EXPECT_TRUE(GameData::m_msg.empty());
    EXPECT_EQ(GameData::m_taskData.size(), tasks - 1);
    // A second clock object would be another sign of a repeated start-up.
    EXPECT_EQ(eng.findObjectsOfType<TimeUnit>(true).size(), 1u);
    EXPECT_EQ(cap.count(Level::error), 0);
}

TEST_F(StartUp, RegistersTheTenBusEventsUnderTheirNames) {
    GameLoader::initData();
    // The first column refers to the strings the game itself uses, the second spells out what they
    // must hold. A name cannot be derived from its constant: the first three, for example, hold no
    // BROADCAST_ prefix.
    const struct {
        const std::string& constant;
        const char* name;
    } events[] = {
        {GameData::BROADCAST_DistanceEvent, "DistanceEvent"},
        {GameData::BROADCAST_taskChanged, "TaskChanged"},
        {GameData::BROADCAST_PlayerDataChanged, "PlayerDataChanged"},
        {GameData::BROADCAST_UIMessage, "BROADCAST_UIMessage"},
        {GameData::BROADCAST_MapOpen, "BROADCAST_MapOpen"},
        {GameData::BROADCAST_AttackEvent, "BROADCAST_AttackEvent"},
        {GameData::BROADCAST_addDialg, "BROADCAST_addDialg"},
        {GameData::BROADCAST_BuyEvent, "BROADCAST_ButEvent"},
        {GameData::BROADCAST_CameraShake, "BROADCAST_CameraShake"},
        {GameData::BROADCAST_BagSlotChange, "BROADCAST_BagSlotChange"},
    };
    for (const auto& e : events) {
        EXPECT_EQ(e.constant, e.name);
        // Registering a name that is already taken returns false, so false here means start-up had
        // registered it.
        EXPECT_FALSE(BroadcastCenter::registerBroadcast(e.name)) << e.name << " was not registered";
    }
}

// --- the parsers on small assets -------------------------------------------------------------------

class Parsers : public testing_support::TempContentTest {};

TEST_F(Parsers, MapDescriptionListsGroupsAndPositions) {
    // The entries at positions 2 and 3 are bad, one through a non-number in a list and one through
    // a missing attribute. A good entry follows them to show that reading goes on.
    write("xmlData/mapdes.xml", R"xml(<Msg>
  <Item id="A(Clone)" monsterName="" monsterAtk="" monsterDef="" foodid="12,13" monsterfoodId="1,2/3" mapName="key_a" shopName="npc_a,npc_b" shopIndex="1,2/3" />
  <Item id="B(Clone)" monsterName="Wolf,Bear" monsterAtk="5,6" monsterDef="1,2" foodid="" monsterfoodId="" mapName="key_b" shopName="" shopIndex="" />
  <Item id="Bad(Clone)" monsterName="" monsterAtk="5,x" monsterDef="" foodid="" monsterfoodId="" mapName="key_c" shopName="" shopIndex="" />
  <Item id="NoName(Clone)" monsterName="" monsterAtk="" monsterDef="" foodid="" monsterfoodId="" shopName="" shopIndex="" />
  <Item id="Last(Clone)" monsterName="" monsterAtk="" monsterDef="" foodid="" monsterfoodId="" mapName="key_e" shopName="" shopIndex="" />
</Msg>)xml");
    std::map<int32_t, MapDes> map;
    GameLoader::ParserMapMsg(map);
    // Five entries less the two bad ones.
    ASSERT_EQ(map.size(), 3u);
    const MapDes& a = map.at(0);
    // An empty attribute gives an empty list here, not a list holding one empty name. The chat
    // lines further down follow the other rule.
    EXPECT_TRUE(a.monsterName.empty());
    EXPECT_TRUE(a.monsterAtk.empty());
    EXPECT_EQ(a.foodId, (std::vector<int32_t>{12, 13}));
    // A '/' separates groups and a ',' the numbers within one, so "1,2/3" becomes {1, 2} and {3}.
    // The food groups are kept in a map keyed by group position, the shop groups in a plain list
    // of lists.
    EXPECT_EQ(a.MonsterfoodId, (std::map<int32_t, std::vector<int32_t>>{{0, {1, 2}}, {1, {3}}}));
    EXPECT_EQ(a.m_shopName, (std::vector<std::string>{"npc_a", "npc_b"}));
    EXPECT_EQ(a.m_shopIdex, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    // The asset has no attribute for the refresh time or the monster ids, so both keep their
    // defaults.
    EXPECT_EQ(a.refreshTime, 0);
    EXPECT_TRUE(a.monsterId.empty());
    const MapDes& b = map.at(1);
    // The icons have no attribute of their own in the asset and are filled from the monster names.
    EXPECT_EQ(b.monsterIcon, (std::vector<std::string>{"Wolf", "Bear"}));
    EXPECT_EQ(b.monsterIcon, b.monsterName);
    EXPECT_EQ(b.monsterAtk, (std::vector<int32_t>{5, 6}));
    EXPECT_TRUE(b.foodId.empty());
    EXPECT_TRUE(b.MonsterfoodId.empty());
    EXPECT_TRUE(b.m_shopIdex.empty());
    EXPECT_EQ(map.at(4).name, "Last(Clone)");  // keys are positions in the file, left-out entries included
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/mapdes", "map description 2 \"Bad(Clone)\"", "\"monsterAtk\""}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/mapdes", "map description 3", "no \"mapName\" attribute"}));
    // One error for each bad entry, although the parser has many attributes to read in each.
    EXPECT_EQ(cap.count(Level::error), 2);
}

TEST_F(Parsers, CinemaMessagesChoicesAndTheirTasks) {
    // Only the first of these seven cinemas is kept. Cinema 7 starts at a frame it lacks, 8 jumps
    // to frame -1, 9 has a message without an icon, the second 4 repeats an id, 5 has a start
    // frame that is no number, and 6 has a bad attribute on its frame.
    write("xmlData/cinema_en.xml", R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<Cinemas>
  <Cinema id="4" startFrame="1" peopleNum="2" compeletTaskIdx="3" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="-3" addBadreputation="2" removeItemIdx="8" removeItemNum="-1" startFrameEvent="0" description="note">
      <TalkMsg id="0" name="zhujue" icon="ui/portrait/zhujue" content="Hello" selectedframes="1" needreputation="" needBadreputation="" compeletTaskIdx="7" receiveTaskIdx="-1" />
      <TalkMsg id="1" name="Hank" icon="ui/portrait/hank" content="A|B|C" selectedframes="1,2,0" needreputation="0,3,0" needBadreputation="0,0,0" compeletTaskIdx="5" receiveTaskIdx="6" />
      <TalkMsg id="2" name="Hank" icon="ui/portrait/hank" content="Yes|No" selectedframes="1,0" needreputation="" needBadreputation="" />
      <TalkMsg id="3" name="Hank" icon="ui/portrait/hank" content="Bye" selectedframes="" needreputation="" needBadreputation="" />
      <TalkMsg id="4" name="Hank" icon="ui/portrait/hank" content="" selectedframes="" needreputation="" needBadreputation="" />
    </CinemaFrames>
    <CinemaFrames id="1" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="" />
    <CinemaFrames id="2" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="" />
  </Cinema>
  <Cinema id="7" startFrame="3" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="">
      <TalkMsg id="0" name="Hank" icon="ui/portrait/hank" content="Hi" selectedframes="0" needreputation="" needBadreputation="" />
    </CinemaFrames>
  </Cinema>
  <Cinema id="8" startFrame="0" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="">
      <TalkMsg id="0" name="zhujue" icon="ui/portrait/zhujue" content="Stay|Go" selectedframes="0,-1" needreputation="" needBadreputation="" />
    </CinemaFrames>
  </Cinema>
  <Cinema id="9" startFrame="0" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="" />
    <CinemaFrames id="1" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="">
      <TalkMsg id="0" name="Hank" content="No icon" selectedframes="0" needreputation="" needBadreputation="" />
    </CinemaFrames>
  </Cinema>
  <Cinema id="4" startFrame="0" peopleNum="9" compeletTaskIdx="-1" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="" />
  </Cinema>
  <Cinema id="5" startFrame="zero" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1" />
  <Cinema id="6" startFrame="0" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1">
    <CinemaFrames id="0" addreputation="x" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" startFrameEvent="-1" description="">
      <TalkMsg id="0" name="Hank" icon="ui/portrait/hank" content="Hi" selectedframes="0" needreputation="" needBadreputation="" />
    </CinemaFrames>
  </Cinema>
</Cinemas>)");
    std::map<int32_t, CinemaData> map;
    GameLoader::ParserCinema(map);
    ASSERT_EQ(map.size(), 1u);
    const CinemaData& c = map.at(4);
    EXPECT_EQ(c.m_startFrame, 1);
    EXPECT_EQ(c.m_talkPeopleNum, 2);  // the repeated id never replaces the first
    EXPECT_EQ(c.m_compeletTarkIdx, 3);
    EXPECT_EQ(c.m_receiveTaskIdx, -1);
    ASSERT_EQ(c.m_frames.size(), 3u);
    const CinemaFrame& f = c.m_frames[0];
    EXPECT_EQ(f.m_Goodreputation, -3);
    EXPECT_EQ(f.m_Badreputation, 2);
    EXPECT_EQ(f.m_removeItemIdx, 8);
    EXPECT_EQ(f.m_removeItemNum, -1);
    EXPECT_EQ(f.m_eventId, 0);
    EXPECT_TRUE(f.m_des.empty());  // the author's note is not read
    // No attribute in the asset sets this one, so it stays at -1.
    EXPECT_EQ(f.m_getItemIdx, -1);
    // The loop below indexes these messages without a check, so a wrong count has to end the test
    // here.
    ASSERT_EQ(f.m_talks.size(), 5u);

    // What one message must have become: its position in the frame, its lines, the frame each line
    // leads to, the two reputation lists and the two tasks.
    struct Case {
        size_t msg;
        std::vector<std::string> lines;
        IntList targets, good, bad;
        int32_t complete, receive;
    };
    // Lines are split at '|' and numbers at ',', and they pair up by position: in message 1,
    // "A|B|C" with "1,2,0" sends A to frame 1, B to 2 and C to 0. The tasks 5 and 6 written there
    // are dropped because it has more than one line, while message 0 keeps its 7. An empty target
    // list becomes a single 0, but empty reputation lists stay empty, and empty content still
    // gives one empty line.
    for (const Case& k : {
             Case{0, {"Hello"}, {1}, {}, {}, 7, -1},
             Case{1, {"A", "B", "C"}, {1, 2, 0}, {0, 3, 0}, {0, 0, 0}, -1, -1},  // a choice has no task
             Case{2, {"Yes", "No"}, {1, 0}, {}, {}, -1, -1},
             Case{3, {"Bye"}, {0}, {}, {}, -1, -1},  // task attributes not written
             Case{4, {""}, {0}, {}, {}, -1, -1},
         }) {
        const TalkMsg& t = f.m_talks[k.msg];
        EXPECT_EQ(t.m_content, k.lines) << k.msg;
        EXPECT_EQ(t.m_toFrameIdx, k.targets) << k.msg;
        EXPECT_EQ(t.m_requestGoodReputation, k.good) << k.msg;
        EXPECT_EQ(t.m_requestBadReputation, k.bad) << k.msg;
        EXPECT_EQ(t.m_compeletTaskIdx, k.complete) << k.msg;
        EXPECT_EQ(t.receiveTaskIdx, k.receive) << k.msg;
    }
    EXPECT_EQ(f.m_talks[1].m_name, "Hank");
    EXPECT_EQ(f.m_talks[1].m_icon, "ui/portrait/hank");
    // Frames and messages are counted from 0 in the error text. The faulty message is the only one
    // in the second frame, hence "frame 1, message 0".
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 9", "frame 1, message 0", "no \"icon\""}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 4", "repeats"}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 5", "\"startFrame\" is not an integer"}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 6", "frame 0: \"addreputation\""}))
        << "a frame's own attribute names the frame, not its first message";
    // A cinema that reads but could not be played (a start or a jump to a frame it lacks) is refused.
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 7", "starts at frame 3", "left out"}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "line 1 leads to frame -1", "cinema 8 is left out"}));
    // Six cinemas are refused with one error each. A parser that reported two problems for one
    // cinema would fail here.
    EXPECT_EQ(cap.count(Level::error), 6);
}

TEST_F(Parsers, TheChineseFilesGoWithTheirLanguages) {
    // The '%' stands where the id goes. The Chinese file gets 1 and the English one 2, so the key
    // found after parsing tells which file was read.
    const char* cinema =
        R"(<Cinemas><Cinema id="%" startFrame="0" peopleNum="1" compeletTaskIdx="-1" receiveTaskIdx="-1">)"
        R"(<CinemaFrames id="0" addreputation="0" addBadreputation="0" removeItemIdx="-1" removeItemNum="0" )"
        R"(startFrameEvent="-1" description="" /></Cinema></Cinemas>)";
    // Takes the text by value, so the template stays as it is for the second file. The text must
    // contain a '%', because replace throws when find returns npos.
    auto with = [](std::string text, const char* id) { return text.replace(text.find('%'), 1, id); };
    write("xmlData/cinema.xml", with(cinema, "1"));
    write("xmlData/cinema_en.xml", with(cinema, "2"));
    const char* shop =
        R"(<ShopItem><Item id="%" name="n" description="d" shoptype="1" buytype="1" price="1.5" shopimage="i" sku="s" isOnly="0" commIndex="-1" /></ShopItem>)";
    write("xmlData/ShopItem.xml", with(shop, "1"));
    write("xmlData/ShopItem_en.xml", with(shop, "2"));
    const char* chat =
        R"(<chatMsg><Item name="%" zhuijiMsg="" zhuijiGl="1" leaveMsg="" leaveGl="1" attackMsg="" attackGl="1" hurtMsg="" hurtGl="1" diedMsg="" diedGl="1" /></chatMsg>)";
    write("xmlData/chatMsg.xml", with(chat, "1"));
    write("xmlData/chatMsg_en.xml", with(chat, "2"));
    struct Case {
        res_Location language;
        int32_t cinema, shop;
        const char* chat;
    };
    // Traditional Chinese takes the Chinese cinemas and chat lines but the English shop.
    for (const Case& c :
         {Case{res_Location_en, 2, 2, "2"}, Case{res_Location_cht, 1, 2, "1"}, Case{res_Location_ch, 1, 1, "1"}}) {
        // The parsers take no language argument here and choose their file by this global, so it
        // must be set before they are called.
        Global::m_curLanguage = c.language;
        // New maps for every language. With maps kept from the round before, the size check could
        // not show that only one file was read.
        std::map<int32_t, CinemaData> cinemas;
        std::map<int32_t, ShopItem> shopItems;
        std::map<std::string, monsterChat, std::less<>> chats;
        GameLoader::ParserCinema(cinemas);
        GameLoader::ParserShopItem(shopItems);
        GameLoader::ParserMonsterChatMsg(chats);
        EXPECT_TRUE(cinemas.contains(c.cinema) && cinemas.size() == 1) << c.language;
        EXPECT_TRUE(shopItems.contains(c.shop) && shopItems.size() == 1) << c.language;
        EXPECT_TRUE(chats.contains(c.chat) && chats.size() == 1) << c.language;
    }
    EXPECT_EQ(cap.count(Level::error), 0);
}

TEST_F(Parsers, ShopEntriesAndChatLinesTakeEveryPiece) {
    // Entries 3, 4 and 5 each fail for a different reason: a price that is no number, a missing
    // sku, and an empty piece in the list "1,,2". An empty attribute such as the description of 3
    // is not a problem in itself.
    write("xmlData/ShopItem_en.xml", R"(<ShopItem>
  <Item id="1" name="Pack" description="All of it" shoptype="4" buytype="2" price="499" shopimage="ui/shop/pack" sku="com.x.pack" isOnly="1" commIndex="215,216" />
  <Item id="2" name="Bag" description="More room" shoptype="1" buytype="1" price="1.5" shopimage="ui/shop/bag" sku="com.x.bag" isOnly="0" commIndex="-1" />
  <Item id="3" name="Broken" description="" shoptype="1" buytype="1" price="ten" shopimage="" sku="" isOnly="0" commIndex="-1" />
  <Item id="4" name="NoSku" description="" shoptype="1" buytype="1" price="1" shopimage="" isOnly="0" commIndex="-1" />
  <Item id="5" name="Gap" description="" shoptype="1" buytype="1" price="1" shopimage="" sku="" isOnly="0" commIndex="1,,2" />
</ShopItem>)");
    // The second Bandit repeats a name and Quiet lacks its last attribute, so one entry is left.
    // The repeat has a chance of 1 throughout, so finding 40 and 50 below shows that the first
    // entry was kept.
    write("xmlData/chatMsg_en.xml", R"(<chatMsg>
  <Item name="Bandit" zhuijiMsg="Hey!/Get them!" zhuijiGl="40" leaveMsg="Not worth it,Run then!" leaveGl="30" attackMsg="Take this/that" attackGl="20" hurtMsg="" hurtGl="30" diedMsg="Argh..." diedGl="50" />
  <Item name="Bandit" zhuijiMsg="" zhuijiGl="1" leaveMsg="" leaveGl="1" attackMsg="" attackGl="1" hurtMsg="" hurtGl="1" diedMsg="" diedGl="1" />
  <Item name="Quiet" zhuijiMsg="" zhuijiGl="1" leaveMsg="" leaveGl="1" attackMsg="" attackGl="1" hurtMsg="" hurtGl="1" diedMsg="" />
</chatMsg>)");
    std::map<int32_t, ShopItem> shop;
    std::map<std::string, monsterChat, std::less<>> chat;
    GameLoader::ParserShopItem(shop);
    GameLoader::ParserMonsterChatMsg(chat);

    ASSERT_EQ(shop.size(), 2u);
    const ShopItem& pack = shop.at(1);
    EXPECT_EQ(pack.name, "Pack");
    EXPECT_EQ(pack.des, "All of it");
    // The numbers written in the file are turned into enumerators: shoptype 4 is shopType_money
    // and buytype 2 is moneyType_RMB.
    EXPECT_EQ(pack.shopType, shopType_money);
    EXPECT_EQ(pack.buyType, moneyType_RMB);
    EXPECT_FLOAT_EQ(pack.price, 499);
    EXPECT_EQ(pack.shopImage, "ui/shop/pack");
    EXPECT_EQ(pack.sku, "com.x.pack");
    EXPECT_EQ(pack.isOnly, 1);
    EXPECT_EQ(pack.commIds, (std::vector<int32_t>{215, 216}));
    EXPECT_FLOAT_EQ(shop.at(2).price, 1.5f);
    // A written "-1" is kept as a list with one entry, not turned into an empty list. Code that
    // uses the list has to expect the -1.
    EXPECT_EQ(shop.at(2).commIds, (std::vector<int32_t>{-1}));

    ASSERT_EQ(chat.size(), 1u);
    const monsterChat& b = chat.at("Bandit");
    EXPECT_EQ(b.zhuijiMsg, (std::vector<std::string>{"Hey!", "Get them!"}));
    EXPECT_EQ(b.zhuijiGl, 40);
    EXPECT_EQ(b.leaveMsg, (std::vector<std::string>{"Not worth it", "Run then!"}));  // ',' for leaving
    EXPECT_EQ(b.attackMsg, (std::vector<std::string>{"Take this", "that"}));
    EXPECT_EQ(b.hurtMsg, std::vector<std::string>{""});  // an empty attribute is one empty line
    EXPECT_EQ(b.diedMsg, std::vector<std::string>{"Argh..."});
    EXPECT_EQ(b.diedGl, 50);

    // Each row holds pieces of text that an error must contain: the asset, the entry and the
    // problem. The second piece names the entry and is printed when a check fails.
    for (auto fragments : std::vector<std::vector<std::string_view>>{
             {"xmlData/ShopItem_en", "shop entry \"3\"", "\"price\" is not a number"},
             {"xmlData/ShopItem_en", "shop entry \"4\"", "no \"sku\" attribute"},
             {"xmlData/ShopItem_en", "shop entry \"5\"", "\"commIndex\""},
             {"xmlData/chatMsg_en", "monster \"Bandit\"", "repeats"},
             {"xmlData/chatMsg_en", "monster \"Quiet\"", "no \"diedGl\" attribute"}})
        EXPECT_TRUE(testing_support::hasError(cap, fragments)) << fragments[1];
    EXPECT_EQ(cap.count(Level::error), 5);
}

TEST_F(Parsers, MessagesKeepTheFirstOfARepeatedKeyAcrossFiles) {
    write("xmlData/a.xml", R"(<Msg>
  <Item id="gold" content_en="Gold" content_cht="金幣" content_ch="金币" />
  <Item id="onlyEn" content_en="Only" />
  <Item id="noEn" content_ch="无" />
</Msg>)");
    write("xmlData/b.xml", R"(<Msg><Item id="gold" content_en="Coins" content_cht="" content_ch="" /></Msg>)");
    GameLoader::MsgMap en, ch;
    // Both files go into the same map, which is how a key repeated across files is noticed. "Gold"
    // from the first file stays, and "Coins" from the second is reported and dropped.
    GameLoader::ParserMsg(en, "xmlData/a", res_Location_en);
    GameLoader::ParserMsg(en, "xmlData/b", res_Location_en);
    GameLoader::ParserMsg(ch, "xmlData/a", res_Location_ch);
    // An entry without text in the requested language is left out of that language only: "noEn" is
    // absent from the English map, "onlyEn" from the Chinese one.
    EXPECT_EQ(en, (GameLoader::MsgMap{{"gold", "Gold"}, {"onlyEn", "Only"}}));
    EXPECT_EQ(ch, (GameLoader::MsgMap{{"gold", "金币"}, {"noEn", "无"}}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/b", "message \"gold\"", "repeats"}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/a", "message \"noEn\"", "no \"content_en\" attribute"}));
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/a", "message \"onlyEn\"", "no \"content_ch\" attribute"}));
    EXPECT_EQ(cap.count(Level::error), 3);

    // Drops the three errors just counted, so the zero at the end speaks for the next parser
    // alone.
    cap.clear();
    // Starts with fewer maps than there are languages, so the parser has to grow the list itself.
    // The next check must stop the test if it did not, because the maps are then indexed directly.
    std::vector<GameLoader::MsgMap> all(1);
    GameLoader::ParserAllLanguageMsg(all, "xmlData/a");
    ASSERT_EQ(all.size(), 4u);
    // A missing translation becomes an empty text here and is no error, unlike in ParserMsg. These
    // three maps therefore hold the same three keys.
    EXPECT_EQ(all[1], (GameLoader::MsgMap{{"gold", "Gold"}, {"onlyEn", "Only"}, {"noEn", ""}}));
    EXPECT_EQ(all[2], (GameLoader::MsgMap{{"gold", "金幣"}, {"onlyEn", ""}, {"noEn", ""}}));
    EXPECT_EQ(all[3], (GameLoader::MsgMap{{"gold", "金币"}, {"onlyEn", ""}, {"noEn", "无"}}));
    EXPECT_EQ(cap.count(Level::error), 0);
}

TEST_F(Parsers, MissingAndUnreadableAssetsChangeNothing) {
    // The text breaks off inside a tag, so it cannot be parsed. No map description file is written
    // at all, which gives the second kind of failure.
    write("xmlData/cinema_en.xml", "<Cinemas><Cinema id=\"1\"");
    // Entry 7 is there beforehand so that a parser that clears its map before it has read the
    // asset would be caught.
    std::map<int32_t, CinemaData> cinemas{{7, CinemaData{}}};
    std::map<int32_t, MapDes> maps{{7, MapDes{}}};
    GameLoader::ParserCinema(cinemas);
    GameLoader::ParserMapMsg(maps);
    EXPECT_EQ(cinemas.size(), 1u);
    EXPECT_EQ(maps.size(), 1u);
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "not readable as XML"}));
    // A missing XML asset is only a warning, while one that exists but cannot be parsed is an
    // error.
    EXPECT_TRUE(cap.has(Level::warning, {"xmlData/mapdes"}));
}

TEST_F(Parsers, WorkbenchDataIsReadWholeOrNotAtAll) {
    // One complete upgrade level. The faulty inputs further down are made from it by changing a
    // single piece, so each can fail for one reason only.
    const std::string level =
        R"({"m_NameKey": "key_mechanicalStation_0", "m_DescribKey": "mechanicsIsReadyDes", "m_materiaIdx": [9, 0],
            "m_materiaNum": [10, 5], "m_Image": "ui/workbench/mechanics_0", "m_uiIcon": "ui/workbench/mechanics_icon_0",
            "m_needCompleteTask": [3]})";
    write("Bench.json", R"({"m_benches": [{"m_workBench": 0, "m_upgradeData": [)" + level + "]}]}");
    ControlBenchData data;
    GameLoader::loadControlBenchData(data, "Bench");
    ASSERT_EQ(data.m_benches.size(), 1u);
    // The number 0 is both the bench type and the bench's position in the list, and the loader
    // insists that the two agree.
    EXPECT_EQ(data.m_benches[0].m_workBench, ControlBench_type_mechanics);
    ASSERT_EQ(data.m_benches[0].m_upgradeData.size(), 1u);
    const WorkBenchUpgrade& u = data.m_benches[0].m_upgradeData[0];
    // The file holds key names as text, and loading turns them into TextKey values. A name that
    // matches none is refused in the first case below.
    EXPECT_EQ(u.m_NameKey, TextKey::key_mechanicalStation_0);
    EXPECT_EQ(u.m_DescribKey, TextKey::mechanicsIsReadyDes);
    // Costs and counts pair up by position: 10 of material 9 and 5 of material 0. The two lists
    // must be equally long.
    EXPECT_EQ(u.m_materiaIdx, (std::vector<int32_t>{9, 0}));
    EXPECT_EQ(u.m_materiaNum, (std::vector<int32_t>{10, 5}));
    EXPECT_EQ(u.m_Image, "ui/workbench/mechanics_0");
    EXPECT_EQ(u.m_uiIcon, "ui/workbench/mechanics_icon_0");
    EXPECT_EQ(u.m_needCompleteTask, std::vector<int32_t>{3});
    EXPECT_EQ(cap.count(Level::error), 0);

    struct Case {
        std::string json;
        std::vector<std::string_view> problem;
    };
    // Puts the untouched level first and the changed copy second, so the error has to name level
    // 1. Only the first match is replaced, and the searched text must occur in the level.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string l = level;
        l.replace(l.find(from), from.size(), to);
        return R"({"m_benches": [{"m_workBench": 0, "m_upgradeData": [)" + level + "," + l + "]}]}";
    };
    for (const Case& c : {
             Case{replaced("key_mechanicalStation_0", "key_nothing"),
                  {"bench 0, level 1", "\"m_NameKey\" is no message key"}},
             Case{replaced("[10, 5]", "[10]"), {"bench 0, level 1", "2 costs have 1 counts"}},
             Case{replaced("\"m_Image\"", "\"image\""), {"bench 0, level 1", "no \"m_Image\""}},
             Case{replaced("[9, 0]", "[9, \"0\"]"), {"bench 0, level 1", "\"m_materiaIdx\" is not an integer"}},
             Case{R"({"m_benches": [{"m_workBench": 2, "m_upgradeData": []}]})", {"bench 0", "not its position"}},
             Case{R"({"m_benches": [)", {"not a JSON object"}},
         }) {
        cap.clear();
        write("Bench.json", c.json);
        // Every round writes the same asset name again. Releasing unused resources in between lets
        // the loader read the new text and not one kept from the round before.
        eng.resources().releaseUnused();
        GameLoader::loadControlBenchData(data, "Bench");
        EXPECT_EQ(data.m_benches.at(0).m_upgradeData.size(), 1u) << c.json;  // the data read before stays
        // Every error must name the asset as well as the problem listed for the case.
        std::vector<std::string_view> fragments{"Bench"};
        fragments.insert(fragments.end(), c.problem.begin(), c.problem.end());
        EXPECT_TRUE(testing_support::hasError(cap, fragments)) << c.json;
    }
}

// --- the task table file ---------------------------------------------------------------------------

class TaskFile : public testing_support::TempContentTest {
protected:
    // The loader looks for data/td.dt under this path, and the trailing slash lets it append the
    // name directly. The base class is built first, so root is already set here.
    TaskFile() { Global::StreamingAssetsPath = root.generic_string() + "/"; }
    // The path is global and would otherwise still point at this test's temporary folder when
    // later tests run.
    ~TaskFile() override { Global::StreamingAssetsPath.clear(); }
};

TEST_F(TaskFile, ReadsTheFileAndAMissingOrDamagedOneLeavesAnEmptyTable) {
    TaskTable::Table table;
    table[3].m_Id = 3;
    table[3].m_name = "Three";
    auto bytes = TaskTable::encode(table);
    ASSERT_TRUE(bytes);
    // Entry 9 is there to be removed: a missing task table empties the map, whereas the XML
    // parsers above leave theirs alone.
    std::map<int32_t, TaskData> loaded{{9, TaskData{}}};
    GameLoader::loadTaskData(loaded);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(cap.has(Level::error, {"data/td.dt", "no task table"}));

    // The folder and file are made only now, so the load above really met a missing file.
    std::filesystem::create_directories(root / "data");
    ASSERT_TRUE(engine::files::writeBytes(root / "data/td.dt", *bytes));
    GameLoader::loadTaskData(loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.at(3).m_name, "Three");

    // The cuts give an empty file, a few bytes, half the file and all but the last byte. Even one
    // missing byte must make the whole table be refused.
    for (size_t cut : {size_t{0}, size_t{5}, bytes->size() / 2, bytes->size() - 1}) {
        // Clears the log so that each cut has to raise its own error.
        cap.clear();
        std::vector<uint8_t> damaged(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_TRUE(engine::files::writeBytes(root / "data/td.dt", damaged));
        // In the first round the map still holds task 3 from the good file, so an empty result
        // shows that a damaged file removes what was loaded before.
        GameLoader::loadTaskData(loaded);
        EXPECT_TRUE(loaded.empty()) << cut;
        EXPECT_TRUE(cap.has(Level::error, {"data/td.dt"})) << cut;
    }
}

}  // namespace
