/*
 * Answers through one replaceable link whose fallback says no to every question and ignores every
 * request, so callers can ask the current world before a game has installed its own.
 */
#include "state/PlayerWorld.h"

#include "framework/Installed.h"

namespace {

class NoGame final : public PlayerWorld {
public:
    bool isRunning() const override { return false; }
    bool canGrantPurchases() const override { return false; }
    bool isAtHome() const override { return false; }
    void grantPurchase(int32_t) override {}
    void saveTeammates() override {}
};

using Link = kro::Installed<PlayerWorld, NoGame>;

}  // namespace

PlayerWorld& PlayerWorld::current() { return Link::current(); }

void PlayerWorld::install(std::unique_ptr<PlayerWorld> world) { Link::install(std::move(world)); }
