// The level designer's game-settings dialog of the serving game: F8 in level-design mode opens
// it with the round's values; its buttons make the round's customers anew, restart the clock
// and goals, or write the settings into the sub-level file. The new customers and goals take
// effect in the round being played: a new screen would build both again from the sub-level.
#include "game/minigames/RoruzEVeda.h"

#include "framework/util/SaturatingCast.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/SORDialog.h"
#include "game/minigames/SORTool.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/DU3Edit.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Kite {

namespace {

// The dialog's edit fields.
enum SORField
{
    kSecondsField = 0,
    kGoalField = 1,
    kSuperGoalField = 2,
    kDifficultyIdsField = 3,
    kCustomerIdsField = 4,
    kLevelField = 5,
    kSubLevelField = 6,
    kLayerField = 7,
    kCakeIdsField = 8,
    kFrostingIdsField = 9,
    kMostLayersField = 10,
};
// The fields that show the designer's own texts, in the order of the screen's five texts.
constexpr int kTextFields[] = {kDifficultyIdsField, kCustomerIdsField, kCakeIdsField,
                               kFrostingIdsField, kMostLayersField};

// The dialog's buttons.
constexpr int kRescheduleButton = 0;
constexpr int kSaveButton = 1;
constexpr int kApplyButton = 2;

uint16_t HudValue(int value)
{
    return static_cast<uint16_t>(std::clamp(value, 0, static_cast<int>(UINT16_MAX)));
}

void SetField(DU3Dialog& dialog, int field, const std::string& text)
{
    if (field < dialog.GetEditCount() && dialog.GetEdit(field) != nullptr)
        dialog.GetEdit(field)->SetText(text, true);
}

} // namespace

void RoruzEVeda::KeyDown(int keyCode)
{
    if (keyCode == kLevelDesignKey && IsLevelDesignMode()) {
        ShowSORDialog();
        return;
    }
    ZozuConveyor::KeyDown(keyCode);
}

void RoruzEVeda::ShowSORDialog()
{
    if (mSORDialog || mSORDialogTemplate == nullptr)
        return;
    auto* dialog = new SORDialog(this);
    dialog->BuildFromTemplate(*mSORDialogTemplate);
    LevelManager* levels = LevelManager::Instance();
    const std::string level = std::to_string(levels->GetCurrentLevelId());
    const int subLevel =
        levels->mCurrentSubLevel != nullptr ? levels->GetCurrentSubLevelNumber() : -1;
    SetField(*dialog, kSecondsField, std::to_string(mLevelHud.mTotalSeconds));
    SetField(*dialog, kGoalField, std::to_string(mLevelHud.mGoal));
    SetField(*dialog, kSuperGoalField, std::to_string(mLevelHud.mSuperGoal));
    SetField(*dialog, kLevelField, level);
    SetField(*dialog, kSubLevelField, std::to_string(subLevel));
    SetField(*dialog, kLayerField, level);
    for (size_t i = 0; i < mSORTexts.size(); ++i)
        SetField(*dialog, kTextFields[i], mSORTexts[i]);
    mSORDialog = DialogHandle(dialog);
    dialog->Show();
}

std::string RoruzEVeda::SORField(int field)
{
    DU3Dialog* dialog = mSORDialog.Get();
    if (dialog == nullptr || field >= dialog->GetEditCount() || dialog->GetEdit(field) == nullptr)
        return std::string();
    return dialog->GetEdit(field)->mString;
}

void RoruzEVeda::ApplySORDialog()
{
    mLevelHud.Start(mLevelHud.mDayNumber, HudValue(ReadLeadingInt(SORField(kGoalField))),
                    HudValue(ReadLeadingInt(SORField(kSuperGoalField))),
                    HudValue(ReadLeadingInt(SORField(kSecondsField))));
}

void RoruzEVeda::RescheduleFromSORDialog()
{
    auto* dialog = dynamic_cast<SORDialog*>(mSORDialog.Get());
    if (dialog == nullptr)
        return;
    const int64_t goal = ReadLeadingInt(SORField(kGoalField));
    const int64_t superGoal = ReadLeadingInt(SORField(kSuperGoalField));
    const int mostLayers = std::max(1, ReadLeadingInt(SORField(kMostLayersField)));
    SORTool tool;
    tool.BuildRoundSchedule(mostLayers, SaturatingInt((goal + superGoal) / 2),
                            ReadLeadingInt(SORField(kSecondsField)), dialog->GetEditList3(),
                            dialog->GetEditList4());
    EquipmentManager* equipment = EquipmentManager::Instance();
    equipment->ClearAllowedTreats();
    equipment->AddAllowedCakes(dialog->GetEditList8());
    equipment->AddAllowedFrostings(dialog->GetEditList9());
    mCustomers->PrepareScheduledCustomers();
}

// The customer-ids field lists customer types, not a count: the day keeps the most customers
// at once that the round plays with.
void RoruzEVeda::SaveSORDialogSettings()
{
    constexpr int kSavedFields[] = {kLevelField,     kSubLevelField, kLayerField,     kGoalField,
                                    kSuperGoalField, kSecondsField,  kMostLayersField};
    int values[std::size(kSavedFields)] = {};
    for (size_t i = 0; i < std::size(kSavedFields); ++i) {
        const std::string text = SORField(kSavedFields[i]);
        if (text.empty())
            return;
        values[i] = ReadLeadingInt(text);
    }
    LevelManager::Instance()->SaveSubLevelFile(values[0], values[1], values[2], values[3],
                                               values[4], values[5], mCustomers->MaxCustomers(),
                                               values[6], false, 1);
}

// The round goes on under the designer's hand: the screen takes the keys again, so that the
// key opens the dialog once more.
void RoruzEVeda::CloseSORDialog()
{
    CloseDialog(mSORDialog);
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
}

void RoruzEVeda::AnswerSORDialog(int buttonId)
{
    // The designer's texts stay for the next opening of the dialog.
    for (size_t i = 0; i < mSORTexts.size(); ++i)
        mSORTexts[i] = SORField(kTextFields[i]);
    switch (buttonId) {
    case kRescheduleButton:
        RescheduleFromSORDialog();
        ApplySORDialog();
        CloseSORDialog();
        break;
    case kSaveButton:
        SaveSORDialogSettings();
        break;
    case kApplyButton:
        ApplySORDialog();
        CloseSORDialog();
        break;
    default:
        break;
    }
}

} // namespace Kite
