// The kinds of the game's screens and dialogs, and the object template each one is built from. Kinds 0, 1
// and 15 are full-screen views (UIManager::loadView replaces the whole stack with one); the others with a
// template are dialogs pushed on top (UIManager::LoadDialg). Values are stored in bus bundles as ints.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kro::UI {

enum ui_view : int32_t {
    ui_view_none = -1,
    ui_view_mian = 0,
    ui_view_game = 1,
    ui_view_loading = 2,  // the loading view is not kept on the stack
    ui_view_dialg_save = 3,
    ui_view_dialg_talkView = 4,
    ui_view_dialg_optionView = 5,
    ui_view_dialg_collectView = 6,
    ui_view_dialg_shopView = 7,
    ui_view_dialg_ctlBenchBuildView = 8,
    ui_view_dialg_taskView = 9,
    ui_view_dialg_BigMap = 10,
    ui_view_dialg_compositeView = 11,
    ui_view_dialg_bag = 12,
    ui_view_dialg_storehouse = 13,
    ui_view_dialg_miniMap = 14,
    ui_view_view_startCinema = 15,
    ui_view_view_mainShopView = 16,  // the shop, opened as a dialog
    ui_view_dialog_blacktips = 17,
    ui_view_dialog_bookstyleMessage = 18,
    ui_view_dialog_atkteack = 19,
    ui_view_dialog_sharedView = 20,
    ui_view_dialog_itemDes = 21,
    ui_view_dialog_ComposeTeachView = 22,
    ui_view_dialog_sleepView = 23,
    ui_view_max = 24,
};

// The resource path of the kind's template; empty for kinds without one (none, loading, max and values
// outside the enumeration).
constexpr std::string_view viewTemplatePath(ui_view kind) {
    constexpr std::array<std::string_view, ui_view_max> paths{
        "Prefabs/view/StartView",
        "Prefabs/view/GameUI",
        "",
        "Prefabs/view/SaveView",
        "Prefabs/view/talkView",
        "Prefabs/view/OptionView",
        "Prefabs/view/CollectView",
        "Prefabs/view/ShopView",
        "Prefabs/view/ControlBenchBuild",
        "Prefabs/view/taskView",
        "Prefabs/view/BigMapView",
        "Prefabs/view/CompositeView",
        "Prefabs/view/bag",
        "Prefabs/view/storehouse",
        "Prefabs/view/miniMap",
        "Prefabs/view/StartCinemaView",
        "Prefabs/view/StoreView",
        "Prefabs/view/UI_blacktips",
        "Prefabs/view/UI_BookStyleMessage",
        "Prefabs/atk_teach",
        "Prefabs/view/sharedView",
        "Prefabs/view/itemDesView",
        "Prefabs/view/composeTeachView",
        "Prefabs/view/sleepView",
    };
    return kind >= 0 && kind < ui_view_max ? paths[static_cast<size_t>(kind)] : std::string_view{};
}

constexpr bool isFullScreenView(ui_view kind) {
    return kind == ui_view_mian || kind == ui_view_game || kind == ui_view_view_startCinema;
}

}  // namespace kro::UI
