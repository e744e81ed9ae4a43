/*
 * Packs a change of the player state into a bundle for broadcasting and unpacks it for listeners.
 * The two methods mirror each other: the type decides which further keys are written and which are
 * looked up, so a new key needs a line in both.
 */
#include "state/PlayerDataChangedEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

void PlayerDataChangedEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    if (type == typeWeapons && data) b->setValue("data", data);
    b->setValue("type", type);
    if (type == typeGoods) b->setValue("isFood", isFood);
    if (type == typeSlots && removeBullet) b->setValue("removeBullet", true);
    if (type == typeBench) b->setValue("bench", bench);
    if (type == typeCinema) b->setValue("cinemaId", cinemaId);
    if (type == typeMonsterDied) b->setValue("name", name);
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_PlayerDataChanged, std::move(b));
}

PlayerDataChangedEvent PlayerDataChangedEvent::read(const kro::DataBundle* bundle) {
    PlayerDataChangedEvent e;
    if (!bundle) return e;
    // The fallback is still -1 here, a type for which none of the branches below reads a key.
    e.type = bundle->getValue("type", e.type);
    if (e.type == typeGoods) e.isFood = bundle->getValue("isFood", e.isFood);
    // send() leaves this key out when it is false, so its absence is normal and is tested first.
    if (e.type == typeSlots && bundle->haskey("removeBullet")) e.removeBullet = bundle->getValue("removeBullet", false);
    if (e.type == typeBench) e.bench = bundle->getValue("bench", e.bench);
    if (e.type == typeCinema) e.cinemaId = bundle->getValue("cinemaId", e.cinemaId);
    if (e.type == typeMonsterDied) e.name = bundle->getValue("name", e.name);
    if (e.type == typeWeapons && bundle->haskey("data")) e.data = bundle->getValue("data", e.data);
    return e;
}
