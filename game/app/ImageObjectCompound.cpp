/*
 * Builds an animated object out of the records of an animation file and runs a play, walk and wait
 * cycle for each child. LoadFromXml creates the children, then Update ticks each one and hands it
 * to UpdateCycle, which closes a finished cycle and calls StartCycle when the next is due. The
 * flag mCycleStarted links the parts: the cycle methods, Play and Stop set it, while Draw and
 * IsRunning read it. Child positions are relative to the compound, so Draw and GetDrawnArea add
 * its truncated position.
 */
#include "game/app/ImageObjectCompound.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DTextureLayout.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/TextUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Dulcetta3HelperLib {

namespace {

// A pause in seconds as the frame timer's period in milliseconds, within what the timer takes.
uint32_t PauseMilliseconds(int32_t seconds)
{
    // Widening before the multiplication avoids 32-bit overflow. A negative pause gives 0, and
    // 5,000,000 seconds, which is 5,000,000,000 ms, is held at 4,294,967,295.
    const int64_t ms = static_cast<int64_t>(seconds) * 1000;
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
}

void SendSound(const char* format, const std::string& soundId)
{
    // A record without a sound sends no command at all. With the id "bell", the format "PLAY,%s"
    // sends "PLAY,bell".
    if (!soundId.empty())
        Kite::SoundCommand(Kite::FormatString(format, soundId.c_str()));
}

// A child plays its frames once per cycle when it waits between cycles or plays once, and has
// no path to walk; otherwise it loops all its frames.
void SetCycleLoop(ImageObject& child)
{
    const int32_t pause = child.mPauseSeconds;
    // UpdateCycle sees the end of such a cycle by mPlaying turning false, so no loop range may be
    // left active here. A walking child keeps looping instead, and the end of its path ends the
    // cycle.
    if ((pause == -1 || pause > 0) && child.mWaypoints.empty()) {
        child.mLoopRangeActive = false;
        return;
    }
    child.mLoopRangeActive = true;
    child.mLoopStart = 0;
    // Twelve frames give the range 0 to 11; the max keeps a child without frames at 0 instead of
    // -1.
    child.mLoopEnd = std::max(child.GetFrameCount() - 1, 0);
}

// Every "(x,y)" piece of the text with at least two numbers.
std::vector<Waypoint> ParseWaypoints(const std::string& points)
{
    std::vector<Waypoint> waypoints;
    // "(10,20)(30,40)" gives the pieces "10,20" and "30,40". Pieces with fewer than two numbers
    // are dropped, and numbers after the second are ignored.
    for (const std::string& piece : Kite::SplitString(points.c_str(), "()")) {
        const std::vector<int> numbers = Kite::ParseIntList(piece.c_str());
        if (numbers.size() >= 2)
            waypoints.push_back(Waypoint{static_cast<float>(Kite::ClampCoordinate(numbers[0])),
                                         static_cast<float>(Kite::ClampCoordinate(numbers[1]))});
    }
    return waypoints;
}

// The child of one record over its loaded image: a single image, or a cell strip with the
// record's grid as given.
ImageObject* MakeChild(const Kite::CustomerStatus& record, Kite::MemoryImage* image)
{
    // This assignment replaces all flags, so the flag for a cell strip has to be added after it.
    image->mTextureFlags = record.attribute;
    // A grid of 1 by 1, or 0 by 0, makes a single image; 1 by 4 makes a cell strip.
    if (record.rows < 2 && record.cols < 2) {
        auto* single = new ImageObjectSingle();
        single->AddAnimation({image}, record.frames.c_str());
        return single;
    }
    image->mRows = record.rows;
    image->mColumns = record.cols;
    image->mTextureFlags |= Kite::kImageFlagPieces64;
    auto* cell = new ImageObjectCell();
    cell->AddImage(image, record.frames.c_str());
    return cell;
}

} // namespace

ImageObjectCompound::ImageObjectCompound() = default;

ImageObjectCompound::~ImageObjectCompound()
{
    Clear();
}

