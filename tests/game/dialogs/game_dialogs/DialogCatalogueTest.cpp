// Every dialog class of the game, built from each of its sample templates: its fixed id (or
// the opener's) and its modality.
#include "GameDialogsFixture.h"

#include "framework/widgets/KeyCodes.h"

#include "game/dialogs/CTDialog.h"
#include "game/dialogs/ConfirmBuyDialog.h"
#include "game/dialogs/ConfirmDialog.h"
#include "game/dialogs/DeletePlayerDialog.h"
#include "game/dialogs/DeleteZozuDialog.h"
#include "game/dialogs/ECardInfoDialog.h"
#include "game/dialogs/EndSubLevelDialog.h"
#include "game/dialogs/FocusTestDialog.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/MainMenuConfirmDialog.h"
#include "game/dialogs/MenuDialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/PlayMiniGameDialog.h"
#include "game/dialogs/RenameDialog.h"
#include "game/dialogs/SORDialog.h"
#include "game/dialogs/SaveWeddingZozuDialog.h"
#include "game/dialogs/SetNameDialog.h"
#include "game/dialogs/StartPlayDialog.h"

#include <functional>

namespace GameDialogTests {
namespace {

using Kite::DU3Dialog;
using Kite::Screen;

// One row pairs a dialog class with one template. A class is repeated for each further template,
// and also where the constructor's arguments decide the outcome: OptionsDialog has two rows on the
// same template, id 6 not modal and id 1 modal.
struct CatalogueEntry
{
    const char* className;
    // Handed to Build() as a bare name, so it has to be a file under Resources/Dialogs without its
    // extension. The test with the empty template ignores it.
    const char* templateName;
    // Returns a new dialog that nobody owns yet. The caller has to pass it straight to Build(),
    // which stores it in mOwned.
    std::function<DU3Dialog*(Screen*)> make;
    // Ids are not unique across classes: 3 belongs to both DeleteZozuDialog and LoseDialog, so an
    // id alone does not identify a class.
    int id;
    bool modal;
};

// For classes constructed from the owner alone. The id and modality expected in such a row are
// therefore the class's own, not something the test passed in.
template <typename Dialog> std::function<DU3Dialog*(Screen*)> Fixed()
{
    return [](Screen* owner) { return new Dialog(owner); };
}
// For classes whose opener chooses the id. The row repeats that number as the expected id, so
// WithId<...>(6) must stand beside a 6. The lambda captures id by value because it lives on in the
// table after this call has returned.
template <typename Dialog> std::function<DU3Dialog*(Screen*)> WithId(int id)
{
    return [id](Screen* owner) { return new Dialog(id, owner); };
}
// OptionsDialog takes its modality from the opener as well, so both captured values have to agree
// with the last two columns of the row.
std::function<DU3Dialog*(Screen*)> Options(int id, bool modal)
{
    return [id, modal](Screen* owner) { return new Kite::OptionsDialog(id, owner, modal); };
}

const std::vector<CatalogueEntry>& Catalogue()
{
    // Built on the first call and then shared by both tests. It holds only factories, never
    // dialogs, so every pass through the rows works on fresh objects. A new dialog class or
    // template needs its own row here to be covered by the tests below.
    static const std::vector<CatalogueEntry> catalogue = {
        {"ConfirmBuyDialog", "Shure", Fixed<Kite::ConfirmBuyDialog>(), 500, false},
        {"ConfirmDialog", "ConfirmRestart", Fixed<Kite::ConfirmDialog>(), -1, true},
        {"ConfirmDialog", "ConfirmSaveOverwrite", Fixed<Kite::ConfirmDialog>(), -1, true},
        {"ConfirmDialog", "ConfirmMainMenu", Fixed<Kite::ConfirmDialog>(), -1, true},
        {"CTDialog", "CTDialog0", Fixed<Kite::CTDialog>(), 1, true},
        {"DeleteZozuDialog", "DeleteZozuDialog", Fixed<Kite::DeleteZozuDialog>(), 3, true},
        {"DeletePlayerDialog", "DeletePlayerDialog", WithId<Kite::DeletePlayerDialog>(6), 6, true},
        {"DeletePlayerDialog", "ReplayGameDialog", WithId<Kite::DeletePlayerDialog>(7), 7, true},
        {"ECardInfoDialog", "InfoOkBlueDialog", WithId<Kite::ECardInfoDialog>(0), 0, true},
        {"ECardInfoDialog", "InfoOkBlueDialog", WithId<Kite::ECardInfoDialog>(4), 4, true},
        {"EndSubLevelDialog", "SucceedDialog", Fixed<Kite::EndSubLevelDialog>(), 2, false},
        {"FocusTestDialog", "FocusTestDialog", Fixed<Kite::FocusTestDialog>(), 1001, true},
        {"InfoDialog", "InfoDialog", WithId<Kite::InfoDialog>(5), 5, false},
        {"InfoDialog", "InfoDialog1", WithId<Kite::InfoDialog>(8), 8, false},
        {"LoseDialog", "LoseDialog", Fixed<Kite::LoseDialog>(), 3, false},
        {"MainMenuConfirmDialog", "QuitMessage", Fixed<Kite::MainMenuConfirmDialog>(), 1000, true},
        {"MenuDialog", "MenuDialog", Fixed<Kite::MenuDialog>(), 4, true},
        {"MenuDialog", "MG_MenuDialog", Fixed<Kite::MenuDialog>(), 4, true},
        {"MenuDialog", "MG_CC_MenuDialog", Fixed<Kite::MenuDialog>(), 4, true},
        {"NewPlayerDialog", "NewPlayerDialog", WithId<Kite::NewPlayerDialog>(5), 5, true},
        {"NewPlayerDialog", "NewZozuNameDialog", WithId<Kite::NewPlayerDialog>(1), 1, true},
        {"OptionsDialog", "OptionsDialog", Options(6, false), 6, false},
        {"OptionsDialog", "OptionsDialog", Options(1, true), 1, true},
        {"PlayMiniGameDialog", "PlayMiniGameDialog", Fixed<Kite::PlayMiniGameDialog>(), 0, true},
        {"RenameDialog", "RenameZozuDialog", Fixed<Kite::RenameDialog>(), 2, true},
        {"SaveWeddingZozuDialog", "WeddingZozuSlots", Fixed<Kite::SaveWeddingZozuDialog>(), 0,
         false},
        {"SetNameDialog", "SetNameDialog", Fixed<Kite::SetNameDialog>(), 1, false},
        {"SORDialog", "SORDialog", Fixed<Kite::SORDialog>(), 100, false},
        {"StartPlayDialog", "StartGameDialog", Fixed<Kite::StartPlayDialog>(), 0, true},
        {"StartPlayDialog", "StartSORGameDialog", Fixed<Kite::StartPlayDialog>(), 0, true},
        {"StartPlayDialog", "StartCopyZozuDialog", Fixed<Kite::StartPlayDialog>(), 0, true},
        {"StartPlayDialog", "StartVuzevOdadoDialog", Fixed<Kite::StartPlayDialog>(), 0, true},
    };
    return catalogue;
}

TEST_F(GameDialogsTest, EveryClassHasItsIdAndModalityWithEachOfItsTemplates)
{
    for (const CatalogueEntry& entry : Catalogue()) {
        // The expectations below don't stop the loop when they fail, so the trace is what tells
        // which class and template a failure belongs to.
        SCOPED_TRACE(std::string(entry.className) + " from " + entry.templateName);
        DU3Dialog* dialog = Build(entry.make(&mOwner), entry.templateName);
        EXPECT_EQ(dialog->mId, entry.id);
        EXPECT_EQ(dialog->IsModal(), entry.modal);
        // Compares addresses: the dialog has to keep the very screen its factory was given.
        EXPECT_EQ(dialog->GetOwner(), &mOwner);
        // Every sample template gives its dialog a size and at least one button.
        EXPECT_GT(dialog->mWidth, 0);
        EXPECT_GT(dialog->GetButtonCount(), 0);
    }
}

// Apart from the width, this test asserts nothing: it passes when each class gets through
// building, keys and buttons although the buttons, texts, images or fields it may look for are
// absent.
TEST_F(GameDialogsTest, EveryClassCopesWithATemplateWithoutElements)
{
    // Classes with several rows meet the same empty template again, which still matters where the
    // rows differ in constructor arguments.
    for (const CatalogueEntry& entry : Catalogue()) {
        SCOPED_TRACE(entry.className);
        DU3Dialog* dialog = Build(entry.make(&mOwner), Fixture("Empty.xml"));
        EXPECT_EQ(dialog->mWidth, 200);
        // Enter comes before Right, so it arrives when no key has yet had a chance to move the
        // focus.
        for (int key : {Platform::VK_ESCAPE, Platform::VK_RETURN, Platform::VK_RIGHT})
            dialog->KeyDown(key);
        // The template has no buttons, so each of these ids is one that has no button behind it.
        // Button 3 makes MenuDialog request a shutdown, which RecordingGameApp merely notes in
        // mCalls, so the loop can carry on.
        for (int button = 0; button < 5; ++button)
            dialog->OnButtonReleased(button);
    }
}

} // namespace
} // namespace GameDialogTests
