// A switch of scene objects by the story: while every task it lists is completed (also when it lists
// none), group 1 is shown and group 2 hidden; otherwise group 3 is shown and group 4 hidden. It applies
// when the player enters or leaves its area, and at once when a listed task completes while the player
// stands in it. A distance trigger (kind 13) that tells the game controller, which switches the groups.
// A component of a map object; it lives with its map.
//
//   { "type": "TaskCheck", "m_activedDistance": 6, "m_cmptTasks": [25],
//     "m_targetObject2": [{"ref": "web"}], "m_targetObject3": [{"ref": "web"}] }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/CheckTrigger.h"
#include "world/RoleDiatnceEvent.h"

namespace kro {
class DataBundle;
}

class TaskCheck : public RoleDiatnceEvent {
public:
    ObjectGroup m_targetObject1;  // shown when every task is completed
    ObjectGroup m_targetObject2;  // hidden then
    ObjectGroup m_targetObject3;  // shown otherwise
    ObjectGroup m_targetObject4;  // hidden otherwise
    std::vector<int32_t> m_cmptTasks;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnAtived() override;
    void OnDisActive() override;

    // "TaskChanged": a listed task was just completed while the player stands in the area.
    void TaskChanged(const std::string& name, kro::DataBundle* bundle);
    // Shows and hides the groups by the listed tasks (the controller's answer).
    void apply() const;

private:
    void tell();
};