void ImageObjectCompound::Clear()
{
    // The children were built on bare image pointers, so they go before the shares that keep those
    // images alive. The map by id refers to the same children and deletes nothing.
    for (ImageObject* child : mChildren)
        delete child;
    mChildren.clear();
    mChildrenById.clear();
    mHeldImages.clear();
}

Kite::MemoryImage* ImageObjectCompound::LoadChildImage(const Kite::CustomerStatus& record)
{
    std::shared_ptr<Kite::MemoryImage> image =
        Kite::ImageManager::Instance()->LoadSharedImage(record.img, record.id);
    if (image == nullptr)
        return nullptr;
    // The bare pointer handed back stays valid until Clear drops this share.
    mHeldImages.push_back(image);
    return image.get();
}

std::string ImageObjectCompound::LoadFromXml(std::string path)
{
    Clear();
    Kite::CustomerAnimationSet set;
    Kite::CustomerAnimationSet::LoadAnimationFile(path.c_str(), set);
    // The maximum starts at -1: records with -1, 2 and 5 give the compound 5, while each child
    // keeps its own value. A record whose image does not load is skipped before it can count.
    int32_t forceLayer = -1;
    for (const std::shared_ptr<Kite::CustomerStatus>& entry : set.images) {
        const Kite::CustomerStatus& record = *entry;
        Kite::MemoryImage* image = LoadChildImage(record);
        if (image == nullptr)
            continue;
        ImageObject* child = MakeChild(record, image);
        // A repeated id only replaces the map entry; both children stay in mChildren, which is the
        // list that owns them.
        mChildrenById[record.id] = child;
        child->SetPosition(record.xdec, record.ydec, false);
        child->SetFrameRate(record.time);
        child->mPauseSeconds = record.pause;
        child->mDrawWhilePaused = record.pause_draw;
        child->mWaypoints = ParseWaypoints(record.points);
        if (record.force_layer >= 0)
            child->mForceLayer = record.force_layer;
        forceLayer = std::max(forceLayer, record.force_layer);
        // A path overrides the record's offset: the child stands at its first waypoint.
        if (!child->mWaypoints.empty()) {
            child->SetPosition(child->mWaypoints.front().mX, child->mWaypoints.front().mY, false);
            child->mWaypointDurationMs = record.moveTime;
            child->mWaypointStep = record.moveStep;
        }
        // The child starts outside a cycle, so UpdateCycle ticks this timer and the pause also
        // comes before the first cycle.
        if (record.pause > 0)
            child->mFrameTimer.SetPeriod(PauseMilliseconds(record.pause));
        child->mCycleStarted = false;
        SetCycleLoop(*child);
        // A child that plays once has to start here, since UpdateCycle starts only children with a
        // pause of 0 or more.
        if (record.pause == -1) {
            child->Play(false);
            child->mCycleStarted = true;
            SendSound("PLAY,%s", record.soundId);
        }
        child->mSoundId = record.soundId;
        mChildren.push_back(child);
    }
    mForceLayer = forceLayer;
    return set.guid;
}

bool ImageObjectCompound::IsRunning()
{
    return std::any_of(mChildren.begin(), mChildren.end(),
                       [](const ImageObject* child) { return child->mCycleStarted; });
}

void ImageObjectCompound::Play(bool keepRunning)
{
    (void)keepRunning;
    for (ImageObject* child : mChildren) {
        // No "PLAY" command goes out from here, unlike in LoadFromXml and StartCycle.
        child->StopAndRewind();
        child->Play(false);
        child->mCycleStarted = true;
    }
}

void ImageObjectCompound::Stop()
{
    for (ImageObject* child : mChildren) {
        child->StopAndRewind();
        // A child with a pause of -1 stays stopped. With a pause of 0 or more, a later Update
        // starts a new cycle once its path is empty.
        child->mCycleStarted = false;
    }
}

void ImageObjectCompound::Draw(Kite::Graphics* graphics)
{
    const Kite::Point at = TruncatedPosition();
    // The same whole numbers are taken back after the loop, so later drawing is not shifted. With
    // the compound at (12,7), a child at (5,0) appears at (17,7).
    graphics->Translate(static_cast<float>(at.mX), static_cast<float>(at.mY));
    for (ImageObject* child : mChildren)
        if (child->mCycleStarted || !child->mPath.empty() || child->mDrawWhilePaused)
            child->Draw(graphics);
    graphics->Translate(-static_cast<float>(at.mX), -static_cast<float>(at.mY));
}

