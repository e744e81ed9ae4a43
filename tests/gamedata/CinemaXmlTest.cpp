// The cinema document's writer against its reader: every cinema of the game's content survives a read
// and a write in both languages, the encodings of the format, and what the writer refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "data/CinemaXml.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "gamedata/LoaderFixture.h"

using namespace kro::Common;
using engine::log::Level;

namespace {

// Where two documents first differ (element names, attribute names in order, values, children); empty
// when they are the same document. Layout (indentation, line breaks) does not count.
std::string differenceOf(pugi::xml_node a, pugi::xml_node b, const std::string& at) {
    // The first call compares the two document nodes, for which pugixml gives an empty name, not a
    // null pointer, so building a string from it is valid.
    if (std::string(a.name()) != b.name()) return at + ": <" + a.name() + "> against <" + b.name() + ">";
    // Both lists are walked in step, which makes the order count: the same attributes in another
    // order are reported as a difference.
    pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute())
        if (std::string(x.name()) != y.name() || std::string(x.value()) != y.value())
            return at + ": " + x.name() + "=\"" + x.value() + "\" against " + y.name() + "=\"" + y.value() + "\"";
    // The loop ends with the shorter list, so one attribute left over means unequal numbers. With
    // nine against seven, the message names the eighth.
    if (x || y) return at + ": the attributes differ in number (" + (x ? x.name() : y.name()) + ")";
    pugi::xml_node c = a.first_child(), d = b.first_child();
    // The path grows on the way down and the index counts all siblings, whatever their name. With
    // the declaration at 0, the first cinema is at "/Cinemas[1]/Cinema[0]". The first difference
    // found ends the search.
    for (int i = 0; c && d; c = c.next_sibling(), d = d.next_sibling(), ++i)
        if (auto diff = differenceOf(c, d, at + "/" + c.name() + "[" + std::to_string(i) + "]"); !diff.empty())
            return diff;
    if (c || d) return at + ": the children differ in number";
    return {};
}

// Parses both texts and compares them from the document node down. pugixml drops the XML
// declaration by default; parse_declaration keeps it as a node, so another encoding or standalone
// value counts as a difference. A text that does not parse gives a message, since an empty result
// would mean the documents are the same.
std::string differenceOf(const std::string& a, const std::string& b) {
    pugi::xml_document x, y;
    if (!x.load_string(a.c_str(), pugi::parse_default | pugi::parse_declaration) ||
        !y.load_string(b.c_str(), pugi::parse_default | pugi::parse_declaration))
        return "a document does not parse";
    return differenceOf(x, y, "");
}

// Gives the written document, or fails the running test with the writer's own problem and gives an
// empty text. It uses EXPECT because a fatal ASSERT returns without a value, which does not
// compile in a function that returns a string.
std::string written(const std::vector<CinemaData>& cinemas) {
    std::string problem;
    auto text = CinemaXml::write(cinemas, problem);
    EXPECT_TRUE(text) << problem;
    return text.value_or("");
}

// The attributes of the element of that name (the first, or the `which`-th), in order, as name=value.
std::vector<std::string> attributesOf(const std::string& doc, const char* element, size_t which = 0) {
    pugi::xml_document d;
    d.load_string(doc.c_str());
    // The leading "//" finds the element at any depth, so `which` counts through the whole
    // document, across frames and cinemas.
    const pugi::xpath_node_set found = d.select_nodes((std::string("//") + element).c_str());
    std::vector<std::string> out;
    // An index past the last match gives an empty list, so the caller's comparison fails and
    // prints what it expected.
    if (which < found.size())
        for (pugi::xml_attribute a : found[which].node().attributes())
            out.push_back(std::string(a.name()) + "=" + a.value());
    return out;
}

