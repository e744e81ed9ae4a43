// A trigger that shows or hides a node of the HUD while the player is within reach: entering switches
// the node named m_uiNodeName to activeForVisiable, leaving to the opposite (the game controller does
// it, GameView::setUINodeEnable). At the bed ("btn_Sleeping") its own first child, the bed's marker,
// shows while the player is near. A component of a map object; it lives with its map.
#pragma once

#include <string>

#include "world/RoleDiatnceEvent.h"

class EnableUITrigger : public RoleDiatnceEvent {
public:
    bool activeForVisiable = true;
    std::string m_uiNodeName;

    void awake() override;
    void OnAtived() override;
    void OnDisActive() override;

private:
    void tell(bool active);
};
