// A content hook: when the player's body enters its trigger area, the object m_Object is shown and the
// message m_message is sent to m_target (its components' handlers of that name), once unless m_repeat.
// The tutorial map calls its director's lessons and switches its scenes with it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class TriggerMessage : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_target;
    std::string m_message;
    engine::Ref<engine::GameObject> m_Object;
    bool m_repeat = false;

    void onTriggerEnter(const engine::Contact& contact) override;

private:
    bool m_done = false;
};
