/*
 * Filters a contact by its tag, latches the first entry, then activates one object before
 * messaging the other, skipping a reference that is not set.
 */
#include "world/TriggerMessage.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TriggerMessage>("TriggerMessage")
        .field("m_target", &TriggerMessage::m_target)
        .field("m_message", &TriggerMessage::m_message)
        .field("m_Object", &TriggerMessage::m_Object)
        .field("m_repeat", &TriggerMessage::m_repeat);
});

void TriggerMessage::onTriggerEnter(const engine::Contact& contact) {
    const engine::GameObject* other = contact.other.get();
    if (!other || other->tag() != "Player" || (m_done && !m_repeat)) return;
    // Set before the activation and the message, so an entry caused by either already finds it
    // set.
    m_done = true;
    if (auto* o = m_Object.get()) o->setActive(true);
    if (auto* target = m_target.get(); target && !m_message.empty()) target->sendMessage(m_message);
}
