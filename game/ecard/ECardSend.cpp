// Sending a card: the rendered card as a private temporary JPEG file, the request from the
// send page's fields, the e-mail service client's call and its outcome in a dialog.
#include "game/ecard/ECard.h"

#include "framework/app/DebugPrint.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/SettingsText.h"
#include "game/app/TextManager.h"
#include "game/ecard/ECardDesigner.h"
#include "game/ecard/ECardImageTempPath.h"
#include "game/ecard/ECardSendJob.h"
#include "game/ecard/ECardSendRequest.h"
#include "game/toolkit/DU3Edit.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cstring>

namespace Kite {
namespace {

// The send page's fields by position.
constexpr size_t kToName = 0;
constexpr size_t kToAddress = 1;
constexpr size_t kFromName = 2;
constexpr size_t kFromAddress = 3;
constexpr size_t kTitle = 4;
constexpr size_t kMessage = 5;
constexpr size_t kSendFieldCount = 6;

constexpr int32_t kGameId = 2055;
// The service's status for an address it refuses.
constexpr int32_t kInvalidAddressStatus = 53;
const char* const kGameFolder = "dulcetta3";
const char* const kCompanyName = "Quillfern Games";
const char* const kCertificateSetting = "ECardService\\Certificate";
const char* const kInvalidEmailText = "ID__TEXT_ECARD_INVALID_EMAIL";
const char* const kFailedToConnectText = "ID__TEXT_ECARD_CANT_SEND_FAILED_TO_CONNECT";
const char* const kEmpty = "";

} // namespace

const std::string& ECard::FieldText(size_t index) const
{
    // The index is not checked here: SendCard and FillSendRequest compare mEdits.size() with
    // kSendFieldCount before they ask. The reference is to the field's own string, so a c_str()
    // taken from it holds only while that text is unchanged.
    return mEdits[index]->mString;
}

Image* ECard::RenderCard(Image* picture, const std::string& title, const std::string& from,
                         const std::string& message)
{
    mDesigner->SetTexts(title, from, message);
    mDesigner->SetZozuImage(picture);
    return mDesigner->Render();
}

bool ECard::MakeSendImage(Image* card)
{
    // Dropped first, so that each failure below leaves mSendImage null.
    mSendImage.reset();
    // The cast gives null for a null card as well as for an image of another kind.
    auto* memory = dynamic_cast<MemoryImage*>(card);
    if (memory == nullptr || memory->mWidth <= 0 || memory->mHeight <= 0)
        return false;
    // Both sides are widened before the product, so it is not computed in int.
    const size_t count = static_cast<size_t>(memory->mWidth) * static_cast<size_t>(memory->mHeight);
    // An untouched card gets its pixels here, transparent black.
    const uint32_t* bits = memory->GetBits();
    if (bits == nullptr)
        return false;
    // The image to be written owns its pixels and does not depend on the card's buffer afterwards.
    auto copy = std::make_unique<uint32_t[]>(count);
    std::copy(bits, bits + count, copy.get());
    mSendImage =
        std::make_unique<ImageLib::Image>(memory->mWidth, memory->mHeight, std::move(copy));
    return true;
}

void ECard::SendCard()
{
    // One send at a time: a job stays in mSendJob until FinishSend or AbandonSend drops it, even
    // when its call has already ended.
    if (mSelectedPicture == nullptr || mSendJob != nullptr)
        return;
    if (mEdits.size() < kSendFieldCount) {
        DebugPrint("E-card: the send page has %zu fields, not the six a card needs\n",
                   mEdits.size());
        return;
    }
    // An empty base is not refused yet. The request is filled first, so a missing address is
    // reported before a file problem.
    const std::string base = MakeECardImageTempPath();
    Image* card =
        RenderCard(mSelectedPicture, FieldText(kTitle), FieldText(kFromName), FieldText(kMessage));
    const bool viewed = MakeSendImage(card);
    // Only the file this send made goes.
    const std::string jpegPath = base.empty() ? std::string() : base + ".jpg";
    ECardSendRequest request;
    // FillSendRequest has shown its own dialog for a missing address, so only the clean-up is
    // left.
    if (!FillSendRequest(&request)) {
        CleanUpSend(jpegPath);
        return;
    }
    // The order matters: mSendImage is dereferenced only when MakeSendImage succeeded, and nothing
    // is written without a path.
    if (base.empty() || !viewed ||
        !ImageLib::WriteJPEGImage(jpegPath, *mSendImage, Platform::FileAccess::Private)) {
        DebugPrint("E-card: the card's picture could not be written%s%s\n",
                   base.empty() ? "" : " to ", jpegPath.c_str());
        // Removes whatever a failed write left behind; with an empty path only the image is
        // dropped.
        CleanUpSend(jpegPath);
        // The card cannot go out: the player is told so, as for a send that failed.
        ShowSendOutcome(E_FAIL, 0);
        return;
    }
    // A pointer into a local string is enough, because the job copies the request's texts in its
    // constructor.
    request.imagePath = jpegPath.c_str();
    // Kept so that FinishSend or AbandonSend can remove the file once the worker no longer needs
    // it.
    mSendPath = jpegPath;
    mSendJob = std::make_unique<ECardSendJob>(mEmailService, request, kGameFolder, kCompanyName);
}

void ECard::FinishSend()
{
    // Meant to be polled: it returns at once while the worker is still in its call.
    if (mSendJob == nullptr || !mSendJob->IsDone())
        return;
    mSendJob->Wait();
    // Both values are copied out before the reset destroys the job that holds them.
    const HRESULT result = mSendJob->GetResult();
    const int32_t lastError = mSendJob->GetLastError();
    mSendJob.reset();
    CleanUpSend(mSendPath);
    mSendPath.clear();
    ShowSendOutcome(result, lastError);
}

void ECard::AbandonSend()
{
    if (mSendJob == nullptr)
        return;
    // The job's destructor joins the worker, so this may block until the call ends; only then can
    // the file be removed. No outcome is shown.
    mSendJob.reset();
    CleanUpSend(mSendPath);
    mSendPath.clear();
}

void ECard::CleanUpSend(const std::string& jpegPath)
{
    if (!jpegPath.empty())
        Platform::RemoveFile(jpegPath);
    mSendImage.reset();
}

void ECard::ShowSendOutcome(HRESULT result, int32_t lastError)
{
    // Both must hold: a result of 0 with last error 53 is still a failure and shows the invalid
    // address text, while E_FAIL with 0 shows the failed connection text.
    if (result >= 0 && lastError == 0) {
        ShowSentDialog();
        return;
    }
    mMessageText = TextManager::Instance()->GetText(
        lastError == kInvalidAddressStatus ? kInvalidEmailText : kFailedToConnectText);
    ShowMessageDialog(true);
}

bool ECard::FillSendRequest(ECardSendRequest* request)
{
    if (mEdits.size() < kSendFieldCount)
        return false;
    if (FieldText(kToAddress).empty() || FieldText(kFromAddress).empty()) {
        mMessageText = TextManager::Instance()->GetText(kInvalidEmailText);
        ShowMessageDialog(true);
        return false;
    }
    // Read from the settings store itself and never logged: it is the key of the request.
    mCertificate = ReadSettingsText(kCertificateSetting);
    // The pointer is into a member, so it stays valid after this function returns.
    request->certificate = mCertificate.c_str();
    request->gameId = kGameId;
    request->toName = FieldText(kToName).c_str();
    request->toAddress = FieldText(kToAddress).c_str();
    request->fromName = FieldText(kFromName).c_str();
    request->fromAddress = FieldText(kFromAddress).c_str();
    request->title = FieldText(kTitle).c_str();
    // The request has no field for the message, which travels only as part of the picture. The
    // image path is left alone here; SendCard sets it after the file is written.
    request->email = kEmpty;
    request->password = kEmpty;
    return true;
}

} // namespace Kite
