#include "state/PlayerHud.h"

#include "framework/Installed.h"

namespace {

class NoHud final : public PlayerHud {
public:
    void showDamage() override {}
    void showDeathPanel() override {}
    void showToast(const std::string&, float) override {}
    void showSaveMessage(std::string_view) override {}
};

using Link = kro::Installed<PlayerHud, NoHud>;

}  // namespace

PlayerHud& PlayerHud::current() { return Link::current(); }

void PlayerHud::install(std::unique_ptr<PlayerHud> hud) { Link::install(std::move(hud)); }
