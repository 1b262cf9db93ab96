#include "game/customers/Club.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/customers/Customer.h"

#include <algorithm>

namespace Kite {

Club::Club(Customer* owner) : mOwner(owner) {}

void Club::Start()
{
    mPlaying = true;
    mElapsed = 0.0f;
    mTriggered = false;
}

void Club::Update()
{
    if (!mPlaying)
        return;
    mElapsed += 0.01f;
    if (mElapsed <= mDuration)
        return;
    mPlaying = false;
    // The customer lets go of its last reference here: this must be the final statement.
    if (mOwner != nullptr)
        mOwner->ClearClub();
}

void Club::Draw(Graphics* graphics)
{
    if (!mPlaying || mImage == nullptr || mDuration == 0.0f)
        return;
    // The grid comes from data and may hold 0: such a count is one, as the drawing takes it.
    const int rows = std::max(1, mImage->mRows);
    const int columns = std::max(1, mImage->mColumns);
    const int frame = static_cast<int>(mElapsed / mDuration * static_cast<float>(rows - 1));
    graphics->DrawImageCel(mImage, mX, mY, frame % columns, frame / columns);
    if (!mTriggered && frame == mTriggerFrame && mOwner != nullptr) {
        mTriggered = true;
        mOwner->AcceptAnything();
    }
}

void Club::SetDuration(float seconds)
{
    if (seconds > 0.0f)
        mDuration = seconds;
}

} // namespace Kite
