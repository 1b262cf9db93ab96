#pragma once

#include "game/dialogs/DU3Dialog.h"

#include <string>
#include <vector>

namespace Kite {

// The Roruz-e-Veda dialog: the numbers typed into its edit fields 3, 4, 8 and 9 (counted in
// template order) as lists.
class SORDialog : public DU3Dialog
{
public:
    static constexpr int kId = 100;

    explicit SORDialog(DialogOwner* owner);
    ~SORDialog() override;

    virtual std::vector<int> GetEditList4();
    virtual std::vector<int> GetEditList3();
    virtual std::vector<int> GetEditList8();
    virtual std::vector<int> GetEditList9();
    // An empty text gives an empty list; any other text its numbers.
    virtual std::vector<int> ParseEditText(const std::string& text);

private:
    // The numbers of edit field `index`; empty without that field.
    std::vector<int> GetEditList(int index);
};

} // namespace Kite