TEST(CinemaDocument, EveryCinemaOfTheContentReadsAndWritesBackAsTheSameDocument) {
    for (const char* file : {"xmlData/cinema.xml", "xmlData/cinema_en.xml"}) {
        SCOPED_TRACE(file);
        const auto original = engine::files::readText(engine::App::assetPath() / file);
        ASSERT_TRUE(original);
        std::vector<CinemaData> cinemas;
        // The capture has to stand before the read, or errors logged by the read would not be
        // counted.
        engine::log::Capture cap;
        ASSERT_TRUE(CinemaXml::read(*original, file, cinemas));
        EXPECT_EQ(cap.count(Level::error), 0);
        ASSERT_FALSE(cinemas.empty());
        const std::string text = written(cinemas);
        EXPECT_EQ(differenceOf(*original, text), "");
        // And the cinemas written read back as themselves.
        std::vector<CinemaData> again;
        ASSERT_TRUE(CinemaXml::read(text, file, again));
        // This compares the plain texts, layout included, which is stricter than the comparison
        // with the content file: both texts come from the same writer, so they must match to the
        // last character.
        EXPECT_EQ(written(again), text);
    }
}

// Sets up one cinema with a spoken line, a choice and a message without lines, checks the written
// attributes one by one, then reads the document back to see what survives and what is dropped on
// the way.
TEST(CinemaDocument, TheWriterEncodesLinesTargetsAndGatesAsTheReaderTakesThem) {
    CinemaData c;
    c.m_Idx = 9;
    for (int32_t i = 0; i < 3; ++i) c.addFrames(i);
    c.m_startFrame = 1;
    c.m_talkPeopleNum = 2;
    c.m_compeletTarkIdx = -1;
    c.m_receiveTaskIdx = 12;
    CinemaFrame& f = c.m_frames[0];
    // addFrames already gave the frame message 0, so these two become messages 1 and 2. All frames
    // and messages are added before `spoken` and `choice` are bound, because growing a list later
    // could leave those references dangling.
    f.addMsg(1);
    f.addMsg(2);  // no lines at all
    f.m_Goodreputation = -3;
    f.m_Badreputation = 4;
    f.m_removeItemIdx = 8;
    f.m_removeItemNum = -2;
    f.m_eventId = 0;
    f.m_des = "a note";
    TalkMsg& spoken = f.m_talks[0];
    spoken.m_name = "zhujue";
    spoken.m_icon = "ui/portrait/zhujue";
    // The ampersand, quotes and angle brackets must be escaped in the file. Both the attribute
    // check and the read below see them unescaped again.
    spoken.m_content = {"Hello & \"welcome\" <friend>"};
    spoken.m_toFrameIdx = {2};
    // A gate belongs to a choice, and this message has a single line. The 5 is therefore not
    // written: "needreputation" comes out empty and reads back as an empty list.
    spoken.m_requestGoodReputation = {5};
    spoken.m_compeletTaskIdx = 7;
    TalkMsg& choice = f.m_talks[1];
    choice.m_name = "Hank";
    choice.m_content = {"A", "B", "C"};
    // Three lines but only two targets, and no list of bad reputation at all. The writer fills
    // both up to three entries, giving "1,2,0" and "0,0,0".
    choice.m_toFrameIdx = {1, 2};
    choice.m_requestGoodReputation = {0, 3, 0};

    const std::string doc = written({c});
    // A backward search from position 0 can match only at the very start, so nothing may come
    // before the declaration.
    EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", 0), 0u) << doc;
    EXPECT_EQ(attributesOf(doc, "Cinema"), (std::vector<std::string>{"id=9", "startFrame=1", "peopleNum=2",
                                                                     "compeletTaskIdx=-1", "receiveTaskIdx=12"}));
    EXPECT_EQ(attributesOf(doc, "CinemaFrames"),
              (std::vector<std::string>{"id=0", "addreputation=-3", "addBadreputation=4", "removeItemIdx=8",
                                        "removeItemNum=-2", "startFrameEvent=0", "description=a note"}));
    // A spoken line: its one target and no gates; the tasks it completes and hands out are kept.
    EXPECT_EQ(attributesOf(doc, "TalkMsg", 0),
              (std::vector<std::string>{"id=0", "name=zhujue", "icon=ui/portrait/zhujue",
                                        "content=Hello & \"welcome\" <friend>", "selectedframes=2", "needreputation=",
                                        "needBadreputation=", "compeletTaskIdx=7", "receiveTaskIdx=-1"}));
    // A choice: one entry of every list per line, 0 where a list is short.
    EXPECT_EQ(attributesOf(doc, "TalkMsg", 1),
              (std::vector<std::string>{"id=1", "name=Hank", "icon=", "content=A|B|C", "selectedframes=1,2,0",
                                        "needreputation=0,3,0", "needBadreputation=0,0,0"}));
    // With no lines there is no entry to write, so even the target frame 0 that a new message
    // starts with is left out. Neither task is set here or in the choice, and the task attributes
    // are absent; the spoken line, with one task set to 7, writes both, the other as -1.
    EXPECT_EQ(attributesOf(doc, "TalkMsg", 2),
              (std::vector<std::string>{
                  "id=2", "name=", "icon=", "content=", "selectedframes=", "needreputation=", "needBadreputation="}));

    std::vector<CinemaData> back;
    ASSERT_TRUE(CinemaXml::read(doc, "test", back));
    ASSERT_EQ(back.size(), 1u);
    const CinemaFrame& g = back[0].m_frames[0];
    EXPECT_EQ(g.m_Goodreputation, -3);
    EXPECT_EQ(g.m_des, "a note");
    EXPECT_EQ(g.m_talks[0].m_content, spoken.m_content);
    EXPECT_EQ(g.m_talks[0].m_toFrameIdx, IntList{2});
    EXPECT_TRUE(g.m_talks[0].m_requestGoodReputation.empty());
    EXPECT_EQ(g.m_talks[0].m_compeletTaskIdx, 7);
    EXPECT_EQ(g.m_talks[1].m_toFrameIdx, (IntList{1, 2, 0}));  // choice C leads to frame 0
    // The choice was written without task attributes, and the reader takes their absence as -1, no
    // task.
    EXPECT_EQ(g.m_talks[1].m_compeletTaskIdx, -1);
    EXPECT_EQ(g.m_talks[2].m_content, std::vector<std::string>{""});  // no lines read back as one empty line
}

