/*
 * Packs and unpacks the shake strength, so that sender and receiver agree on one key.
 */
#include "world/CameraShakeEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

void CameraShakeEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("type", type);
    // The bundle is moved away here, so fill it beforehand.
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_CameraShake, std::move(b));
}

CameraShakeEvent CameraShakeEvent::read(const kro::DataBundle* bundle) {
    CameraShakeEvent e;
    if (bundle) e.type = bundle->getValue("type", e.type);
    return e;
}
