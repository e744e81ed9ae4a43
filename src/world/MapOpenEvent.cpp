/*
 * Sending and reading use the same bundle key, so a path packed by one is what the other gets
 * back.
 */
#include "world/MapOpenEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

void MapOpenEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("mapname", mapname);
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_MapOpen, std::move(b));
}

MapOpenEvent MapOpenEvent::read(const kro::DataBundle* bundle) {
    return {bundle ? bundle->getValue<std::string>("mapname", "") : std::string()};
}
