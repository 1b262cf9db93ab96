#pragma once

#include "framework/formats/ImageLib.h"
#include "game/dialogs/DialogHandle.h"
#include "game/ecard/ECardEmailFunctions.h"
#include "game/screenbase/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class DU3Button;
class DU3Dialog;
class DU3DialogTemplate;
class DU3Edit;
class ECardDesigner;
class ECardSendJob;
class ECardZozuRenderer;
class Graphics;
class HyperlinkWidgetDU3;
class MemoryImage;
class ZozuElements;
struct ECardSendRequest;
struct TempImage;

// The e-card screen: page 0 picks one of the player's saved wedding cakes (five slot buttons,
// rename, delete, back, next), page 1 takes the card's texts (six fields, back, send). Both
// pages are built from layout files in the dialog-template format; the selected cake's
// picture is drawn beside them. A cake handed over by the wedding-cake creator is added to
// the saved cakes and named, or, with all five slots full, replaces the slot the player picks.
//
// Loading runs on the screen manager's loader thread and touches only the screen's own
// objects, the image and text managers, the profile and the save file; the first-time
// explanation it prepares is shown from the attachment, on the main thread.
class ECard : public Screen
{
public:
    // The page-0 button ids.
    static constexpr int kSlotCount = 5;
    static constexpr int kRenameButton = 5;
    static constexpr int kDeleteButton = 6;
    static constexpr int kBackButton = 7;
    static constexpr int kNextButton = 8;
    // The page-1 button ids.
    static constexpr int kSendBackButton = 0;
    static constexpr int kSendButton = 1;
    // The dialog ids.
    static constexpr int kFirstTimeDialogId = 2302;
    static constexpr int kMessageDialogId = 0;
    static constexpr int kNewZozuNameDialogId = 1;
    static constexpr int kRenameZozuDialogId = 2;
    static constexpr int kDeleteZozuDialogId = 3;
    static constexpr int kSentDialogId = 4;
    static constexpr int kWarningDialogId = 5;
    // The part of a 502 x 380 cake picture in view, and where it goes.
    static constexpr int kPictureSourceX = 74;
    static constexpr int kPictureSourceY = 58;
    static constexpr int kPictureWidth = 356;
    static constexpr int kPictureHeight = 322;
    static constexpr int kPictureX = 393;
    static constexpr int kPictureY = 53;

    ECard();
    ~ECard() override;

    // The base's attachment, page 0, then the first-time explanation above it.
    void OnAttachedToManager(WidgetManager* manager) override;
    // The page's widgets and every open dialog of the screen go, then the base's detachment.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // Idle while the first-time explanation or the quit dialog is open; otherwise the redraw,
    // the outcome of a send that has ended, the page change, the name request, the warning and
    // the message, in that order.
    void Update() override;
    void Draw(Graphics* g) override;
    // Both names are ignored; whether the layouts and catalogues loaded is IsECardLoaded.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void UnloadResources() override;
    void OnDialogButton(int dialogId, int buttonId) override;
    void OnButtonReleased(int id) override;

    // Whether the last load found its layouts, card layout and catalogues.
    bool IsECardLoaded() const { return mECardLoaded; }

    virtual void DrawPageImages(Graphics* g);
    // The first-time explanation and the three layouts, stopping at the first that fails.
    virtual bool LoadDesigns();
    virtual bool LoadChooseLayout(const std::string& path);
    virtual bool LoadSendLayout(const std::string& path);
    // Replaces the widgets and images on view by those of page 0 or 1; nothing for another
    // page or a page without a layout.
    virtual void BuildPage(int page);
    virtual void ClearPage();
    // The next button shows only with a cake selected and the send page reachable.
    void UpdateNextButton();

    // --- Sending ---
    // Renders the card, writes it as a private temporary JPEG file and starts sending it with
    // the page's texts on a worker thread; the screen's update shows the outcome once the
    // service has answered or the call has failed, and the file goes again whatever happened.
    // A picture that cannot be written is told as a failed send. Nothing without a selected
    // cake, without the six fields of the send page, or while a send is under way.
    virtual void SendCard();
    // Whether a card is on its way to the service.
    bool IsSending() const { return mSendJob != nullptr; }
    // Fills every field of the request but the picture's path; false (with the invalid-address
    // message shown) when the recipient's or the sender's address is empty.
    virtual bool FillSendRequest(ECardSendRequest* request);
    // The card of the picture and texts, owned by the designer; null when none was drawn.
    virtual Image* RenderCard(Image* picture, const std::string& title, const std::string& from,
                              const std::string& message);

    // --- Dialogs: each Show does nothing while its dialog is open ---
    // Nothing without the message template or without a message.
    virtual void ShowMessageDialog(bool setText);
    virtual void CloseMessageDialog();
    virtual void ShowNewZozuNameDialog();
    virtual void CloseNewZozuNameDialog();
    virtual void ShowDeleteZozuDialog(const std::string& name);
    virtual void CloseDeleteZozuDialog();
    // Deletes the first saved cake of that name (and the new cake of that name).
    virtual void DeleteZozu(const std::string& name);
    virtual void ShowSentDialog();
    virtual void CloseSentDialog();
    virtual void ShowRenameZozuDialog();
    virtual void CloseRenameZozuDialog();
    virtual void ShowWarningDialog();
    virtual void CloseWarningDialog();

