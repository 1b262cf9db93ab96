#pragma once

#include "framework/widgets/Widget.h"

#include <memory>

namespace Kite {

class Image;
class MemoryImage;
class TransitionCallback;

// A full-window effect laid over a screen as it enters or leaves: it works on a still
// picture of the old screen and reports to its owner when the old picture is covered and when
// it is finished. This version finishes at its first update.
class Transitions : public Widget
{
public:
    // The snapshot is a copy of `snapshotSource`'s pixels when one is given.
    Transitions(TransitionCallback* callback, int type, int nextScreen, Image* snapshotSource);
    ~Transitions() override;

    void Update() override;
    void Draw(Graphics* g) override;

    int GetType() const { return mType; }
    int GetNextScreen() const { return mNextScreen; }
    MemoryImage* GetSnapshot() const { return mSnapshot.get(); }

    // Type 18: the picture faded in over mFadeInSteps updates, held mHoldSteps, finished at
    // mTotalSteps.
    Image* mPicture = nullptr;
    int mFadeInSteps = 50;
    int mHoldSteps = 20;
    int mTotalSteps = 100;
    // Types 16 and 17: the animated picture at the edge of the circle and its scale.
    Image* mEffectImage = nullptr;
    float mEffectScale = 1.0f;
    // While false, the first update sends "PLAY,TRANSITION".
    bool mSoundDone = true;

protected:
    // The full-window set-up without an owner, for widgets that reuse the snapshot.
    Transitions();
    // Copies the frame drawn last (the display's screen image) as the snapshot, unless one
    // exists. A screen image without pixels gives none.
    void TakeSnapshot();

    TransitionCallback* mCallback = nullptr;
    int mType = 0;
    int mNextScreen = 18;
    bool mActive = true;
    std::unique_ptr<MemoryImage> mSnapshot;
};

} // namespace Kite
