#pragma once

#include "game/toolkit/ImageObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kite {
class MemoryImage;
struct CustomerStatus;
} // namespace Kite

namespace Dulcetta3HelperLib {

// An image object made from an animation description file: one child a picture of the file
// (a single image, or a cell strip when the picture has more than one row or column), each
// placed at its offset from the compound and running its own cycle. A child waits its pause
// (the frame timer counts the wait while the child is not playing), plays its frames once or
// walks its path, sends its sound's play and stop commands, and starts again; a pause of 0
// loops for ever and a pause of -1 plays once. The compound owns its children.
class ImageObjectCompound : public ImageObject
{
public:
    ImageObjectCompound();
    ImageObjectCompound(const ImageObjectCompound&) = delete;
    ImageObjectCompound& operator=(const ImageObjectCompound&) = delete;
    ~ImageObjectCompound() override;

    // Replaces the children with the pictures of the file whose images load, and answers the
    // file's guid (empty for a file that cannot be read). The compound's forced layer becomes
    // the largest of its pictures', -1 when none forces one.
    virtual std::string LoadFromXml(std::string path);
    // Whether any child is in a cycle.
    virtual bool IsRunning();

    // Deletes the children.
    void Clear() override;
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    int32_t GetFrameCount() override { return 0; }
    int32_t GetAnimationCount() override { return static_cast<int32_t>(mChildren.size()); }
    // Every child starts its cycle from its first frame.
    void Play(bool keepRunning) override;
    // Every child stops, rewound, and leaves its cycle.
    void Stop() override;
    // The children that are in a cycle, walking or drawn while paused, at the compound's
    // truncated position.
    void Draw(Kite::Graphics* graphics) override;
    // The compound's own tick, then each child's with the compound's alpha and sub-pixel
    // flag, and the child's cycle.
    void Update(const Kite::Rect& viewport) override;
    bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) override;
    // What every child can cover, at the compound's truncated position.
    Kite::Rect GetDrawnArea() override;
    // Also the alpha of every child.
    void SetAlpha(uint8_t alpha) override;

    // The later of two children of the same id.
    std::map<std::string, ImageObject*> mChildrenById;
    // In file order.
    std::vector<ImageObject*> mChildren;
    // The cache frees an image when a later load puts another file under its key (a second
    // record of the same id, or an id that names another record's path); the children's
    // images stay alive through these shares.
    std::vector<std::shared_ptr<Kite::MemoryImage>> mHeldImages;

private:
    // The record's image from the image manager, with a share of it held by the compound.
    Kite::MemoryImage* LoadChildImage(const Kite::CustomerStatus& record);
    static void StartCycle(ImageObject& child);
    static void UpdateCycle(ImageObject& child);
};

} // namespace Dulcetta3HelperLib
