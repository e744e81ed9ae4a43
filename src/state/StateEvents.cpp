/*
 * Builds a bundle for each event and moves it into the broadcast. Three of the senders share one
 * event name, so receivers must tell them apart by the "type" value.
 */
#include "state/StateEvents.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

using kro::BroadcastCenter;
using kro::DataBundle;
using kro::Common::GameData;

void StateEvents::playerDataChanged(int32_t type) {
    auto b = DataBundle::getDefaultBundle();
    b->setValue("type", type);
    BroadcastCenter::BoradCast(GameData::BROADCAST_PlayerDataChanged, std::move(b));
}

void StateEvents::goodsChanged(bool isFood) {
    auto b = DataBundle::getDefaultBundle();
    b->setValue("type", typeGoods).setValue("isFood", isFood);
    BroadcastCenter::BoradCast(GameData::BROADCAST_PlayerDataChanged, std::move(b));
}

void StateEvents::benchBuilt(int32_t bench) {
    auto b = DataBundle::getDefaultBundle();
    b->setValue("type", typeBench).setValue("bench", bench);
    BroadcastCenter::BoradCast(GameData::BROADCAST_PlayerDataChanged, std::move(b));
}

void StateEvents::taskChanged() {
    auto b = DataBundle::getDefaultBundle();
    // -1 means no particular task was completed; it differs from the 0 that TaskChangedEvent::read
    // gives for a missing key.
    b->setValue("cmptidx", -1);
    BroadcastCenter::BoradCast(GameData::BROADCAST_taskChanged, std::move(b));
}
