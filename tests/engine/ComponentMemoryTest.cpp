// Where components sit in memory and what they keep one pointer away: a frame reads a behaviour's vptr,
// its run flag and its own first fields from one cache line; components of every size start on a line
// and survive being freed and made again; the registered name and the declared handlers are kept per
// component although they no longer live in it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr std::uintptr_t kLine = 64;

class Spinner : public Component {
public:
    void update() override { angle += 1.0f; }
    float angle = 0;
};

template <std::size_t N>
class Filled : public Component {
public:
    explicit Filled(unsigned char seed) { bytes.fill(seed); }
    std::array<unsigned char, N> bytes{};
};

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class ComponentMemory : public testing_support::EngineTest {};

TEST_F(ComponentMemory, ASmallBehaviourReadsItsStepAndItsFieldsFromOneCacheLine) {
    static_assert(sizeof(Spinner) <= kLine, "a behaviour with one float must fit one cache line");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 50; ++i) spinners.push_back(eng.createObject("o")->addComponent<Spinner>());
    for (Spinner* s : spinners) {
        EXPECT_EQ(address(s) % kLine, 0u);
        EXPECT_EQ(address(&s->angle) / kLine, address(s) / kLine);
    }
    frames(3);
    EXPECT_EQ(spinners.front()->angle, 3.0f);
}

// Sizes of one line, of several, and beyond the largest pooled place; each freed and made again, so that
// reused places are checked for what the components before them left behind.
TEST_F(ComponentMemory, ComponentsOfEverySizeStartOnALineAndKeepTheirBytesThroughReuse) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameObject* o = eng.createObject("o");
        const auto seed = static_cast<unsigned char>(0x40 + round);
        auto* one = o->addComponent<Filled<4>>(seed);
        auto* three = o->addComponent<Filled<150>>(seed);
        auto* large = o->addComponent<Filled<2000>>(seed);
        for (const Component* c : std::initializer_list<const Component*>{one, three, large})
            EXPECT_EQ(address(c) % kLine, 0u);
        frames(1);
        for (unsigned char b : one->bytes) ASSERT_EQ(b, seed);
        for (unsigned char b : three->bytes) ASSERT_EQ(b, seed);
        for (unsigned char b : large->bytes) ASSERT_EQ(b, seed);
        EXPECT_EQ(o->getComponent<Filled<150>>(), three);
        eng.destroy(o);
        frames(1);
    }
}

TEST_F(ComponentMemory, EachComponentKeepsTheNameItWasAddedUnderAndItsOwnHandlers) {
    GameObject* o = eng.createObject("o");
    Component* a = o->addComponent(std::make_unique<Spinner>(), 0, "Wheel");
    Component* b = o->addComponent(std::make_unique<Spinner>(), 0, std::string("Fan"));
    auto* plain = o->addComponent<Spinner>();
    EXPECT_EQ(a->typeName(), "Wheel");
    EXPECT_EQ(b->typeName(), "Fan");
    EXPECT_EQ(plain->typeName(), "");
    EXPECT_EQ(o->getComponents<Spinner>().size(), 3u);

    int heard = 0;
    a->onMessage("ping", [&] { ++heard; });
    EXPECT_TRUE(a->answers("ping"));
    EXPECT_FALSE(b->answers("ping"));
    EXPECT_FALSE(b->receive("ping"));
    o->sendMessage("ping");
    EXPECT_EQ(heard, 1);
}

}  // namespace
