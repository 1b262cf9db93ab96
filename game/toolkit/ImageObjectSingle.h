#pragma once

#include "game/toolkit/ImageObject.h"

#include <vector>

namespace Dulcetta3HelperLib {

// An image object whose animations are made of separate frame images, one image a frame,
// each animation with an optional frame list (frame f shows picture list[f]). It can be drawn
// mirrored once, rotated and at sub-pixel positions. The images belong to their owner.
class ImageObjectSingle : public ImageObject
{
public:
    ImageObjectSingle();
    // A fresh object that shows the other's animations: position, colour, scale and flags
    // are not copied.
    ImageObjectSingle(const ImageObjectSingle& other);
    ImageObjectSingle& operator=(ImageObjectSingle other);
    ~ImageObjectSingle() override;

    // Back to a fresh object without animations.
    void Reset();
    // Appends an animation of these frames with a frame list such as "2,0" (null or empty:
    // the frames in order); an empty vector is ignored.
    void AddAnimation(std::vector<Kite::Image*> frames, const char* frameList);
    // Appends an animation of one image; null is ignored.
    void AddImage(Kite::Image* image);
    // Shows another animation; the frame and its timer are kept.
    void SetAnimation(int index);
    // The raw frame image, not through the frame list; null out of range.
    Kite::Image* GetFrameImage(int animation, int frame) const;

    void Clear() override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    int32_t GetFrameCount() override;
    int32_t GetAnimationCount() override;
    void Draw(Kite::Graphics* graphics) override;
    bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) override;

    bool mMirrorOnce = false; // the next Draw mirrors the picture; every Draw clears it
    int32_t mCurrentAnimation = 0;
    std::vector<std::vector<Kite::Image*>> mAnimations;
    std::vector<std::vector<int>> mFrameLists;

private:
    bool HasAnimation(int animation) const;
    // The picture that frame `frame` of the animation shows; null when the animation, the
    // frame or its frame-list entry lies outside the pictures.
    Kite::Image* ShownImage(int animation, int frame) const;
    // Frame image 0 of the current animation, whose size is the object's.
    Kite::Image* MeasuredImage() const;
    void CopyAnimations(const ImageObjectSingle& other);
};

} // namespace Dulcetta3HelperLib
