#include "game/app/FadeTransitions.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>

namespace Kite {

namespace {

constexpr int kDefaultFadeIn = 150;
constexpr int kDefaultFadeOut = 300;
constexpr int kDefaultHold = 300;
constexpr int kCreditPoints = 18;
// A time beyond three hours either way is no splash's: a file's number is held within this,
// so that the sum of two times and the alpha steps stay inside the int range.
constexpr int kTimeLimit = 1000000;

// The attribute's time held within kTimeLimit, or `missing` without it.
int ReadTime(const tinyxml2::XMLElement* element, const char* name, int missing)
{
    return std::clamp(XmlReadInt(element, name, missing), -kTimeLimit, kTimeLimit);
}

} // namespace

FadeTransitions::FadeTransitions() : Transitions(nullptr, 18, 18, nullptr) {}

FadeTransitions::~FadeTransitions() = default;

bool FadeTransitions::LoadFromXml(const tinyxml2::XMLElement* element)
{
    const char* file = element != nullptr ? element->Attribute("file") : nullptr;
    // A picture named by the data file stays inside the data root.
    if (file == nullptr || !StaysInDataRoot(file))
        return false;
    mPicture = ImageManager::Instance()->LoadImage(file, std::string(), false);
    if (mPicture == nullptr)
        return false;

    mFadeInSteps = kDefaultFadeIn;
    mTotalSteps = kDefaultFadeOut;
    mHoldSteps = kDefaultHold;
    if (element->Attribute("x") != nullptr && element->Attribute("y") != nullptr) {
        XmlGetCoordinate(element, "x", &mPictureX);
        XmlGetCoordinate(element, "y", &mPictureY);
    }
    mFadeInSteps = ReadTime(element, "fade_in", mFadeInSteps);
    // The fade-out time counts from the start of the fade-in read so far.
    if (element->Attribute("fade_out") != nullptr)
        mTotalSteps = mFadeInSteps + ReadTime(element, "fade_out", 0);
    mHoldSteps = ReadTime(element, "show", mHoldSteps);
    if (const char* provider = element->Attribute("provider"))
        mProvider = Utf8ToWString(provider);
    return true;
}

void FadeTransitions::ClearCapture()
{
    MemoryImage* capture = GetSnapshot();
    if (capture == nullptr)
        return;
    uint32_t* bits = capture->GetBits();
    if (bits == nullptr)
        return;
    std::fill(bits, bits + capture->GetPixelCount(), 0u);
    capture->MarkBitsModified();
    capture->ForceAlphaFlags(true, true);
}

void FadeTransitions::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    mHoldSteps = 0;
}

SysFont* FadeTransitions::CreditFont()
{
    if (mCreditFontSlot == nullptr)
        return nullptr;
    if (!*mCreditFontSlot)
        *mCreditFontSlot = std::make_unique<SysFont>("Tahoma", kCreditPoints, false, false, false);
    return mCreditFontSlot->get();
}

void FadeTransitions::Draw(Graphics* g)
{
    Transitions::Draw(g);
    // The credit belongs to the picture: nothing of it shows while the picture does not.
    if (mProvider.empty() || GetSnapshot() == nullptr)
        return;
    SysFont* font = CreditFont();
    if (font == nullptr)
        return;
    const int alpha = std::clamp(mPictureAlpha, 0, 255);
    font->DrawStringW(g, 5, 595, mProvider, Color(255, 255, 255, alpha), g->mClipRect);
    font->DrawStringW(g, 4, 594, mProvider, Color(0, 0, 0, alpha), g->mClipRect);
    g->SetColor(Color(255, 255, 255, 255));
}

} // namespace Kite