Kite::Rect ImageObjectCompound::GetDrawnArea()
{
    const Kite::Point at = TruncatedPosition();
    Kite::Rect area;
    // Children that Draw is skipping at the moment count too.
    for (ImageObject* child : mChildren) {
        const Kite::Rect own = child->GetDrawnArea();
        area = Kite::Rect::Union(
            area, Kite::Rect(own.mX + at.mX, own.mY + at.mY, own.mWidth, own.mHeight));
    }
    return area;
}

void ImageObjectCompound::Update(const Kite::Rect& viewport)
{
    // The base tick runs first, so the children receive the alpha and sub-pixel flag as it leaves
    // them.
    ImageObject::Update(viewport);
    for (ImageObject* child : mChildren) {
        child->mSubPixel = mSubPixel;
        child->SetAlpha(static_cast<uint8_t>(mAlpha));
        child->Update(viewport);
        UpdateCycle(*child);
    }
}

void ImageObjectCompound::UpdateCycle(ImageObject& child)
{
    const bool walks = !child.mWaypoints.empty();
    // Without waypoints a cycle is done when playing ends. With waypoints the path must be empty
    // as well, and then a child still looping its frames counts as done, because its loop would
    // not end by itself.
    const bool cycleDone =
        (!child.mPlaying && (!walks || child.mPath.empty())) ||
        (child.mPlaying && child.mLoopRangeActive && walks && child.mPath.empty());
    if (child.mCycleStarted) {
        // A pause of 0 matches neither branch, so such a child stays in its cycle.
        if (child.mPauseSeconds == -1 && !child.mPlaying) {
            child.mCycleStarted = false;
            SendSound("STOP,%s", child.mSoundId);
        } else if (child.mPauseSeconds > 0 && cycleDone) {
            child.mPath.clear();
            child.mArrived = false;
            child.StopAndRewind();
            child.mFrameTimer.SetPeriod(PauseMilliseconds(child.mPauseSeconds));
            child.mCycleStarted = false;
            SendSound("STOP,%s", child.mSoundId);
        }
    }
    // A cycle closed just above falls through to here in the same call. The return keeps the pause
    // from being counted during a cycle or a walk.
    if (child.mCycleStarted || !child.mPath.empty())
        return;
    // While the child is out of its cycle the frame timer counts its pause.
    if ((child.mPauseSeconds > 0 && child.mFrameTimer.Tick()) || child.mPauseSeconds == 0)
        StartCycle(child);
}

void ImageObjectCompound::StartCycle(ImageObject& child)
{
    child.StopAndRewind();
    child.Play(false);
    SetCycleLoop(child);
    child.mRewindAtEnd = false;
    if (!child.mWaypoints.empty()) {
        const Waypoint& first = child.mWaypoints.front();
        child.SetPosition(first.mX, first.mY, false);
        // The first waypoint is the starting place and the rest become moves: three points make
        // two MoveTo calls, a single point none.
        for (size_t i = 1; i < child.mWaypoints.size(); ++i)
            child.MoveTo(static_cast<int>(child.mWaypoints[i].mX),
                         static_cast<int>(child.mWaypoints[i].mY), 0, 0, child.mWaypointDurationMs,
                         child.mWaypointStep);
    }
    child.mCycleStarted = true;
    SendSound("PLAY,%s", child.mSoundId);
}

bool ImageObjectCompound::HitTestPixel(int x, int y, uint8_t minAlpha, int animation)
{
    // The search stops at the first child that is hit; without children the answer is false.
    return std::any_of(mChildren.begin(), mChildren.end(), [&](ImageObject* child) {
        return child->HitTestPixel(x, y, minAlpha, animation);
    });
}

void ImageObjectCompound::SetAlpha(uint8_t alpha)
{
    ImageObject::SetAlpha(alpha);
    for (ImageObject* child : mChildren)
        child->SetAlpha(alpha);
}

} // namespace Dulcetta3HelperLib
