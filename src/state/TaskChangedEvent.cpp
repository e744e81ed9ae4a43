/*
 * Packs the task id into a bundle for the broadcast and unpacks it for receivers, using the same
 * key both ways.
 */
#include "state/TaskChangedEvent.h"

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"

void TaskChangedEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("cmptidx", cmptidx);
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_taskChanged, std::move(b));
}

TaskChangedEvent TaskChangedEvent::read(const kro::DataBundle* bundle) {
    return {bundle ? bundle->getValue("cmptidx", 0) : 0};
}
