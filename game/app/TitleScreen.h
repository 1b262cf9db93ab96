#pragma once

#include "framework/graphics/Rect.h"
#include "framework/graphics/Transform.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
class ImageObjectCompound;
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class FadeTransitions;
class GameApp;
class Image;
class SysFont;

// What the player sees from the first frame until the main menu is ready: the splash
// pictures one after another, then the game's logo spinning in over the title backdrop with
// a turning shine, the loading dots that appear as the loading thread advances, and a fade
// into the main menu. It is a plain widget, not a screen: during its fade it puts the screen
// manager into the widget tree, and the main menu then removes it.
class TitleScreen : public Widget, public ButtonListener
{
public:
    static constexpr int kDotCount = 18;
    static constexpr const char* kImageSet = "Resources/Screens/SplashScreen/Images.xml";
    static constexpr const char* kLogoAnimation = "Resources/Screens/SplashScreen/Animation.xml";
    static constexpr const char* kSplashList = "Resources/SplashScreens.xml";
    static constexpr const char* kCompanyLogo = "images/Logo/quillfern_logo.png";

    explicit TitleScreen(GameApp* app);
    ~TitleScreen() override;

    // Loads the title's pictures, dots and logo animation and builds the splash list. Runs on
    // the main thread once the display exists.
    void LoadSplashScreens();
    // Appends the splashes of the list file to the title's list; a file that cannot be read
    // adds nothing, and an element without a loadable picture is skipped.
    static void LoadSplashList(TitleScreen* title, const std::string& fileName);

    // Any thread: asks the next update to redraw the title. The loading thread uses it and
    // never touches the widget tree itself.
    void RequestRedraw();

    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void UpdateSmooth(float fraction) override;
    void Draw(Graphics* g) override;

    virtual bool IsHandedOver() { return mHandedOver; }
    virtual bool IsIntroRunning() { return mState < 4; }

    int GetState() const { return mState; }
    int GetDotsShown() const { return mDotsShown; }
    int GetFadeAlpha() const { return mFadeAlpha; }
    float GetSpeed() const { return mSpeed; }
    bool IsTitleVisible() const { return mTitleVisible; }
    const std::deque<std::unique_ptr<FadeTransitions>>& GetSplashes() const { return mSplashes; }
    Dulcetta3HelperLib::ImageObject* GetDot(int slot) const;
    Dulcetta3HelperLib::ImageObjectSingle* FindDotObject(const std::string& id) const;

    // Set on the main thread when loading is done (never after a failed load).
    std::atomic<bool> mLoadingFinished{false};

private:
    void LoadImageSet();
    void LoadLogoAnimation();
    void UpdateSplashes();
    void UpdateDots();
    // Marks the dots and the logo animation where they were and are now.
    void MarkMovingParts();
    void StepSpinIn(float step);
    void StepShine(float step);
    void StepFadeOut(float step);
    void SetState(int state);
    void HandOver();
    void BringSelfToFront();
    void DrawLogo(Graphics* g, const Color& color);
    void DrawCentred(Graphics* g, Image* image, const Transform& transform);
    Image* FindImage(const std::string& id) const;

    GameApp* mApp;
    std::map<std::string, std::unique_ptr<Dulcetta3HelperLib::ImageObjectSingle>> mDotObjects;
    std::map<std::string, Image*> mImages;
    std::vector<Dulcetta3HelperLib::ImageObject*> mDots;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCompound> mLogoAnimation;
    Transform mLogoTransform;
    Transform mShineTransform;
    float mLogoAngle = 0.0f;
    float mShineAngle = 0.0f;
    float mLogoScale = 0.0f;
    float mShineScale = 0.0f;
    int mShineAlpha = 255;
    int mFadeAlpha = 255;
    float mSpeed = 4.0f;
    bool mPulse = false;
    bool mHandedOver = false;
    int mDotsShown = 0;
    int mState = 0;
    Rect mViewRect{0, 0, 800, 600};
    // The logo animation's and the shown dots' areas at the last update, in that order.
    std::vector<Rect> mMovingAreas;
    std::deque<std::unique_ptr<FadeTransitions>> mSplashes;
    bool mTitleVisible = false;

    std::atomic<bool> mRedrawRequested{false};
    // Made at the first frame that shows the version, on the main thread.
    std::unique_ptr<SysFont> mVersionFont;
    // Shared by the splashes' credit lines, made at the first one drawn.
    std::unique_ptr<SysFont> mCreditFont;
};

} // namespace Kite
