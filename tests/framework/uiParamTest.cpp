/*
 * Checks a bag of named values that keeps a separate map for each value type, so a key stored as a
 * float is still missing when read as an int. A read gives the caller's default when that type's
 * map lacks the key. The object map also looks at the type: a value comes back as the type stored
 * or, for a component, as a base type too, and reads as null once the component is destroyed.
 */
#include <gtest/gtest.h>

#include "framework/uiParam.h"
#include "support/EngineTest.h"

using kro::UI::uiParam;

namespace {

TEST(uiParam, AFreshBagGivesTheCallersDefaults) {
    uiParam p;
    EXPECT_EQ(p.GetIntValue("a", 7), 7);
    EXPECT_FLOAT_EQ(p.GetFloatValue("a", 1.5f), 1.5f);
    EXPECT_EQ(p.GetStringValue("a", "x"), "x");
    EXPECT_TRUE(p.GetBoolValue("a", true));
    EXPECT_EQ(p.GetCharValue("a", u'好'), u'好');
    EXPECT_EQ(p.GetObjectValue("m_funtype", nullptr), nullptr);
    EXPECT_EQ(p.GetObjectValue<engine::Object*>("m_funtype", nullptr), nullptr);
    p.Claer();  // no map made yet
    EXPECT_EQ(p.GetIntValue("a", -1), -1);
}

TEST(uiParam, EachTypeKeepsItsOwnMap) {
    uiParam p;
    p.PutFloatValue("hp", 3);
    EXPECT_FLOAT_EQ(p.GetFloatValue("hp", 0), 3.0f);
    EXPECT_EQ(p.GetIntValue("hp", -1), -1);
    p.PutFloatValue("rate", 2.5f);  // a fraction is kept
    EXPECT_FLOAT_EQ(p.GetFloatValue("rate", 0), 2.5f);
    p.PutIntValue("n", 4);
    p.PutIntValue("n", 5);  // stored again: replaced
    EXPECT_EQ(p.GetIntValue("n", 0), 5);
    p.PutObjectValue("m_funtype", 2);
    EXPECT_EQ(p.GetObjectValue("m_funtype", 0), 2);
    EXPECT_FLOAT_EQ(p.GetObjectValue("m_funtype", 9.0f), 9.0f);  // only as the type stored
    EXPECT_EQ(p.GetIntValue("m_funtype", -1), -1);

    p.Claer();
    EXPECT_FLOAT_EQ(p.GetFloatValue("hp", 0), 0);
    EXPECT_EQ(p.GetObjectValue("m_funtype", 0), 0);
}

class uiParamObjects : public testing_support::EngineTest {};

TEST_F(uiParamObjects, AComponentReadsAsItsTypesAndNullOnceDestroyed) {
    struct Npc : engine::Component {};
    auto* npc = eng.createObject("npc")->addComponent<Npc>();
    uiParam p;
    p.PutObjectValue("NpcScript", npc);
    p.PutObjectValue("none", nullptr);
    EXPECT_EQ(p.GetObjectValue<Npc*>("NpcScript", nullptr), npc);
    EXPECT_EQ(p.GetObjectValue<engine::Component*>("NpcScript", nullptr), npc);
    // Npc does not derive from GameObject, so the default comes back instead of a wrongly cast
    // pointer.
    EXPECT_EQ(p.GetObjectValue<engine::GameObject*>("NpcScript", nullptr), nullptr);
    EXPECT_EQ(p.GetObjectValue<Npc*>("none", nullptr), nullptr);
    eng.destroy(&npc->gameObject());
    // A frame runs before the last read, so what is checked is the state after that frame.
    frames(1);
    EXPECT_EQ(p.GetObjectValue<Npc*>("NpcScript", nullptr), nullptr);
}

}  // namespace
