// The bus event "BROADCAST_addDialg" (GameData::BROADCAST_addDialg): open a dialog of a kind with its
// bag, from anywhere; the view manager listens. Its name and keys ("type", "param") are written here
// only. A plain value.
//
//   kro::UI::AddDialogEvent{kro::UI::ui_view_dialg_shopView, param}.send();
#pragma once

#include <memory>

#include "framework/uiParam.h"
#include "framework/ui_view.h"

namespace kro {
class DataBundle;
}

namespace kro::UI {

struct AddDialogEvent {
    ui_view type = ui_view_none;     // "type", as an int
    std::shared_ptr<uiParam> param;  // "param", may be null

    void send() const;
    // A missing "type" reads kind 0 and a missing "param" null (each with the bus's line about the
    // missing key); a null bundle reads both so.
    static AddDialogEvent read(const DataBundle* bundle);
};

}  // namespace kro::UI
