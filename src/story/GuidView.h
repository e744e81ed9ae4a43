// The lessons' guide overlay on the template "Prefabs/teachPanel": a dark mask with a hole over the
// control a lesson points at, a pointer and a text panel. The view that shows a lesson creates it under
// its own canvas, keeps it (GameView::mTeachPanel) and destroys it when the lesson step ends.
//
// So far it remembers the control it points at; the mask, the pointer's move and the texts come with
// the tutorial's own code.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}

class GuidView : public engine::Component {
public:
    engine::Ref<engine::GameObject> mTxtPanel;  // the text panel
    engine::Ref<engine::GameObject> mTarget;    // the highlighted control

    // Points at obj on the canvas mCanvas; hastweener: obj is still moving, so the highlight waits;
    // isShow: the hole shows at the target's size at once.
    void setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& mCanvas, bool hastweener, bool isShow);
};
