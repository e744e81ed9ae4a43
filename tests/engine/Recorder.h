// A test component that writes its lifecycle steps and messages into one shared journal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace testing_support {

// The static inside an inline function is one object for the whole program, made at the first
// call. Nothing here empties it, so a test that compares its content has to clear it first.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label;
    engine::Ref<engine::GameObject> peer;
    std::array<float, 3> weights{};
    int updates = 0;

    Recorder() {
        // With label "a" and the value 7 this writes "a.ping:7".
        onMessage("ping",
                  [this](const engine::Value& v) { note("ping:" + std::to_string(engine::valueAs<int32_t>(v))); });
        onMessage("tick", [this] { note("tick"); });
    }
    // The label is read at the moment of writing, so a step that runs before it is set comes out
    // as ".awake".
    void note(const std::string& what) { journal().push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // The counter goes up at every update but just the first is written, so the journal does
        // not grow with the number of frames.
        if (updates++ == 0) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Called again for each parameterised case, so adding the same name repeatedly has to stay
    // harmless.
    static void registerType() {
        engine::ComponentRegistry::global()
            .add<Recorder>("test.Recorder")
            .field("label", &Recorder::label)
            .field("peer", &Recorder::peer)
            .field("weights", &Recorder::weights);
    }
};

}  // namespace testing_support
