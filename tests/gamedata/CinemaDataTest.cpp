#include <gtest/gtest.h>

#include <vector>

#include "data/CinemaData.h"
#include "engine/core/Log.h"

using kro::Common::CinemaData;
using kro::Common::CinemaFrame;
using kro::Common::IntList;
using kro::Common::TalkMsg;

namespace {

// A cinema of n frames, frame i holding one message that leads to frame (i + 1) % n.
CinemaData chain(int n) {
    CinemaData c;
    for (int i = 0; i < n; ++i) {
        c.addFrames(i);
        c.m_frames[static_cast<size_t>(i)].m_Goodreputation = 10 + i;  // marks which frame is which
    }
    for (int i = 0; i < n; ++i) c.m_frames[static_cast<size_t>(i)].m_talks[0].m_toFrameIdx = {(i + 1) % n};
    return c;
}

std::vector<int> ids(const CinemaData& c) {
    std::vector<int> out;
    for (auto& f : c.m_frames) out.push_back(f.m_Id);
    return out;
}

TEST(CinemaRecords, AppendingAFrameGivesItOneEmptyMessageToFrameZero) {
    CinemaData c = chain(2);
    ASSERT_TRUE(c.addFrames(2));
    EXPECT_EQ(ids(c), (std::vector<int>{0, 1, 2}));
    // Until the writer sets it up, the new frame takes and gives no item and starts no event.
    EXPECT_EQ(c.m_frames[2].m_removeItemIdx, -1);
    EXPECT_EQ(c.m_frames[2].m_getItemIdx, -1);
    EXPECT_EQ(c.m_frames[2].m_eventId, -1);
    ASSERT_EQ(c.m_frames[2].m_talks.size(), 1u);
    EXPECT_EQ(c.m_frames[2].m_talks[0].m_toFrameIdx, IntList{0});
    EXPECT_TRUE(c.m_frames[2].m_talks[0].m_content.empty());
    EXPECT_EQ(c.m_frames[2].m_talks[0].m_compeletTaskIdx, -1);
    EXPECT_EQ(c.m_frames[2].m_talks[0].receiveTaskIdx, -1);
    EXPECT_EQ(c.m_frames[1].m_talks[0].m_toFrameIdx, IntList{0});
}

TEST(CinemaRecords, InsertingAFrameKeepsEveryJumpOnItsFrame) {
    CinemaData c = chain(3);
    c.m_startFrame = 0;
    ASSERT_TRUE(c.addFrames(0));
    EXPECT_EQ(ids(c), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(c.m_frames[c.m_startFrame].m_Goodreputation, 10);
    // old frame 2 (now 3) led to old frame 0 (now 1)
    EXPECT_EQ(c.m_frames[3].m_talks[0].m_toFrameIdx, IntList{1});
    EXPECT_EQ(c.m_frames[1].m_talks[0].m_toFrameIdx, IntList{2});
    EXPECT_EQ(c.m_frames[0].m_talks[0].m_toFrameIdx, IntList{0});  // the new frame's own
}

TEST(CinemaRecords, RemovingAFrameRenumbersAndMovesTheJumps) {
    CinemaData c = chain(3);
    c.m_startFrame = 2;
    ASSERT_TRUE(c.removeFrames(1));
    EXPECT_EQ(ids(c), (std::vector<int>{0, 1}));
    EXPECT_EQ(c.m_frames[c.m_startFrame].m_Goodreputation, 12);
    EXPECT_EQ(c.m_frames[1].m_talks[0].m_toFrameIdx, IntList{0});
    // the jump to the removed frame goes to the frame that took its place
    EXPECT_EQ(c.m_frames[0].m_talks[0].m_toFrameIdx, IntList{1});

    ASSERT_TRUE(c.removeFrames(1));  // the last one: jumps to it stay inside the list
    EXPECT_EQ(c.m_startFrame, 0);
    EXPECT_EQ(c.m_frames[0].m_talks[0].m_toFrameIdx, IntList{0});
}

TEST(CinemaRecords, PositionsOutsideTheListsAndForeignFramesChangeNothing) {
    engine::log::Capture cap;
    CinemaData c = chain(3);
    CinemaData other = chain(1);
    EXPECT_FALSE(c.removeFrames(other.m_frames[0]));
    EXPECT_FALSE(c.addFrames(5));
    EXPECT_FALSE(c.addFrames(-1));
    EXPECT_FALSE(c.removeFrames(3));
    EXPECT_FALSE(c.m_frames[0].addMsg(2));
    EXPECT_FALSE(c.m_frames[0].removeMsg(1));
    EXPECT_EQ(ids(c), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"no frame position 5"}));

    EXPECT_TRUE(c.removeFrames(c.m_frames[1]));
    EXPECT_EQ(c.m_frames[1].m_Goodreputation, 12);
}

TEST(CinemaRecords, MessagesAreRenumberedToTheirPositions) {
    CinemaFrame f;
    f.addMsg(0);
    f.addMsg(1);
    f.m_talks[1].m_name = "zhujue";
    f.addMsg(0);
    EXPECT_EQ(f.m_talks[2].m_name, "zhujue");
    EXPECT_EQ(f.m_talks[2].m_id, 2);
    f.removeMsg(0);
    EXPECT_EQ(f.m_talks[1].m_id, 1);
    EXPECT_EQ(f.m_talks[1].m_name, "zhujue");
}

}  // namespace