TEST(CinemaDocument, TheWriterRefusesWhatWouldNotReadBack) {
    CinemaData c;
    c.m_Idx = 3;
    c.addFrames(0);
    // Lines are joined with "|" in the file, so this one line would read back as two, "Yes" and
    // "No".
    c.m_frames[0].m_talks[0].m_content = {"Yes|No"};
    std::string problem;
    EXPECT_FALSE(CinemaXml::write({c}, problem));
    EXPECT_NE(problem.find("cinema 3, frame 0, message 0, line 0"), std::string::npos) << problem;
    // With the line mended, the repeated id is the only thing left for the writer to refuse.
    c.m_frames[0].m_talks[0].m_content = {"Yes"};
    CinemaData twin = c;
    EXPECT_FALSE(CinemaXml::write({c, twin}, problem));
    EXPECT_NE(problem.find("id 3"), std::string::npos) << problem;
}

// Spoils a good document of two cinemas in one way per case and reads it into a list that already
// holds cinema 77. A failed read must leave that list untouched, and the good document at the end
// replaces it.
TEST(CinemaDocument, AnEditorReadsAWholeDocumentOrNothing) {
    const std::string good = written([] {
        std::vector<CinemaData> v(2);
        for (int i = 0; i < 2; ++i) {
            // The ids become 0 and 5. The repeated id case depends on this, as it turns the only
            // id="5" in the text into id="0".
            v[static_cast<size_t>(i)].m_Idx = i * 5;
            v[static_cast<size_t>(i)].addFrames(0);
        }
        return v;
    }());
    std::vector<CinemaData> out(1);
    out[0].m_Idx = 77;
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    std::string missing = good;
    // The 14 characters are the leading blank, the name, the equals sign and the quoted 0, cut
    // from the first cinema only. The search has to succeed: replacing at npos throws.
    missing.replace(missing.find(" peopleNum=\"0\""), 14, "");
    std::string repeated = good;
    repeated.replace(repeated.find("id=\"5\""), 6, "id=\"0\"");
    for (const Case& k :
         {Case{"not xml", "<Cinemas><Cinema", "not readable as XML"},
          Case{"no root", "<Other/>", "no \"Cinemas\" root"}, Case{"missing attribute", missing, "\"peopleNum\""},
          Case{"repeated id", repeated, "repeats a cinema id"}}) {
        engine::log::Capture cap;
        EXPECT_FALSE(CinemaXml::read(k.text, "xmlData/cinema_en", out)) << k.name;
        EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", k.error})) << k.name;
        ASSERT_EQ(out.size(), 1u) << k.name;
        EXPECT_EQ(out[0].m_Idx, 77) << k.name << ": left as it was";
    }
    ASSERT_TRUE(CinemaXml::read(good, "x", out));
    // Two and not three: cinema 77 is gone, so a good read replaces the list and does not append
    // to it.
    EXPECT_EQ(out.size(), 2u);
}

