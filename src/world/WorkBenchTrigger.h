// A workbench of the home base: its picture follows the bench's level (its template picture while it
// is not built; the cooking bench lights its "Fire" child once built), and while the player is within
// reach the HUD's workbench button shows the bench's icon (the sprite of its marker). A component of a
// map object with a sprite renderer of its own and a marker with one; it lives with its map.
#pragma once

#include <cstdint>
#include <string>

#include "data/ControlBench_type.h"
#include "framework/DataBundle.h"
#include "world/RoleDiatnceWithFlagEvent.h"

class WorkBenchTrigger : public RoleDiatnceWithFlagEvent {
public:
    ControlBench_type m_workBench = ControlBench_type_none;
    int32_t curIndex = -1;  // the level whose picture shows

    void awake() override;
    void update() override;
    bool restsWhileFar() const override { return false; }  // its update does more than the test
    void onDestroy() override;
    void OnAtived() override;
    void OnDisActive() override;

    // The picture of the bench's level.
    void flushSpriteRender();
    // "PlayerDataChanged" type 2 of this bench: it was just built.
    void BroadcaseListener(const std::string& name, kro::DataBundle* bundle);

private:
    // The picture of a level; false for a level the workbench data lacks.
    bool showLevel(int32_t level);
};
