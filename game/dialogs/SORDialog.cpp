/*
 * Turns the text of numbered edit fields into lists of integers. The public getters each fix one
 * field index and share GetEditList, which fetches the field and hands its text to ParseEditText,
 * so an override of that parser changes what they all return.
 */
#include "game/dialogs/SORDialog.h"

#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/TextUtils.h"

namespace Kite {

SORDialog::SORDialog(DialogOwner* owner) : DU3Dialog(kId, owner, false) {}

SORDialog::~SORDialog() = default;

std::vector<int> SORDialog::GetEditList4()
{
    return GetEditList(4);
}

std::vector<int> SORDialog::GetEditList3()
{
    return GetEditList(3);
}

std::vector<int> SORDialog::GetEditList8()
{
    return GetEditList(8);
}

std::vector<int> SORDialog::GetEditList9()
{
    return GetEditList(9);
}

std::vector<int> SORDialog::ParseEditText(const std::string& text)
{
    if (text.empty())
        return {};
    return ParseIntList(text.c_str());
}

std::vector<int> SORDialog::GetEditList(int index)
{
    const std::shared_ptr<DU3Edit>& field = GetEdit(index);
    if (field == nullptr)
        return {};
    return ParseEditText(field->mString);
}

} // namespace Kite
