// The speech bubble on its real template: wrapping by glyph widths (a floor of 15 a character, 1.8 times
// wider lines outside Chinese, the tallest glyph added per line), the half-second reveal in game time,
// its show time, and staying upright above a turning parent.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"
#include "support/PlayLayer.h"
#include "world/TalkOverHead.h"
#include "world/WorldTest.h"

namespace {

// Shows bubbles from the real template over a plain speaker object and reads back their text, size
// and position. say() passes the wrapping width and the text, and the bubble is measured in the
// frame that follows, so the tests step one before they read the layout. Heights are checked in
// world units, at 100 font pixels to the unit. Time runs on the game clock, which one test stops
// to hold the reveal.
class TalkOverHeadTest : public testing_support::WorldTest {
protected:
    engine::GameObject* speaker = nullptr;

    TalkOverHeadTest() { speaker = eng.createObject("speaker"); }
    TalkOverHead* say(const std::string& text, float seconds = 3, bool destroy = true, float maxWidth = 250) {
        auto* bubble = eng.instantiate("Prefabs/talkOverHead", speaker)->getComponent<TalkOverHead>();
        // The width is set before showText, so it is in place when the text is measured.
        bubble->m_maxWith = maxWidth;
        bubble->showText(text, seconds, destroy);
        return bubble;
    }
    // The height in font pixels of '.', the narrow character the cases are made of.
    float dotHeight(TalkOverHead* bubble) const {
        engine::GlyphMetrics g;
        bubble->m_textMesh->glyphMetrics(U'.', g);
        return static_cast<float>(g.height());
    }
};

TEST_F(TalkOverHeadTest, AnEmptyMessageIsAnEmptyBubbleOfTheSmallestHeight) {
    TalkOverHead* bubble = say("");
    frames(1);
    EXPECT_EQ(bubble->m_showText, "");
    // 46 pixels make 0.46 units, the base height with no line added.
    EXPECT_FLOAT_EQ(bubble->getSize().y, 0.46f);
}

struct WrapCase {
    const char* name;
    kro::res_Location language;
    int dots;  // characters narrower than the floor: each counts 15
    float maxWidth;
    int firstLine;  // characters before the break; the whole message when it fits
};

class BubbleWrap : public TalkOverHeadTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BubbleWrap, ALineHoldsWhatFitsAndTheNextCharacterStartsAnother) {
    const auto& c = GetParam();
    // The language is global and decides the line width, so it is set before the bubble exists.
    kro::Global::m_curLanguage = c.language;
    TalkOverHead* bubble = say(std::string(static_cast<size_t>(c.dots), '.'), 3, true, c.maxWidth);
    frames(1);
    const bool wraps = c.firstLine < c.dots;
    const std::string expected = wraps ? std::string(static_cast<size_t>(c.firstLine), '.') + "\n" +
                                             std::string(static_cast<size_t>(c.dots - c.firstLine), '.')
                                       : std::string(static_cast<size_t>(c.dots), '.');
    EXPECT_EQ(bubble->m_showText, expected);
    // One break adds the height of one dot to the 46 pixels, since the dot is the tallest glyph in
    // a message made of dots alone.
    EXPECT_FLOAT_EQ(bubble->getSize().y, (46 + (wraps ? dotHeight(bubble) : 0)) / 100);
}

// In Chinese 150 / 15 holds 10 characters and 250 / 15 holds 16, so the 17th starts a new line. In
// English the width grows to 250 x 1.8 = 450, which holds 30, so 17 fit and the 31st breaks. A
// line that is exactly full does not wrap.
INSTANTIATE_TEST_SUITE_P(Widths, BubbleWrap,
                         ::testing::Values(WrapCase{"ChineseExactlyFull", kro::res_Location_ch, 10, 150, 10},
                                           WrapCase{"ChineseOneOver", kro::res_Location_ch, 11, 150, 10},
                                           WrapCase{"ChineseDefaultWidth", kro::res_Location_ch, 17, 250, 16},
                                           WrapCase{"EnglishOneAndAHalfTimesWider", kro::res_Location_en, 17, 250, 17},
                                           WrapCase{"EnglishBreaksAfter450", kro::res_Location_en, 31, 250, 30}),
                         testing_support::caseName);

TEST_F(TalkOverHeadTest, TheTextIsRevealedOverHalfASecondOfGameTime) {
    TalkOverHead* bubble = say("abcdefghij");
    frames(1);
    seconds(0.25f);
    const size_t half = bubble->m_textMesh->text().size();
    // Half of the half second should show 5 of the 10 letters; one more or less allows for where
    // the frames fall.
    EXPECT_GE(half, 4u);
    EXPECT_LE(half, 6u);
    engine::Time::setTimeScale(0);
    frames(30);
    EXPECT_EQ(bubble->m_textMesh->text().size(), half) << "a stopped clock stops the reveal";
    engine::Time::setTimeScale(1);
    seconds(0.3f);
    EXPECT_EQ(bubble->m_textMesh->text(), "abcdefghij");
    EXPECT_TRUE(bubble->m_textTweenerCmpt);
}

TEST_F(TalkOverHeadTest, AfterItsTimeABubbleGoesOrHides) {
    // The two bubbles differ in the destroy flag alone: after 3 s the first is destroyed, while
    // the second is hidden and can be used again.
    engine::Ref<TalkOverHead> gone(say("bye", 3, true));
    engine::Ref<TalkOverHead> hidden(say("later", 3, false));
    seconds(2.9f);
    EXPECT_TRUE(gone);
    seconds(0.2f);
    EXPECT_FALSE(gone);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    // The flag is turned off by hand so that its return to true can be traced to the showText call
    // below.
    control->floating().setMayShowHeadTip(false);
    hidden->gameObject().setActive(true);
    hidden->showText("again, and longer", 3, false);
    EXPECT_TRUE(control->floating().mayShowHeadTip()) << "any bubble lets the player's bubbles show again";
    frames(1);
    // This is longer than the half-second reveal, so the whole text has to be out, with nothing
    // left of the earlier message.
    seconds(0.6f);
    EXPECT_EQ(hidden->m_textMesh->text(), "again, and longer") << "shown again, it is measured and revealed anew";
}

TEST_F(TalkOverHeadTest, ItStaysUprightAtItsOffsetWhateverItsParentDoes) {
    TalkOverHead* bubble = say("hello");
    frames(1);
    const engine::Vec3 offset = bubble->m_localpos;
    // The bubble's centre sits half its height plus 0.3 above the speaker, so its lower edge keeps
    // the same gap however many lines it has.
    EXPECT_NEAR(offset.y, bubble->getSize().y / 2 + 0.3f, 1e-5f);
    speaker->transform().setPosition({2, 1, 0});
    speaker->transform().setRotation(120);
    // The speaker is moved, turned and mirrored at once. The bubble must take over the move alone:
    // its offset is added unturned, giving y = 1 + offset.y.
    speaker->transform().setLocalScale({-1, 1, 1});
    frames(1);
    EXPECT_NEAR(bubble->transform().rotation(), 0, 1e-3f);
    const engine::Vec3 at = bubble->transform().position();
    EXPECT_NEAR(at.x, 2 + offset.x, 1e-4f);
    EXPECT_NEAR(at.y, 1 + offset.y, 1e-4f);
    EXPECT_GT(bubble->transform().lossyScale().x, 0) << "a mirrored parent does not mirror the text";
}

}  // namespace
