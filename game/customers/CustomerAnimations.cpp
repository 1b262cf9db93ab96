// The customer's animations: one cell strip per state, their timing, the overlay effect and
// the held object.
#include "framework/graphics/Image.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/customers/Customer.h"

namespace Kite {

namespace {

// Frames a second when a state's record gives none.
constexpr int kDefaultFramesPerSecond = 12;
// The same pace as the default above: 1000 / 12 in whole milliseconds is 83.
constexpr int kOverlayFrameMs = 83;
constexpr float kOverlayScale = 2.0f;

// The overlay is updated against this fixed rectangle, whatever viewport the customer itself is
// given.
const Rect kDesignViewport(0, 0, 800, 600);

} // namespace

void Customer::StopAndRewind()
{
    mPlaying = false;
    mFrame = 0;
    mFrameTimer.mCounter = 0;
}

void Customer::Update(const Rect& viewport)
{
    UpdateHeldObject(viewport);
    // A stopped cell is switched on again before it updates. Code that wants to see that an
    // animation has ended must therefore look after this call and before the next one.
    if (!mPlaying)
        mPlaying = true;
    ImageObjectCell::Update(viewport);
}

void Customer::AddAnimation(const std::string& id, Image* image, const char* frameList)
{
    // The first animation clears the cell and lays out the empty slots; later calls find the slots
    // there and only fill their own.
    if (GetAnimationCount() == 0) {
        Reset();
        // One empty strip per state, so that every state's strip has its own index.
        mImages.assign(kCustomerAnimationSlots, nullptr);
        mFrameLists.assign(kCustomerAnimationSlots, {});
    }
    const CustomerState state = CustomerStateFromAnimationId(id);
    if (state == NONE)
        return;
    SetImageAt(state, image, frameList);
    animationStates.emplace(id, state);
}

// All checks come before the rewind, so a state with no strip leaves the current animation running
// untouched.
void Customer::PlayStateAnimation(int state, bool fitGrid)
{
    const auto found = animationStates.find(AnimationIdOfCustomerState(state));
    if (found == animationStates.end())
        return;
    const int index = found->second;
    if (index < 0 || static_cast<size_t>(index) >= mImages.size() || mImages[index] == nullptr)
        return;
    StopAndRewind();
    SetCurrentImage(index);
    Image* image = mImages[index];
    // A strip already cut into at least 2 rows and 2 columns keeps its grid; one of 1 by 12 takes
    // the grid of the state's record.
    if (fitGrid && (image->mRows < 2 || image->mColumns < 2))
        FitAnimationGrid(image, GetState());
    Play(false);
    // AddAnimation files each strip under its state's number, so the strip index also serves as
    // the state here.
    ApplyFrameRate(index);
}

void Customer::PlayAnimationById(const std::string& id)
{
    const auto found = animationStates.find(id);
    if (found == animationStates.end())
        return;
    StopAndRewind();
    SetCurrentImage(found->second);
    Play(false);
    ApplyFrameRate(found->second);
}

// The record's time is read as frames a second: 24 gives 1000 / 24 = 41 ms. A missing record or a
// value of 0 or less gives 83 ms. Above 100 nothing is assigned, and the frame time of the
// previous animation stays.
void Customer::ApplyFrameRate(int state)
{
    const std::shared_ptr<CustomerStatus> status = GetStatusForState(state);
    const int fps = status != nullptr ? status->time : 0;
    if (fps <= 0)
        mFrameTimeMs = 1000 / kDefaultFramesPerSecond;
    else if (fps <= 100)
        mFrameTimeMs = 1000 / fps;
}

int Customer::GetAnimationState()
{
    for (const auto& [id, index] : animationStates)
        if (index == mCurrentImage)
            return CustomerStateFromAnimationId(id);
    return NONE;
}

std::shared_ptr<CustomerStatus> Customer::GetStatusForState(int state)
{
    const std::string id = AnimationIdOfCustomerState(state);
    // Without this check a state that has no animation id would match a record whose id is empty.
    if (id.empty())
        return nullptr;
    for (const std::shared_ptr<CustomerStatus>& status : templ.animations.images)
        if (status != nullptr && status->id == id)
            return status;
    return nullptr;
}

void Customer::FitAnimationGrid(Image* image, int state)
{
    const std::shared_ptr<CustomerStatus> status = GetStatusForState(state);
    if (image == nullptr || status == nullptr)
        return;
    image->mRows = status->rows;
    image->mColumns = status->cols;
}

void Customer::SetOverlayImage(Image* image)
{
    if (overlay == nullptr || image == nullptr)
        return;
    // The effect is drawn over the customer with soft edges: its texture keeps four bits of
    // alpha instead of the one bit a 16-bit display format would leave it.
    if (auto* memory = dynamic_cast<MemoryImage*>(image))
        memory->mTextureFlags |= kImageFlagPreferA4R4G4B4;
    overlay->AddImage(image, nullptr);
    overlay->mFrameTimeMs = kOverlayFrameMs;
    overlay->SetScale(kOverlayScale);
}

void Customer::PlayOverlay()
{
    if (partner != nullptr)
        partner->PlayOverlay();
    overlayActive = true;
    if (overlay->GetAnimationCount() > 0)
        overlay->SetCurrentImage(0);
    overlay->StopAndRewind();
    // With looping off the overlay stops by itself after one pass, and UpdateOverlay takes that
    // stop as the sign to clear overlayActive.
    overlay->mLoopRangeActive = false;
    overlay->Play(false);
}

void Customer::UpdateOverlay()
{
    if (!overlayActive)
        return;
    // Placed anew on each update, so the effect stays with the customer when it moves or changes
    // its picture.
    PlaceOverlay();
    overlay->Update(kDesignViewport);
    if (!overlay->mPlaying)
        overlayActive = false;
}

void Customer::UpdateHeldObject(const Rect& viewport)
{
    if (heldObject != nullptr)
        heldObject->Update(viewport);
}

} // namespace Kite
