// Timed ailments on a target that logs its hooks: fire and poison tick every second, bleeding every 2 s
// and stacks up to the fourth hit, a refresh keeps the larger tick and restarts the clock, the effect
// shows in front of the target for the duration, and each ailment ends with IDebuffEnd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/combat/DebuffLogic.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using kro::Debuff_type;

namespace {

// Stands in for a monster as the receiver of the ailments' calls. Damage hooks are logged with
// their time and ends are kept in order, so a test can check how often, when and in which order
// they came. Dizzy and xuanyun leave no trace.
struct Sufferer : engine::Component, IDebuff {
    std::vector<std::pair<double, std::string>> hooks;  // time, "burn 6"
    std::vector<Debuff_type> ended;
    void log(const std::string& what, float damage) {
        // The damage is cut to a whole number, so two ticks that differ only in their fraction
        // look the same in the log.
        hooks.emplace_back(engine().time().time, what + " " + std::to_string(static_cast<int>(damage)));
    }
    void Dizzy() override {}
    void Piosion(float d) override { log("poison", d); }
    void Burn(float d) override { log("burn", d); }
    void blood(float d) override { log("blood", d); }
    void xuanyun() override {}
    void IDebuffEnd(Debuff_type t) override { ended.push_back(t); }
    // The target's own adding: one ailment a kind, refreshed when present.
    DebuffLogic* add(float delta, float damage, Debuff_type type) {
        // A kind already present is refreshed and returned, so no second component of it appears.
        // For bleeding the refresh adds to the tick; for the others it keeps the larger one.
        for (auto* d : gameObject().getComponents<DebuffLogic>())
            if (d->BuffType() == type) {
                if (type == Debuff_type::Debuff_type_liuxue)
                    d->resetDeltaByLiuxue(delta, damage);
                else
                    d->resetDelta(delta, damage);
                return d;
            }
        auto* d = gameObject().addComponent<DebuffLogic>();
        d->initData(*this, delta, damage, type);
        return d;
    }
};

class Ailments : public ::testing::Test {
protected:
    engine::Engine eng{engine::App::assetPath()};
    Sufferer* target = nullptr;

    // The systems are installed headless before the target is created, so the tests need no
    // window.
    Ailments() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        target = eng.createObject("monster")->addComponent<Sufferer>();
    }
    // Time moves in steps of 0.1 s until the end is reached, so 5.05 s really runs to about 5.1 s.
    // The small amount taken off keeps rounding from costing an extra step when the end falls on a
    // step.
    void seconds(float s) {
        const double end = eng.time().time + s - 1e-6;
        while (eng.time().time < end) eng.step(0.1f);
    }
    size_t count(const std::string& hook) const {
        size_t n = 0;
        // Compares the whole text, so "burn 6" does not count a "burn 60".
        for (const auto& [t, h] : target->hooks) n += h == hook;
        return n;
    }
    size_t ailments() const { return target->gameObject().getComponents<DebuffLogic>().size(); }
};

// A tick each second for 5 s gives five, the last one due just as the ailment ends.
TEST_F(Ailments, FireBurnsEverySecondWithItsEffectInFrontAndEndsAfterItsDuration) {
    target->add(5, 6, Debuff_type::Debuff_type_huo);
    engine::GameObject* effect = target->gameObject().child(0);
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->transform().localPosition().z, -1);
    seconds(5.05f);
    EXPECT_EQ(count("burn 6"), 5u) << "the tick due in the ending frame still runs";
    // The first tick may come up to one step of 0.1 s off its second.
    EXPECT_NEAR(target->hooks.front().first, 1, 0.11);
    EXPECT_EQ(target->ended, std::vector<Debuff_type>{Debuff_type::Debuff_type_huo});
    seconds(0.2f);
    EXPECT_EQ(ailments(), 0u);
    EXPECT_EQ(target->gameObject().childCount(), 0u) << "the effect goes with it";
}

// The refresh at 3 s moves the end from 5 s to 8 s. The checks at about 7.5 s and 8.5 s enclose
// the new end, and the first of them lies well past the old one.
TEST_F(Ailments, ASecondHitKeepsTheLargerTickAndRestartsTheClock) {
    target->add(5, 6, Debuff_type::Debuff_type_du);
    seconds(3);
    target->add(5, 2, Debuff_type::Debuff_type_du);
    EXPECT_EQ(ailments(), 1u);
    seconds(4.5f);
    EXPECT_TRUE(target->ended.empty()) << "5 s from the refresh";
    // Every hook so far is a poison tick of 6, so the weaker hit of 2 never lowered it.
    EXPECT_EQ(count("poison 6"), target->hooks.size());
    seconds(1);
    EXPECT_EQ(target->ended, std::vector<Debuff_type>{Debuff_type::Debuff_type_du});
}

TEST_F(Ailments, BleedingStacksItsTickUpToTheFourthHitAndTicksAtOnceOnEachRefresh) {
    target->add(7, 3, Debuff_type::Debuff_type_liuxue);
    seconds(2.05f);
    EXPECT_EQ(count("blood 3"), 1u) << "the first tick about 2 s in";
    // These are hits two to five. Each ticks at once with the new amount: 6, 9, 12 and again 12.
    for (int i = 0; i < 4; ++i) {
        target->add(7, 3, Debuff_type::Debuff_type_liuxue);
        seconds(0.1f);
    }
    EXPECT_EQ(count("blood 6"), 1u);
    EXPECT_EQ(count("blood 9"), 1u);
    EXPECT_EQ(count("blood 12"), 2u) << "the fifth hit keeps 12 and only renews";
    // The last refresh was 0.1 s ago, so this reaches about 6.9 s of its 7 s and the next wait
    // passes the end.
    seconds(6.8f);
    EXPECT_TRUE(target->ended.empty());
    seconds(0.2f);
    EXPECT_EQ(target->ended, std::vector<Debuff_type>{Debuff_type::Debuff_type_liuxue});
}

// Burning for 2 s ticks twice and ends first, the electric one follows at 3 s. Its damage is 0 and
// it has no hook here, so its effect and its end are all that can be seen.
TEST_F(Ailments, ElectricOnlyShowsItsEffectAndKindsRunSideBySide) {
    target->add(3, 0, Debuff_type::Debuff_type_dian);
    target->add(2, 4, Debuff_type::Debuff_type_huo);
    EXPECT_EQ(ailments(), 2u);
    EXPECT_EQ(target->gameObject().childCount(), 2u);
    seconds(3.05f);
    EXPECT_EQ(count("burn 4"), 2u);
    EXPECT_EQ(target->ended, (std::vector<Debuff_type>{Debuff_type::Debuff_type_huo, Debuff_type::Debuff_type_dian}));
}

// At 0.5 s the first tick, due at 1 s, has not come, so an empty log shows that the early end
// brings no last tick with it.
TEST_F(Ailments, AResetToNothingEndsOnTheNextFrame) {
    auto* fire = target->add(5, 6, Debuff_type::Debuff_type_huo);
    seconds(0.5f);
    fire->resetDelta(0, 0);
    eng.step(0.1f);
    EXPECT_EQ(target->ended, std::vector<Debuff_type>{Debuff_type::Debuff_type_huo});
    EXPECT_TRUE(target->hooks.empty());
}

}  // namespace
