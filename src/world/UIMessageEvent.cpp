/*
 * Packs a HUD message into a broadcast bundle and unpacks it again; send and read have to agree on
 * the keys and value types.
 */
#include "world/UIMessageEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

void UIMessageEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("type", type).setValue("content", content);
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_UIMessage, std::move(b));
}

UIMessageEvent UIMessageEvent::read(const kro::DataBundle* bundle) {
    UIMessageEvent e;
    if (!bundle) return e;
    // A missing type stays -1, which matches neither shown type, so content stays empty.
    e.type = bundle->getValue("type", e.type);
    if (e.type == typeToast || e.type == typeTopMessage) e.content = bundle->getValue<std::string>("content", "");
    return e;
}
