/*
 * Checks skeletal animation from its data down to its draw list, without looking at pixels. The
 * fixture loads the boar's data and gives it to a WorldSkeleton. The tests then either step
 * frames, so that the animation state poses the bones, or change the skeleton by hand, and read
 * back bone positions, slot attachments or the quads that draw() writes. The parameterised test at
 * the end feeds malformed JSON to the parser and expects a null result and a logged error.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Checks each axis on its own, so a failure tells whether x or y is off.
void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// The boar: body at (0, 0.5) of the root; head at (0.6, 0.1) of the body; muzzle 0.35 along the head.
class Skeletons : public testing_support::EngineTest {
protected:
    Resources assets{App::assetPath()};
    std::shared_ptr<const SkeletonData> data;
    WorldSkeleton* boar = nullptr;

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use data and
    // boar without checking them for null.
    void SetUp() override {
        data = SkeletonData::load(assets, "anim/boar");
        ASSERT_NE(data, nullptr);
        boar = eng.createObject("boar")->addComponent<WorldSkeleton>();
        boar->setSkeletonData(data);
    }
    // The name has to be one of the boar's bones, because the result of findBone is dereferenced
    // as it comes. The reference points at the skeleton's bone, not at a copy.
    const Skeleton::Bone& bone(const char* name) { return *boar->skeleton().findBone(name); }
};

TEST_F(Skeletons, DataIsCachedAndSharedByPath) {
    // Comparing shared pointers compares addresses: the second load must return the very same
    // object, not just equal data.
    EXPECT_EQ(SkeletonData::load(assets, "anim/boar"), data);
    EXPECT_EQ(data->bones().size(), 6u);
    EXPECT_EQ(data->skins(), (std::vector<std::string>{"default", "elder"}));
    ASSERT_NE(data->findAnimation("attack"), nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("attack")->duration, 1.0f);
}

TEST_F(Skeletons, BonePositionsFollowTheObjectsTransform) {
    const Skeleton::Bone& muzzle = bone("muzzle");
    // With no bone turned, the offsets simply add up: x is 0 + 0.6 + 0.35 = 0.95 and y is 0.5 +
    // 0.1 = 0.6.
    expectNear(boar->boneWorldPosition(muzzle).xy(), {0.95f, 0.6f});
    EXPECT_NEAR(boar->boneWorldRotation(muzzle), 0, 1e-4f);

    // moved, turned a quarter and doubled
    GameObject& o = boar->gameObject();
    o.transform().setPosition({3, 4, 1});
    o.transform().setRotation(90);
    o.transform().setLocalScale({2, 2, 1});
    // Scale comes first, then the turn, then the move: (0.95, 0.6) doubles to (1.9, 1.2), a
    // quarter turn makes it (-1.2, 1.9), and the position (3, 4) is added.
    expectNear(boar->boneWorldPosition(muzzle).xy(), {3 - 1.2f, 4 + 1.9f});
    EXPECT_NEAR(boar->boneWorldRotation(muzzle), 90, 1e-3f);

    // under a moving parent, and mirrored
    GameObject* holder = eng.createObject("holder");
    o.setParent(holder, false);
    // All three local values are set again, so nothing of the earlier move, turn and doubling is
    // left and the holder alone supplies the offset of 10.
    o.transform().setLocalPosition({0, 0, 0});
    o.transform().setLocalRotation(0);
    o.transform().setLocalScale({-1, 1, 1});
    holder->transform().setPosition({10, 0, 0});
    expectNear(boar->boneWorldPosition(muzzle).xy(), {10 - 0.95f, 0.6f});
    // The mirrored bone points along negative x. That direction can be reported as 180 or -180,
    // hence the absolute value.
    EXPECT_NEAR(std::fabs(boar->boneWorldRotation(muzzle)), 180, 1e-3f);
}

TEST_F(Skeletons, AnimationPosesTheBonesAndTheSetupPoseRestoresThem) {
    boar->state().setAnimation(0, "attack", false);
    seconds(0.5f);
    // at 0.5 s the body is pushed 0.4 forward and the head turned -30
    EXPECT_NEAR(bone("body").position.x, 0.4f, 0.02f);
    EXPECT_NEAR(bone("head").worldRotation, -30, 1.5f);
    Vec2 moved = boar->boneWorldPosition(bone("muzzle")).xy();
    // At rest the muzzle is at x 0.95. With the body 0.4 forward and the head at -30 it comes to
    // about 0.4 + 0.6 + 0.35 * cos 30 = 1.30, so 1.2 tells the two poses apart.
    EXPECT_GT(moved.x, 1.2f);

    // The order matters: the tracks go first so that no animation poses the bones again, the setup
    // pose then restores the local values, and the world transforms are worked out from those. No
    // frame runs in between, so the test has to ask for that last step itself.
    boar->state().clearTracks();
    boar->skeleton().setToSetupPose();
    boar->skeleton().updateWorldTransform();
    expectNear(boar->boneWorldPosition(bone("muzzle")).xy(), {0.95f, 0.6f});
}

TEST_F(Skeletons, AttachmentsSkinsAndColours) {
    Skeleton& sk = boar->skeleton();
    // A negative attachment index means that the slot shows nothing, which is returned as an empty
    // string. Otherwise the index leads into the data's attachment list, and the path found there
    // tells one skin's picture from another's.
    auto shown = [&](const char* slot) {
        int32_t a = sk.findSlot(slot)->attachment;
        return a < 0 ? std::string() : data->attachments()[static_cast<size_t>(a)].path;
    };
    EXPECT_EQ(shown("head"), "boar/head");
    EXPECT_EQ(shown("spark"), "");
    EXPECT_TRUE(sk.setAttachment("spark", "spark"));
    EXPECT_EQ(shown("spark"), "boar/spark");
    // An empty name clears the slot and counts as success, unlike a name that cannot be found.
    EXPECT_TRUE(sk.setAttachment("bag", ""));
    EXPECT_EQ(shown("bag"), "");
    {
        // The capture lives in a block of its own, so the count covers just these two refused
        // calls: an attachment and a slot that do not resolve.
        log::Capture cap;
        EXPECT_FALSE(sk.setAttachment("head", "wing"));
        EXPECT_FALSE(sk.setAttachment("tail", "tail"));
        EXPECT_EQ(cap.count(log::Level::warning), 2);
    }
    EXPECT_TRUE(sk.setSkin("elder"));
    // Resetting the slots after the change of skin looks up their setup attachments again, in the
    // new skin and then in the default one. It also undoes the spark and the bag that were set by
    // hand above.
    sk.setSlotsToSetupPose();
    EXPECT_EQ(shown("head"), "boar/elderHead");
    EXPECT_EQ(shown("body"), "boar/body");  // from the default skin
    EXPECT_EQ(shown("bag"), "bag_1");       // the setup pose shows it again
    EXPECT_EQ(shown("spark"), "");

    // Hiding the backpack: every default-skin region whose path is a bag goes transparent.
    for (size_t i = 0; i < data->attachments().size(); ++i) {
        const auto& a = data->attachments()[i];
        // Skin 0 is "default", the first name in skins(). Calling rfind with position 0 can match
        // only at the start of the path, so it works as a test for the prefix.
        if (a.skin == 0 && a.type == SkeletonData::AttachmentType::Region && a.path.rfind("bag_", 0) == 0) {
            Color c = sk.attachmentColor(static_cast<int32_t>(i));
            c.a = 0;
            sk.setAttachmentColor(static_cast<int32_t>(i), c);
        }
    }
    // The bag's slot still holds its attachment here. An alpha of 0 is enough to keep its quad out
    // of the list.
    SkeletonDrawList list;
    boar->draw(list);
    for (auto& q : list.quads) EXPECT_NE(q.path, "bag_1");
    EXPECT_EQ(list.quads.size(), 4u);  // two legs, body, head

    // skeleton colour and alpha multiply into every quad; the slot's own colour too
    boar->setColor({1, 1, 1, 0.5f});
    // The same list is filled again, and front() has to be a quad of this second call, so draw()
    // must replace the old contents rather than append to them.
    boar->draw(list);
    EXPECT_FLOAT_EQ(list.quads.front().color.a, 0.5f);
    EXPECT_NEAR(list.quads.front().color.r, 200.0f / 255, 1e-4f);  // the back leg's slot is grey
}

TEST_F(Skeletons, AnimationKeysTheSlotsAttachments) {
    boar->state().setAnimation(0, "hurt", false);
    // One frame is enough for the key at the start of the animation to reach the slot. Half a
    // second later the usual head is back, without the test resetting the slot.
    frames(1);
    EXPECT_EQ(data->attachments()[static_cast<size_t>(boar->skeleton().findSlot("head")->attachment)].name, "headHurt");
    seconds(0.5f);
    EXPECT_EQ(data->attachments()[static_cast<size_t>(boar->skeleton().findSlot("head")->attachment)].name, "head");
}

TEST_F(Skeletons, DrawListHasPlaceholdersAndTheCurrentAnimationsName) {
    boar->m_sortingLayer = "Monster";
    // The object's z is what arrives as the list's depth, checked below as -1.
    boar->gameObject().transform().setPosition({2, 3, -1});
    boar->state().setAnimation(0, "walk", true);
    frames(1);
    SkeletonDrawList list;
    boar->draw(list);
    EXPECT_EQ(list.label, "walk");
    EXPECT_EQ(list.sortingLayer, "Monster");
    EXPECT_FALSE(list.ui);
    EXPECT_FLOAT_EQ(list.depth, -1);
    EXPECT_EQ(list.bones.size(), 6u);
    // Two legs, body, head and bag; the spark's slot is empty in the setup pose and yields no
    // quad.
    ASSERT_EQ(list.quads.size(), 5u);
    const auto& body = list.quads[1];  // drawn in slot order: the back leg first
    EXPECT_EQ(body.path, "boar/body");
    // The body bone stands at (2, 3 + 0.5), and its region reaches 0.6 sideways and 0.3 up and
    // down from there. Corner 0 is therefore the lower left at (1.4, 3.2) and corner 2 the upper
    // right at (2.6, 3.8).
    expectNear(body.corners[0], {2 - 0.6f, 3 + 0.5f - 0.3f});
    expectNear(body.corners[2], {2 + 0.6f, 3 + 0.5f + 0.3f});

    auto* ui = eng.createObject("portrait")->addComponent<UISkeleton>();
    ui->setSkeletonData(data);
    // Drawing into the list that the boar has just filled shows that its label and its world flag
    // do not linger. This skeleton plays no animation, so its label is empty.
    ui->draw(list);
    EXPECT_TRUE(list.ui);
    EXPECT_EQ(list.label, "");
}

TEST_F(Skeletons, SkeletonBuiltAtRunTimeFromAnothersDataPlaysOnItsOwn) {
    boar->state().setAnimation(0, "walk", true);
    GameObject* corpse = eng.createObject("collectItem");
    corpse->transform().setPosition({5, 0, 0});
    auto* copy = corpse->addComponent<WorldSkeleton>();
    // Both skeletons point at one data object, while each has its own animation state: the copy
    // can die as the boar walks on.
    copy->setSkeletonData(boar->skeletonData());
    std::string heard;
    copy->state().addEventListener([&](const TrackEntry&, const AnimEvent& e) { heard += e.name + ":" + e.stringValue; });
    copy->state().setAnimation(0, "die", false);
    seconds(0.3f);
    EXPECT_EQ(copy->skeletonData(), data);
    // The listener appends to the string, so an event that fired twice would fail this comparison
    // as well.
    EXPECT_EQ(heard, "playsound:au_boarDie");
    EXPECT_EQ(copy->state().current(0)->animationName(), "die");
    EXPECT_EQ(boar->state().current(0)->animationName(), "walk");
    expectNear(copy->boneWorldPosition(*copy->skeleton().findBone("root")).xy(), {5, 0});
}

TEST_F(Skeletons, SkeletonWithoutDataDrawsAndPlaysNothing) {
    GameObject* o = eng.createObject("fromFields");
    auto* s = o->addComponent<WorldSkeleton>();
    EXPECT_FALSE(s->valid());  // no data named: an empty skeleton that does nothing
    // Without data there is no "walk" to find; the call and the frames after it must still pass
    // without harm.
    s->state().setAnimation(0, "walk", true);
    frames(2);
    SkeletonDrawList list;
    s->draw(list);
    EXPECT_TRUE(list.quads.empty());
}

// The fault is only a fragment that the logged error has to contain, not the whole message.
struct BadFile {
    const char* name;
    const char* json;
    const char* fault;
};
// GoogleTest finds this function by the parameter's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }


class BadSkeletonFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadSkeletonFile, IsRefusedWithTheFileAndTheFault) {
    log::Capture cap;
    // The JSON is passed as text and no file is read; "anim/broken" is just the name that the
    // error has to repeat.
    EXPECT_EQ(SkeletonData::parse(GetParam().json, "anim/broken"), nullptr);
    EXPECT_TRUE(cap.has(log::Level::error, {"anim/broken", GetParam().fault})) << cap.lines().back().text;
}

// The first macro argument is left empty, so the test names get no prefix, and caseName supplies
// the suffixes. In ParentAfterChild the parent 'b' does exist but comes later in the list: bones
// have to follow their parents.
INSTANTIATE_TEST_SUITE_P(
    , BadSkeletonFile,
    testing::Values(
        BadFile{"NotJson", "{bones", "parse"},
        BadFile{"ParentAfterChild", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "parent 'b'"},
        BadFile{"SlotOnMissingBone", R"({"slots": [{"name": "s", "bone": "x"}]})", "bone 'x'"},
        BadFile{"SetupAttachmentMissing",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "a"}]})",
                "default skin lacks"},
        BadFile{"BadColour", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "red"}]})",
                "#RRGGBB"},
        BadFile{"KeyOnMissingBone", R"({"animations": {"a": {"bones": {"x": {"rotate": []}}}}})", "animation 'a'"},
        BadFile{"NamelessEvent", R"({"animations": {"a": {"events": [{"time": 1}]}}})", "no name"}),
    testing_support::caseName);

}  // namespace
