#pragma once

namespace Kite {

// Receives the toggles of a check box, under the id the check box was given.
class CheckboxListener
{
public:
    virtual ~CheckboxListener() = default;

    virtual void OnCheckboxToggled(int id, bool checked)
    {
        (void)id;
        (void)checked;
    }
};

} // namespace Kite
