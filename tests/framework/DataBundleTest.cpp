/*
 * Checks the keyed value bundle: what is stored under a key, how the type of the default decides
 * what is read back, and how bundles travel through their pool. A bundle is taken with
 * getDefaultBundle, filled by chained setValue calls, read with getValue and handed back by
 * recovery, which takes it by move. Reads that fail give the caller's default, and the tests use
 * the log to tell a missing key or a repeated set from a normal one.
 */
#include "framework/DataBundle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "support/EngineTest.h"

using kro::DataBundle;

namespace {

enum Kind { Kind_none = -1, Kind_a = 0, Kind_collect = 5 };

class Spot : public engine::Component {};
struct Param {
    int n = 0;
};

class DataBundleTest : public testing_support::EngineTest {};

TEST_F(DataBundleTest, ValuesReadBackByTheirTypeAndEnumerationsAsInt) {
    auto b = DataBundle::getDefaultBundle();
    b->setValue("active", true).setValue("type", Kind_collect).setValue("pos", 3).setValue("shake", 0.5f);
    b->setValue("mapname", "Prefabs/map/Jungle_03").setValue("name", std::string("Wolf"));
    EXPECT_TRUE(b->getValue("active", false));
    EXPECT_EQ(b->getValue("type", -1), 5);
    // The default has the enumeration's type, so the stored 5 comes back as Kind_collect; the line
    // above reads the same value as a plain int.
    EXPECT_EQ(b->getValue("type", Kind_none), Kind_collect);
    EXPECT_EQ(b->getValue("pos", 0), 3);
    EXPECT_FLOAT_EQ(b->getValue("shake", 2.5f), 0.5f);
    EXPECT_DOUBLE_EQ(b->getValue("shake", 2.5), 0.5);  // a double literal reads the stored float
    // A literal is stored and read as a string, so this compares the text and not an address.
    EXPECT_EQ(b->getValue("mapname", ""), "Prefabs/map/Jungle_03");
    EXPECT_EQ(b->getValue<std::string>("name", ""), "Wolf");
    DataBundle::recovery(std::move(b));
}

TEST_F(DataBundleTest, ObjectReferencesReadAsTheirTypeAndNullOnceDestroyed) {
    auto* spot = eng.createObject("spot")->addComponent<Spot>();
    auto param = std::make_shared<Param>(Param{4});
    auto b = DataBundle::getDefaultBundle();
    b->setValue("CollectArea", spot).setValue("obj", &spot->gameObject()).setValue("param", param);
    b->setValue("icon", nullptr);
    EXPECT_EQ(b->getValue<Spot*>("CollectArea", nullptr), spot);
    // A component stored by its own type can also be read as its base class.
    EXPECT_EQ(b->getValue<engine::Component*>("CollectArea", nullptr), spot);
    EXPECT_EQ(b->getValue<engine::Ref<Spot>>("CollectArea", {}).get(), spot);
    EXPECT_EQ(b->getValue<engine::GameObject*>("obj", nullptr), &spot->gameObject());
    EXPECT_EQ(b->getValue<std::shared_ptr<Param>>("param", nullptr)->n, 4);
    // The default is a live pointer here, so a null result can only come from the stored null.
    EXPECT_EQ(b->getValue<std::shared_ptr<Param>>("icon", param), nullptr);  // a stored null reads null

    eng.destroy(&spot->gameObject());
    frames(1);
    // The bundle keeps a reference that notices the destruction, so the reader gets null and not a
    // dangling pointer.
    EXPECT_EQ(b->getValue<Spot*>("CollectArea", nullptr), nullptr);
    DataBundle::recovery(std::move(b));
}

TEST_F(DataBundleTest, ASecondSetKeepsTheFirstAndMissingOrMistypedKeysGiveTheDefault) {
    engine::log::Capture cap;
    auto b = DataBundle::getDefaultBundle();
    // The second set is refused with an error line but still returns the bundle, so a chain goes
    // on; the value stays 1.
    DataBundle& same = b->setValue("type", 1).setValue("type", 2);
    EXPECT_EQ(&same, b.get());
    EXPECT_EQ(b->getValue("type", -1), 1);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"重复的key值"}));

    EXPECT_EQ(b->getValue("cmptidx", 0), 0);
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"没有key值为：cmptidx的相关内容"}));
    // There is no conversion between the two: the stored 1 does not read as true, the default is
    // given.
    EXPECT_FALSE(b->getValue("type", false));  // an int read as bool
    EXPECT_EQ(b->getValue<Spot*>("type", nullptr), nullptr);
    EXPECT_TRUE(b->haskey("type"));
    EXPECT_FALSE(b->haskey("cmptidx"));
    DataBundle::recovery(std::move(b));
}

TEST_F(DataBundleTest, ThePoolIsLastInFirstOut) {
    auto first = DataBundle::getDefaultBundle();
    // Both bundles must be out at the same time, otherwise the second call could hand out the
    // first one again.
    auto second = DataBundle::getDefaultBundle();
    DataBundle* a = first.get();
    DataBundle* b = second.get();
    first->setValue("x", 1);
    DataBundle::recovery(std::move(first));
    DataBundle::recovery(std::move(second));
    auto again = DataBundle::getDefaultBundle();
    auto then = DataBundle::getDefaultBundle();
    // The bundle b went back last, so it is on top and comes out before a.
    EXPECT_EQ(again.get(), b);
    EXPECT_EQ(then.get(), a);
    EXPECT_FALSE(then->haskey("x"));
    DataBundle::recovery(std::move(then));
    DataBundle::recovery(std::move(again));
}

}  // namespace
