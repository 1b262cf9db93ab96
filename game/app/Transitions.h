#pragma once

#include "framework/graphics/Color.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <vector>

namespace Kite {

class CircleFlow;
class Image;
class MemoryImage;
class TransitionCallback;

// A full-window effect between two pictures of the game: curtains, cross-fades, crops and
// zooms of a still copy of the old picture, colour fills, a dissolve, circle reveals and a
// fade through a picture (types 0 to 19). It keeps itself on top of every widget, steps on
// each update and reports to its owner when the old picture is covered and when it is
// finished.
class Transitions : public Widget
{
public:
    // The snapshot is a copy of `snapshotSource`'s pixels when one is given; the types that
    // work on the old picture take the last drawn frame otherwise.
    Transitions(TransitionCallback* callback, int type, int nextScreen, Image* snapshotSource);
    ~Transitions() override;

    void Update() override;
    void Draw(Graphics* g) override;

    // Type 12 punches `shape` (its opaque part) through the snapshot, type 13 fades the old
    // picture under the caller's `shape`; `overlay` is drawn over it. A shape without pixels
    // is ignored.
    virtual void SetShapeImages(Image* shape, Image* overlay);
    virtual void SetAdditive(bool additive) { mAdditive = additive; }
    virtual void SetFillImage(Image* image) { mFillImage = image; }
    virtual void SetCurtain(Image* logo, Image* edge, const Color& colour);
    // The last composed frame as the snapshot, unless one exists.
    virtual void TakeSnapshot();

    int GetType() const { return mType; }
    int GetNextScreen() const { return mNextScreen; }
    bool IsActive() const { return mActive; }
    MemoryImage* GetSnapshot() const { return mSnapshot.get(); }
    const CircleFlow* GetCircleFlow() const { return mCircleFlow.get(); }

    // Type 18: the picture faded in over mFadeInSteps updates, held mHoldSteps, finished at
    // mTotalSteps, drawn at (mPictureX, mPictureY) stretched to the snapshot's size.
    Image* mPicture = nullptr;
    int mPictureX = 0;
    int mPictureY = 0;
    int mFadeInSteps = 50;
    int mHoldSteps = 20;
    int mTotalSteps = 100;
    int mStepCounter = 0;
    int mPictureAlpha = 0;
    // Types 16 and 17: the animated picture at the edge of the circle and its scale.
    Image* mEffectImage = nullptr;
    float mEffectScale = 1.0f;
    // While false, the first update sends "PLAY,TRANSITION".
    bool mSoundDone = true;
    // Types 6 to 10: the black fill's alpha and the picture centred over it.
    int mFillAlpha = 0;
    Image* mFillImage = nullptr;

protected:
    // The full-window set-up without an owner, for widgets that step and draw themselves.
    Transitions();

    TransitionCallback* mCallback = nullptr;
    int mType = 0;
    int mNextScreen = 18;
    bool mActive = true;
    std::unique_ptr<MemoryImage> mSnapshot;

private:
    void Start();
    bool NeedsSnapshot() const;
    bool Step(int n);
    void StepCurtain(int n);
    void StepCrop(int n, int delta, bool fadeOnOtherUpdates);
    void StepSnapshotFade(int n);
    void StepShape(int n);
    void StepZoom(int delta, int limit);
    void StepRings();
    void StepPicture();
    void StepDissolve();
    void PunchShape();
    void FadeUnderShape();
    bool FadeSnapshot();
    void ReportCovered();
    void Finish();
    void DrawCurtain(Graphics* g);
    void DrawCrop(Graphics* g);
    void DrawSnapshotFade(Graphics* g);
    void DrawFill(Graphics* g);
    void DrawZoom(Graphics* g);
    void DrawRings(Graphics* g);
    void DrawPicture(Graphics* g);
    int FadeInSteps() const { return mFadeInSteps < 1 ? 1 : mFadeInSteps; }

    int mSnapshotAlpha = 255;
    bool mAdditive = false;
    int mCurtainPos = 600;
    Image* mCurtainLogo = nullptr;
    Image* mCurtainEdge = nullptr;
    Color mCurtainColour{255, 255, 255, 255};
    int mCropWidth = 800;
    int mCropHeight = 600;
    double mCropAngle = 0.0;
    int mShapeSize = 0;
    // Type 12's mask is the transition's; type 13's shape is the caller's.
    Image* mShapeMask = nullptr;
    std::unique_ptr<MemoryImage> mOwnedMask;
    bool mShapePunched = false;
    Image* mShapeOverlay = nullptr;
    int mZoomWidth = 800;
    int mZoomHeight = 600;
    std::vector<uint32_t> mDissolveOrder;
    int mDissolveChunk = 0;
    std::unique_ptr<CircleFlow> mCircleFlow;
    unsigned int mRingCount = 0;
    unsigned int mRingIndex = 0;
    int mEffectFrame = 0;
    // Set while a report runs: the owner must not delete the transition inside it.
    bool mReporting = false;
};

} // namespace Kite
