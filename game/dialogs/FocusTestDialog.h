#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The closing notice of a focus-test build: any button opens the address of its first link
// in the browser and ends the program. The owner is not told.
class FocusTestDialog : public DU3Dialog
{
public:
    static constexpr int kId = 1001;

    explicit FocusTestDialog(DialogOwner* owner);
    ~FocusTestDialog() override;

    void OnButtonReleased(int id) override;
};

} // namespace Kite
