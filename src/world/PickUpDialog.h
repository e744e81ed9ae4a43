// What the game's model uses of the pick-up dialog (CollectView, kind ui_view_dialg_collectView,
// "Prefabs/view/CollectView"): the goods on offer, whether they are a task's reward that asks first, and
// the listeners told what is left when it closes. The dialog implements it; the model opens the dialog
// by kind through the view stack and sets it up on the answer, before its first frame. Owned by the view
// stack like any dialog.
//
//   if (PickUpDialog* d = PickUpDialog::open()) {
//       d->addCloseListener({gc, &GameControl::onCollectViewClose});
//       d->setPickItem(goods, true);
//   }
#pragma once

#include <cstdint>
#include <map>

#include "framework/Callback.h"

class PickUpDialog {
public:
    using Goods = std::map<int32_t, int32_t>;  // definition id -> count

    // The goods on offer; isCollect false (a task reward) shows the reward's title and button captions.
    virtual void setPickItem(Goods dic, bool isCollect) = 0;
    // Told the goods still on offer when the dialog closes, at most once, after the listeners before it.
    virtual void addCloseListener(kro::Callback<const Goods&> listener) = 0;
    // A task's reward asks before it goes.
    virtual void askBeforeClosing() = 0;

    // Opens the dialog; null when it could not be opened.
    static PickUpDialog* open();

protected:
    ~PickUpDialog() = default;
};
