// The talk range of a teammate (distance-trigger kind 12), on the teammate's own object: entering and
// leaving it tell the game controller, which offers the talk button at home. It lives with its teammate.
#pragma once

#include "world/RoleDiatnceEvent.h"

class TeammateTalkTrigger : public RoleDiatnceEvent {
public:
    void awake() override;
    void OnAtived() override;
    void OnDisActive() override;

private:
    void tell(bool active);
};
