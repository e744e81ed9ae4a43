/*
 * Packs a dialog request into a bundle for the broadcast bus and unpacks it again on the
 * listener's side.
 */
#include "framework/AddDialogEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

namespace kro::UI {

void AddDialogEvent::send() const {
    auto b = DataBundle::getDefaultBundle();
    // Stored as int32_t because read() asks for "type" with an int default; both ends must use the
    // same types.
    b->setValue("type", static_cast<int32_t>(type)).setValue("param", param);
    BroadcastCenter::BoradCast(Common::GameData::BROADCAST_addDialg, std::move(b));
}

AddDialogEvent AddDialogEvent::read(const DataBundle* bundle) {
    if (!bundle) return {static_cast<ui_view>(0), nullptr};
    return {static_cast<ui_view>(bundle->getValue("type", 0)),
            bundle->getValue<std::shared_ptr<uiParam>>("param", nullptr)};
}

}  // namespace kro::UI
