// The one installed implementation of an interface that a lower layer owns and a higher one answers
// (docs/layers.md), with a stand-in until the higher layer installs its own at start-up. The interface
// keeps its current() and install() and passes them here:
//
//   PlayerHud& PlayerHud::current() { return kro::Installed<PlayerHud, NoHud>::current(); }
//   void PlayerHud::install(std::unique_ptr<PlayerHud> h) { kro::Installed<PlayerHud, NoHud>::install(std::move(h)); }
//
// Lives for the whole process.
#pragma once

#include <memory>

namespace kro {

template <typename Interface, typename StandIn>
class Installed {
public:
    static Interface& current() { return *slot(); }
    // Null puts the stand-in back.
    static void install(std::unique_ptr<Interface> impl) {
        slot() = impl ? std::move(impl) : std::make_unique<StandIn>();
    }

private:
    static std::unique_ptr<Interface>& slot() {
        static std::unique_ptr<Interface> impl = std::make_unique<StandIn>();
        return impl;
    }
};

}  // namespace kro