    std::string mMessageText;
    // During a send only: a copy of the rendered card's pixels, as the JPEG writer takes them.
    std::unique_ptr<ImageLib::Image> mSendImage;
    std::shared_ptr<DU3DialogTemplate> mPageLayouts[2];
    int mCurrentPage = 0;
    std::vector<std::shared_ptr<HyperlinkWidgetDU3>> mHyperlinks;
    std::vector<std::shared_ptr<DU3Button>> mButtons;
    std::vector<std::shared_ptr<DU3Edit>> mEdits;
    bool mPageChangePending = false;
    int mPendingPage = 0;
    std::shared_ptr<ECardZozuRenderer> mZozuRenderer;
    // Points into a description the profile holds or mReplacedZozu keeps; not owned.
    ZozuElements* mSelectedZozu = nullptr;
    // One entry per saved cake, in the profile's order (fewer only after a failed load).
    std::vector<std::unique_ptr<MemoryImage>> mZozuPictures;
    // One of the screen's pictures; never owned here.
    MemoryImage* mSelectedPicture = nullptr;
    // The new cake's picture while it is in no list: held back for a replacement, or only
    // shown.
    std::unique_ptr<MemoryImage> mNewZozuPicture;
    std::vector<std::shared_ptr<TempImage>> mPageImages;
    DialogHandle mMessageDialog;
    DialogHandle mNewZozuNameDialog;
    DialogHandle mRenameZozuDialog;
    DialogHandle mDeleteZozuDialog;
    DialogHandle mSentDialog;
    DialogHandle mWarningDialog;
    std::shared_ptr<DU3DialogTemplate> mNewZozuNameTemplate;
    std::shared_ptr<DU3DialogTemplate> mDeleteZozuTemplate;
    std::shared_ptr<DU3DialogTemplate> mInfoTemplate;
    std::shared_ptr<DU3DialogTemplate> mRenameZozuTemplate;
    std::shared_ptr<DU3DialogTemplate> mWarningTemplate;
    bool mAskNewZozuName = false;
    bool mShowWarning = false;
    // The message dialog shows mMessageText at the next update (a load that failed).
    bool mShowMessage = false;
    bool mReplaceMode = false;
    std::shared_ptr<ECardDesigner> mDesigner;
    int mReplaceIndex = -1;
    std::shared_ptr<ZozuElements> mReplacedZozu;
    std::shared_ptr<DU3DialogTemplate> mFirstTimeTemplate;
    DialogHandle mFirstTimeDialog;
    // The first-time explanation built during loading, until the attachment shows it.
    std::unique_ptr<DU3Dialog> mUnshownFirstTimeDialog;
    bool mECardLoaded = false;
    // The certificate of the request being sent.
    std::string mCertificate;
    // The e-mail service client's calls.
    ECardEmailFunctions mEmailService = DefaultECardEmailFunctions();
    // The send under way, and the path of its picture.
    std::unique_ptr<ECardSendJob> mSendJob;
    std::string mSendPath;

private:
    bool LoadECard();
    // A load that stopped short: the failure is shown at the first update, and the creator's
    // new cake is saved with the profile's designs when a slot is free.
    void ReportFailedLoad();
    // The text of page field `index`; the send page has at least six.
    const std::string& FieldText(size_t index) const;
    // Copies the card's pixels into mSendImage; false for a card without pixels.
    bool MakeSendImage(Image* card);
    void ShowSendOutcome(HRESULT result, int32_t lastError);
    // Shows the outcome of a send that has ended and cleans up after it.
    void FinishSend();
    // Waits for a send under way to end and cleans up after it, showing nothing.
    void AbandonSend();
    // Removes the send's picture file (when it has one) and the picture's copy.
    void CleanUpSend(const std::string& jpegPath);
    bool LoadLayout(int page, const std::string& path);
    void BuildButtons(DU3DialogTemplate& layout);
    void BuildEdits(DU3DialogTemplate& layout);
    void BuildHyperlinks(DU3DialogTemplate& layout);
    void LabelSlots();
    void DrawTexts(Graphics* g);
    bool SendPageReachable() const;
    void SelectSlot(int slot);
    void ReplaceSlot(int slot);
    void NameNewZozu();
    void RenameSelectedZozu();
    void CancelRename();
    void EndReplacement();
    // The text of the dialog's first edit field; false when it has none.
    static bool ReadEditName(const DialogHandle& dialog, std::string& name);
    // The first page button whose label is `label`, or null.
    DU3Button* FindButtonLabelled(const std::string& label) const;
    std::unique_ptr<MemoryImage> RenderPicture(const ZozuElements& description);
    // Shows a built dialog (the application owns it from now on) and keeps its handle.
    void OpenDialog(DialogHandle& field, DU3Dialog* dialog);
    static void CloseDialog(DialogHandle& field);
};

} // namespace Kite
