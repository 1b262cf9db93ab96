#pragma once

#include "tests/support/RecordingScene.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyCodes.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/ConfirmDialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DialogHandle.h"
#include "game/dialogs/MainMenuConfirmDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "game/dialogs/SaveCompleteDialog.h"

#include <memory>
#include <string>

namespace TestSupport {

// A shop-floor scene that runs the save chain as every screen will: it opens and closes the
// quit confirmation, the invitation to save, the save slots and the save-complete notice from
// their templates in the data root (loaded when it is attached), never two of a kind, and
// records each of these calls as RecordingScene does. Escape asks to quit, as on every screen.
// It loads no resources, and its Draw renders the queued dialog snapshots first, as every
// screen's does.
//
// An occupied slot that the save-slots dialog reports is saved into at once, as the scene
// does when the player answers yes to the overwrite question (mConfirmOverwrite false: the
// report is only recorded).
class SaveChainScene : public RecordingScene
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
    }
    void UnloadResources() override {}
    void RecordImageLists() override {}
    void Draw(Kite::Graphics* g) override
    {
        RenderQueuedImages(g);
        g->SetColor(Kite::Color{40, 60, 90, 255});
        g->FillRect(0, 0, mWidth, mHeight);
    }

    void OnAttachedToManager(Kite::WidgetManager* manager) override
    {
        RecordingScene::OnAttachedToManager(manager);
        mQuitTemplate = Load("QuitMessage");
        mInviteTemplate = Load("InviteToSaveDialog");
        mSlotsTemplate = Load("PlayerSaveSlotsDialog");
        mCompleteTemplate = Load("SaveComplete");
    }

    void KeyDown(int keyCode) override
    {
        if (keyCode == Platform::VK_ESCAPE)
            ShowQuitDialog();
        else
            RecordingScene::KeyDown(keyCode);
    }

    void ShowQuitDialog() override
    {
        mCalls.push_back("ShowQuitDialog");
        if (mQuit)
            return;
        mQuit = Open(new Kite::MainMenuConfirmDialog(this), mQuitTemplate);
    }
    void CloseQuitDialog() override
    {
        RecordingScene::CloseQuitDialog();
        CloseAnimated(mQuit);
    }
    void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles) override
    {
        RecordingScene::ShowSaveAndExitDialog(afterSubLevel, subLevelWon, ownerHandles);
        if (mInvite)
            return;
        mInvite = Open(new Kite::SaveAndExitDialog(this, afterSubLevel, subLevelWon, ownerHandles),
                       mInviteTemplate, true);
    }
    bool CloseSaveAndExitDialog() override
    {
        mCalls.push_back("CloseSaveAndExitDialog");
        auto* dialog = dynamic_cast<Kite::SaveAndExitDialog*>(mInvite.Get());
        if (dialog == nullptr)
            return false;
        const bool afterSubLevel = dialog->IsAfterSubLevel();
        CloseAnimated(mInvite);
        return afterSubLevel;
    }
    void ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                   bool subLevelWon) override
    {
        mCalls.push_back("ShowPlayerSaveSlotsDialog " + Flag(quitAfterSave) + " " +
                         Flag(fromSubLevelEnd) + " " + Flag(subLevelWon));
        if (mSlots || mSlotsTemplate == nullptr)
            return;
        mSlots =
            Open(new Kite::PlayerSaveSlotsDialog(this, quitAfterSave, fromSubLevelEnd, subLevelWon),
                 mSlotsTemplate);
    }
    void ClosePlayerSaveSlotsDialog() override
    {
        mCalls.push_back("ClosePlayerSaveSlotsDialog");
        CloseAnimated(mSlots);
    }
    void ShowSaveCompleteDialog() override
    {
        mCalls.push_back("ShowSaveCompleteDialog");
        if (mComplete)
            return;
        mComplete = Open(new Kite::SaveCompleteDialog(this), mCompleteTemplate);
    }
    void CloseSaveCompleteDialog() override
    {
        mCalls.push_back("CloseSaveCompleteDialog");
        if (mComplete)
            mComplete->Remove();
        mComplete.Reset();
    }

    void OnDialogButton(int dialogId, int buttonId) override
    {
        RecordingScene::OnDialogButton(dialogId, buttonId);
        auto* slots = dynamic_cast<Kite::PlayerSaveSlotsDialog*>(mSlots.Get());
        const Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer();
        // The dialog reports an occupied slot with the slot still selected; after a save the
        // selection is cleared.
        if (dialogId == Kite::PlayerSaveSlotsDialog::kId && mConfirmOverwrite && slots != nullptr &&
            player != nullptr && buttonId >= 0 && buttonId <= 7 &&
            player->GetSelectedSlot() == buttonId)
            slots->SaveIntoSelectedSlot();
    }

    Kite::DialogHandle mQuit;
    Kite::DialogHandle mInvite;
    Kite::DialogHandle mSlots;
    Kite::DialogHandle mComplete;
    bool mConfirmOverwrite = true;

private:
    static std::shared_ptr<Kite::DU3DialogTemplate> Load(const std::string& name)
    {
        auto dialogTemplate = std::make_shared<Kite::DU3DialogTemplate>();
        dialogTemplate->Load(("Resources/Dialogs/" + name + ".xml").c_str());
        return dialogTemplate;
    }
    // Builds and shows the dialog, brought to the front of the widgets with `front`.
    static Kite::DialogHandle Open(Kite::DU3Dialog* dialog,
                                   const std::shared_ptr<Kite::DU3DialogTemplate>& from,
                                   bool front = false)
    {
        Kite::DU3DialogTemplate empty;
        dialog->BuildFromTemplate(from != nullptr ? *from : empty);
        if (front)
            Kite::ShowInFront(*dialog);
        else
            dialog->Show();
        return Kite::DialogHandle(dialog);
    }
    static void CloseAnimated(Kite::DialogHandle& handle)
    {
        if (handle)
            handle->Close();
        handle.Reset();
    }

    std::shared_ptr<Kite::DU3DialogTemplate> mQuitTemplate;
    std::shared_ptr<Kite::DU3DialogTemplate> mInviteTemplate;
    std::shared_ptr<Kite::DU3DialogTemplate> mSlotsTemplate;
    std::shared_ptr<Kite::DU3DialogTemplate> mCompleteTemplate;
};

} // namespace TestSupport
