// The camera's receipt of the store's purchase results, and the purchase tip over the shop.
#include <string>

#include "data/GameData.h"
#include "data/Global.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BaseUI.h"
#include "framework/BroadcastCenter.h"
#include "services/androidMethd.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MianCamera.h"
#include "world/ShopGrants.h"

namespace {

using kro::Common::GameData;

// The open shop's panel, or null.
engine::GameObject* shopPanel() {
    GameControl* gc = GameControl::s_Instance();
    return gc ? gc->shop().shopCanvas() : nullptr;
}

// Over the open shop, else on the HUD: the player sees it either way.
void showFailure() {
    const std::string text = kro::Global::m_curLanguage == kro::res_Location_ch ? "购买失败!" : "Transaction FAILLED!";
    if (engine::GameObject* panel = shopPanel()) {
        kro::UI::BaseUI::ShowToast(engine::ui::RectTransform::of(*panel), text, engine::Color::white(), "ui/Toast", 20,
                                   false);
        return;
    }
    GameControl* gc = GameControl::s_Instance();
    if (GameHud* hud = gc ? gc->hud() : nullptr) hud->showDefaultToast(text);
}

// Why a result grants nothing; empty when it grants.
std::string refusal(const std::optional<kro::Common::PurchaseResult>& result) {
    if (!result) return "is not a shop id and a result";
    // The answer closes its order whatever it says, so a second answer finds none.
    if (!kro::Common::androidMethd::takeOrder(result->id)) return "answers no purchase the game started";
    const auto item = GameData::m_shopItemData.find(result->id);
    if (item == GameData::m_shopItemData.end()) return "names no shop entry";
    if (item->second.buyType == kro::Common::moneyType_coin) return "names an entry sold for gold";
    if (result->result != 1) return "reports no success";
    if (!GameControl::s_Instance()) return "comes while no game controller runs";
    return {};
}

}  // namespace

void MianCamera::PauchesComplete(const std::string& state) {
    const auto result = kro::Common::PurchaseResult::parse(state);
    if (const std::string why = refusal(result); !why.empty()) {
        // The text comes from outside: only a bounded part of it goes into the log.
        engine::log::warn("purchase result \"{}\" {}; nothing is granted",
                          state.substr(0, kro::Common::PurchaseResult::kMaxLength), why);
        showFailure();
        return;
    }
    GameControl& gc = *GameControl::s_Instance();
    kro::AudioManager::playAudio("au_Purchase");
    if (auto* td = talkingDataSdk::_instance()) td->buySuccess();
    gc.grantPack(result->id);
    if (gc.isInHome())
        PlayerData::saveToFile();
    else
        PlayerSaveFile::addPendingPurchase(result->id);
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
}

void MianCamera::showBuyTip() {
    if (engine::GameObject* panel = shopPanel())
        kro::UI::BaseUI::ShowToast(engine::ui::RectTransform::of(*panel), curTip, engine::Color::white(), "ui/Toast",
                                   20, false);
}
