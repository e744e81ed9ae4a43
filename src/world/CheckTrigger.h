// A one-time switch of a map: on its first frame it looks at another object's own active flag and sets
// four groups of objects by it: with the object active, group 1 is shown and group 2 hidden; without it
// (or with none named), group 3 is shown and group 4 hidden. Unset entries are skipped. A component in a
// map template; it acts once and then stays idle with its object.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/BaseScript.h"

using ObjectGroup = std::vector<engine::Ref<engine::GameObject>>;
// With `met`, shows every object of `shown` and hides those of `hidden`, else shows `shownOtherwise` and
// hides `hiddenOtherwise`; unset entries are skipped. The four groups of the map's switches.
void switchObjectGroups(bool met, const ObjectGroup& shown, const ObjectGroup& hidden,
                        const ObjectGroup& shownOtherwise, const ObjectGroup& hiddenOtherwise);

class CheckTrigger : public kro::BaseScript {
public:
    engine::Ref<engine::GameObject> m_trigger;
    std::vector<engine::Ref<engine::GameObject>> m_targetObject1;
    std::vector<engine::Ref<engine::GameObject>> m_targetObject2;
    std::vector<engine::Ref<engine::GameObject>> m_targetObject3;
    std::vector<engine::Ref<engine::GameObject>> m_targetObject4;

    CheckTrigger();
    void start() override;

private:
    engine::Routine excuteCheck();
};