// Each case spoils one thing in a fresh cinema 4 with frames 0 and 1, then looks for the place and
// the value in the problem text.
TEST(CinemaDocument, ACinemaThatCannotBePlayedIsNamedWithWhereItGoesWrong) {
    auto make = [] {
        CinemaData c;
        c.m_Idx = 4;
        c.addFrames(0);
        c.addFrames(1);
        return c;
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(CinemaData&);
        const char* problem;
    };
    for (const Case& k : {
             Case{"no frame", [](CinemaData& c) { c.m_frames.clear(); }, "cinema 4 has no frame"},
             Case{"start frame past the end", [](CinemaData& c) { c.m_startFrame = 2; }, "starts at frame 2"},
             Case{"negative start frame", [](CinemaData& c) { c.m_startFrame = -1; }, "starts at frame -1"},
             Case{"negative jump", [](CinemaData& c) { c.m_frames[1].m_talks[0].m_toFrameIdx = {-1}; },
                  "frame 1, message 0, line 0 leads to frame -1"},
             Case{"choice past the end",
                  [](CinemaData& c) {
                      c.m_frames[0].m_talks[0].m_content = {"a", "b"};
                      c.m_frames[0].m_talks[0].m_toFrameIdx = {1, 2};
                  },
                  "line 1 leads to frame 2"},
             Case{"separator", [](CinemaData& c) { c.m_frames[0].m_talks[0].m_content = {"a|b"}; }, "holds \"|\""},
         }) {
        CinemaData c = make();
        // Checked before the change as well, so the problem found afterwards can come only from
        // the change.
        EXPECT_EQ(CinemaXml::problemOf(c), "") << k.name;
        k.spoil(c);
        EXPECT_NE(CinemaXml::problemOf(c).find(k.problem), std::string::npos)
            << k.name << ": " << CinemaXml::problemOf(c);
    }
}

class CinemaSave : public testing_support::TempContentTest {};

// Tries a save the writer refuses, one the file system refuses and one that works. After the first
// two, what stood at the target must still be there.
TEST_F(CinemaSave, AFailedSaveSaysSoAndKeepsTheOldFile) {
    CinemaData c;
    c.m_Idx = 1;
    c.addFrames(0);
    const auto file = root / "xmlData" / "cinema_en.xml";
    write("xmlData/cinema_en.xml", "the old file");
    std::string problem;
    CinemaData broken = c;
    broken.m_startFrame = 5;
    EXPECT_FALSE(CinemaXml::save(file, {broken}, problem));
    EXPECT_NE(problem.find("starts at frame 5"), std::string::npos);
    EXPECT_EQ(engine::files::readText(file), "the old file");

    // A file that cannot be replaced (a folder stands in its place).
    const auto folder = root / "xmlData" / "cinema.xml";
    // The inner folder keeps the target from being empty, and finding it again afterwards shows
    // that nothing was cleared away to make room.
    std::filesystem::create_directories(folder / "inside");
    EXPECT_FALSE(CinemaXml::save(folder, {c}, problem));
    EXPECT_NE(problem.find("could not be written"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    // The two entries are the old cinema_en.xml and the folder named cinema.xml.
    EXPECT_EQ(engine::files::list(root / "xmlData").size(), 2u) << "no temporary file is left behind";

    ASSERT_TRUE(CinemaXml::save(file, {c}, problem)) << problem;
    std::vector<CinemaData> back;
    ASSERT_TRUE(CinemaXml::read(*engine::files::readText(file), "x", back));
    EXPECT_EQ(back.size(), 1u);
    // The game's own loader reads what the editor wrote.
    std::map<int32_t, CinemaData> game;
    // The loader goes by the game's language, so English has to be set for it to read the
    // cinema_en.xml saved above.
    kro::Global::m_curLanguage = kro::res_Location_en;
    GameLoader::ParserCinema(game);
    EXPECT_TRUE(game.contains(1));
}

}  // namespace
