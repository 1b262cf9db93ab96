/*
 * Moves, animates and draws the heroine with the treat, plate, shoes and particle effects that
 * follow her. WalkToNode queues the legs of a path; Update then changes her animation when the
 * direction changes, reports the arrival and runs the cycle of idle waits and idle animations. An
 * empty mPath means she stands, and a set heldTreat shifts her animation index by ten. Update
 * places the carried things after her own cell has been updated, and Draw layers them around it.
 * PlaceAtDefaultPoint has to build the path network before she can walk.
 */
#include "game/customers/PersonTamsel.h"

#include "framework/app/Random.h"
#include "framework/util/SaturatingCast.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/HeroineServices.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"
#include "game/toolkit/ParticalEffect.h"
#include "game/toolkit/PyroEffects.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace Kite {

namespace {

// The particle effects of the shoes and of the lightning-feet trail, by effect number.
constexpr int kTrailEffectVertical = 7;
constexpr int kTrailEffectOther = 6;
// Without a rate of its own an animation shows 12 frames a second.
constexpr int kPlainFrameRate = 12;
// Counted in updates of 10 ms, so each blink phase lasts 80 ms.
constexpr int kBlinkPeriodUpdates = 8;
// One update: the first step of a walk is taken at the next update.
constexpr uint32_t kFirstStepMs = 10;

bool IsVertical(int direction)
{
    return direction == Dulcetta3HelperLib::DIRECTION_UP ||
           direction == Dulcetta3HelperLib::DIRECTION_DOWN;
}

// A rate of 1 to 100 frames a second becomes the frame time; any other leaves it.
void ApplyFrameRate(Dulcetta3HelperLib::ImageObject& object, int rate)
{
    // The bounds keep the integer division away from zero and the frame time at 10 ms, one update,
    // or more: a rate of 12 gives 83 ms.
    if (rate >= 1 && rate <= 100)
        object.mFrameTimeMs = 1000 / rate;
}

void LoopAllFrames(Dulcetta3HelperLib::ImageObject& object)
{
    object.mLoopRangeActive = true;
    object.SetLoopRange(-1, -1);
}

std::shared_ptr<PyroEffects> NewEmitter(int effect)
{
    // The emitter starts at (0, 0); Update moves it to the shoes or to her centre.
    return std::make_shared<PyroEffects>(effect, 0.0f, 0.0f, 0.0f, 0.0f);
}

// The catalogue offsets of a held drink or cookie whose id is one of its catalogue's.
Point CatalogueOffset(Treat& treat)
{
    const TreatInfo* info = nullptr;
    if (auto* drink = dynamic_cast<Drink*>(&treat))
        info = gDrinksInfo.GetEntry(drink->id);
    else if (auto* cookie = dynamic_cast<Cookie*>(&treat))
        info = gCookiesInfo.GetEntry(cookie->id);
    // A treat that is neither drink nor cookie, or one without a catalogue entry, gets no extra
    // offset.
    return info ? Point(info->ox, info->oy) : Point(0, 0);
}

} // namespace

PersonTamsel::PersonTamsel()
{
    idleTimer.mPeriod = 1;
    blinkTimer.mPeriod = kBlinkPeriodUpdates;
    sparkles = std::make_unique<ParticalEffect>(this);
    DropAllTreats();
}

PersonTamsel::~PersonTamsel()
{
    // The sparkles were given a pointer to her in the constructor, so they are released here,
    // while she is still whole.
    DropAllTreats();
    shoeEffect.reset();
    trailEffect.reset();
    sparkles.reset();
}

CarryOffset PersonTamsel::OffsetAt(const std::vector<CarryOffset>& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return CarryOffset{};
    return list[static_cast<size_t>(index)];
}

int PersonTamsel::Pose() const
{
    // mDirection is not consulted once the path is empty, so a direction left over from the last
    // walk does not affect the standing pose.
    return mPath.empty() ? kIdlePose : mDirection;
}

// ---- Set-up ----

void PersonTamsel::DropAllTreats()
{
    heldTreat.reset();
    // The shoes and the plate are released before the shares of the images they show.
    shoes.reset();
    mShoeImages.clear();
    plate.reset();
    mPlateImages.clear();
    speedLevel = 1;
    defaultFrameRate = kPlainFrameRate;
    defaultPoint = 0;
    showcase = false;
    pathNetwork.Clear();
    currentNode = 0;
}

void PersonTamsel::PlaceAtDefaultPoint(std::vector<Point> positions,
                                       std::vector<std::vector<int>> adjacency)
{
    pathNetwork.Build(std::move(positions), std::move(adjacency));
    pathNetwork.mSnapRadiusSquared = kSnapRadiusSquared;
    // The start node comes from the outfit's file and the graph from the caller, so the index is
    // checked against this graph: node 7 in a graph of 5 nodes becomes node 0.
    if (defaultPoint >= pathNetwork.mNodeCount)
        defaultPoint = 0;
    currentNode = defaultPoint;
    if (pathNetwork.mNodeCount > 0) {
        // The path is emptied first because ApplyAnimationOffset takes the node as her anchor only
        // while no path is queued. Clearing mArrived keeps the next Update from reporting an
        // arrival for a walk that was cut off here.
        mPath.clear();
        mArrived = false;
        const Point node = GetNodePosition(pathNetwork, currentNode);
        SetPosition(node.mX - GetWidth() / 2, node.mY - GetHeight() / 2, false);
    }
    if (GetAnimationCount() > kIdlePose)
        SetCurrentImage(kIdlePose);
    ApplyAnimationOffset(kIdlePose);
}

void PersonTamsel::ShowEffect(uint8_t kind)
{
    // Kinds 1 and 3 set a speed but have no emitter. A kind outside 1 to 5 leaves both the speed
    // level and the shoe effect as they are.
    if (kind >= 1 && kind <= 5) {
        speedLevel = kind;
        shoeEffect.reset();
        if (kind == 2)
            shoeEffect = NewEmitter(4);
        else if (kind == 4)
            shoeEffect = NewEmitter(0);
        else if (kind == 5)
            shoeEffect = NewEmitter(2);
        // A new shoe effect starts silent: WalkToNode lets it emit and the arrival in Update stops
        // it again.
        if (shoeEffect)
            shoeEffect->mStopEmitting = true;
    }
    trailEffect.reset();
}

void PersonTamsel::SwitchShoeBlinkOn()
{
    shoeBlink = true;
    blinkPhase = 0;
    blinkTimer.mPeriod = kBlinkPeriodUpdates;
    // With the counter back at zero the first phase lasts its full period.
    blinkTimer.mCounter = 0;
}

void PersonTamsel::ApplyScreenMode()
{
    if (GetHeroineServices().GetShoeLevel() == 2)
        SwitchShoeBlinkOn();
}

void PersonTamsel::StartIdleWait()
{
    // idlePending is set by an arrival and by each idle animation, and asks for a newly drawn
    // wait. Without it the running wait keeps its length and merely starts over.
    if (idlePending) {
        StopAndRewind();
        mLoopRangeActive = false;
        idlePending = false;
        // Both ends of the range can occur, and the + 1 keeps the divisor above zero. With a
        // minimum of 5 and a range of 3, a Rand() of 10 gives 10 % 4 + 5 = 7 seconds, handed on as
        // 7000 ms.
        const int seconds = Rand() % (idleWaitRange + 1) + idleWaitMin;
        idleTimer.SetPeriod(static_cast<uint32_t>(seconds * 1000));
        if (GetHeroineServices().GetShoeLevel() == 2)
            SwitchShoeBlinkOn();
    }
    idleTimer.mCounter = 0;
}

void PersonTamsel::StartIdleAnimation()
{
    shoeBlink = false;
    blinkPhase = 0;
    // Set now, while the animation has yet to play: when it has run out, Update finds her not
    // playing and starts a new wait.
    idlePending = true;
    // The two idles have even odds; with a treat in hand they become 18 and 19 instead of 8 and 9.
    const int pose = Rand() % 100 >= 50 ? kIdlePose : kSecondIdlePose;
    const int index = pose + CarryingOffset();
    StopAndRewind();
    SetCurrentImage(index);
    // Once through, back on the first frame at the end.
    mLoopRangeActive = false;
    mRewindAtEnd = true;
    Play(false);
    ApplyAnimationOffset(index);
    // The test is on the pose, not the index, so the shoes also blink when she carries a treat;
    // the second idle shows its own shoe frames.
    if (pose == kIdlePose && GetHeroineServices().GetShoeLevel() == 2)
        SwitchShoeBlinkOn();
}

void PersonTamsel::ApplyAnimationOffset(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= animOffsets.size())
        return;
    Point at(static_cast<int>(mX), static_cast<int>(mY));
    // While she stands, the position is worked out afresh from the node, so offsets of successive
    // animations do not add up. Node (400, 300), a 60 by 100 cell and the offset (2, -3) put her
    // at (372, 247). On a walk the offset is added to where she is.
    if (mPath.empty()) {
        const Point node = GetNodePosition(pathNetwork, currentNode);
        at = Point(node.mX - GetWidth() / 2, node.mY - GetHeight() / 2);
    }
    const CarryOffset& offset = animOffsets[static_cast<size_t>(index)];
    SetPosition(at.mX + offset.x, at.mY + offset.y, false);
    // The base class is named on purpose: her own Update reaches this method through PlayLooping,
    // and calling it here would enter it again.
    ImageObjectCell::Update(viewport);
    if (static_cast<size_t>(index) < animFrameRates.size())
        ApplyFrameRate(*this, animFrameRates[static_cast<size_t>(index)]);
}

void PersonTamsel::RestartSparkles()
{
    sparkles->ClearSlowFade();
}

// ---- Carrying ----

void PersonTamsel::PlaceCarried(Dulcetta3HelperLib::ImageObject& object, int x, int y)
{
    // The object is centred across her, then moved by x: mX 100, widths 60 and 20 and x 5 give 100
    // + 30 - 10 + 5 = 125. Down the screen its lower edge lands 20 pixels below her centre plus y.
    const int left = static_cast<int>(mX) + GetWidth() / 2 - object.GetWidth() / 2 + x;
    const int top = static_cast<int>(mY) + GetHeight() / 2 + y - object.GetHeight() + 20;
    object.SetPosition(left, top, false);
}

void PersonTamsel::PlaceCarriedThings()
{
    // Needs a held treat, which it uses without a check. The standing pose is taken whatever she
    // does; the next Update places both things by her actual pose.
    const CarryOffset treat = OffsetAt(treatOffsets, kIdlePose);
    PlaceCarried(*heldTreat, treat.x, treat.y);
    if (plate) {
        const CarryOffset onPlate = OffsetAt(plateOffsets, kIdlePose);
        PlaceCarried(*plate, onPlate.x, onPlate.y);
    }
}

bool PersonTamsel::PickUpTreat(Dulcetta3HelperLib::ImageObject* object)
{
    // The refusals come before heldTreat takes the pointer, so on false the caller still owns the
    // object. On true the caller must have given up its own ownership, or the treat would be
    // deleted twice.
    if (showcase || heldTreat)
        return false;
    auto* treat = dynamic_cast<Treat*>(object);
    if (treat == nullptr)
        return false;
    heldTreat.reset(treat);
    const int index = kIdlePose + kCarryingOffset;
    SetCurrentImage(index);
    ApplyAnimationOffset(index);
    PlaceCarriedThings();
    StartIdleWait();
    return true;
}

std::unique_ptr<Treat> PersonTamsel::TakeHeldTreat()
{
    // heldTreat is emptied before the animation is chosen, so her indices are back in the range
    // without a treat. Empty-handed, she still returns to the standing pose and restarts her wait.
    std::unique_ptr<Treat> treat = std::move(heldTreat);
    if (GetAnimationCount() > kIdlePose)
        SetCurrentImage(kIdlePose);
    ApplyAnimationOffset(kIdlePose);
    StartIdleWait();
    return treat;
}

void PersonTamsel::DeleteHeldTreat()
{
    if (!heldTreat)
        return;
    // Unlike TakeHeldTreat this leaves the idle wait running.
    heldTreat.reset();
    SetCurrentImage(kIdlePose);
    ApplyAnimationOffset(kIdlePose);
}

Zozu* PersonTamsel::GetHeldZozu()
{
    // Both the treat's type and its class must fit; a cake type on another class gives null.
    if (!heldTreat || heldTreat->GetTreatType() != kTreatCake)
        return nullptr;
    return dynamic_cast<Zozu*>(heldTreat.get());
}

// ---- Walking ----

Point PersonTamsel::GetNodePosition(const Dulcetta3HelperLib::PathNetwork& network, int index)
{
    if (index < 0 || index >= network.mNodeCount ||
        static_cast<size_t>(index) >= network.mNodes.size())
        return Point(0, 0);
    return network.mNodes[static_cast<size_t>(index)];
}

int PersonTamsel::GetCurrentNode()
{
    // This answer is what makes WalkToNode refuse a new target in the middle of a walk.
    if (!mPath.empty())
        return -1;
    return pathNetwork.FindNearestNode(static_cast<int>(mX) + GetWidth() / 2,
                                       static_cast<int>(mY) + GetHeight() / 2);
}

int PersonTamsel::FindNearestNodeOf(int from, const std::vector<int>& nodes)
{
    if (nodes.empty())
        return from;
    // The network's distance 0 stands for "no route" between two nodes: such a node is the
    // farthest, not the nearest, and is taken only when no listed node can be reached.
    const auto distanceTo = [this, from](int node) -> int64_t {
        // Her own node is answered before the network is asked, since a route distance of 0 would
        // be read as no route.
        if (node == from)
            return 0;
        int distance = 0;
        pathNetwork.GetRoute(from, node, &distance);
        return distance != 0 ? distance : std::numeric_limits<int64_t>::max();
    };
    int nearest = nodes.front();
    int64_t nearestDistance = distanceTo(nearest);
    for (size_t i = 1; i < nodes.size(); ++i) {
        const int64_t distance = distanceTo(nodes[i]);
        // The strict comparison keeps the first node on ties. Distances of 120, no route and 80
        // pick the third node; with no reachable node at all the first of the list stays.
        if (distance < nearestDistance) {
            nearest = nodes[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool PersonTamsel::WalkToPoint(int x, int y)
{
    if (showcase)
        return false;
    // When no node is near enough the index is negative, and WalkToNode refuses it.
    return WalkToNode(pathNetwork.FindNearestNode(x, y));
}

// The speed-up of the lightning-feet power-up comes from its configuration file: a product
// beyond the int range takes the nearest limit.
int PersonTamsel::WalkStep() const
{
    // At level 2 with a bonus of 50 percent the step is (3 + 4) * 1.5 = 10.5, cut to 10; without
    // the power-up it is 3 * 2 + 1 = 7.
    if (lightningFeet)
        return SaturatingTruncate((static_cast<double>(speedLevel - 1) * 3.0 + 4.0) *
                                  (lightningBonus / 100.0 + 1.0));
    return 3 * speedLevel + 1;
}

int PersonTamsel::WalkFrameRate(int base) const
{
    // A base of 12 at level 3 gives 18 frames a second, and 27 with a bonus of 50 percent.
    if (lightningFeet)
        return SaturatingTruncate((static_cast<double>(speedLevel - 1) * 3.0 + base) *
                                  (lightningBonus / 100.0 + 1.0));
    return base + 3 * (speedLevel - 1);
}

void PersonTamsel::ReplaceTrail(int direction)
{
    trailEffect = NewEmitter(IsVertical(direction) ? kTrailEffectVertical : kTrailEffectOther);
}

bool PersonTamsel::WalkToNode(int node)
{
    if (showcase)
        return false;
    const int from = GetCurrentNode();
    // The refusals stand ahead of the first change of state, so a refused walk leaves the idle
    // wait, the effects and the animation alone.
    if (from == -1 || node < 0 || node == from || node >= pathNetwork.mNodeCount)
        return false;

    // StartIdleWait below can switch the blink on again at shoe level 2; Update switches it off as
    // soon as it sees a path.
    shoeBlink = false;
    blinkPhase = 0;
    StartIdleWait();
    StopAndRewind();
    if (shoes && shoeEffect)
        shoeEffect->mStopEmitting = false;
    // SetSpeedLevel stores its argument unchecked, so the level is brought into range here: 0
    // becomes 1 and 9 becomes 5.
    speedLevel = std::clamp<uint8_t>(speedLevel, 1, 5);

    // She stands on a node, so no path is queued: the step clock starts again, and the first
    // step comes at the next update whatever the hold of the last step of her previous walk.
    mStepTimer.SetPeriod(kFirstStepMs);
    const std::vector<Point> path = pathNetwork.FindPath(from, node);
    // Point 0 is skipped as the start of the path.
    for (size_t leg = 1; leg < path.size(); ++leg) {
        const Point& point = path[leg];
        const int direction = GetDirectionTo(point.mX, point.mY, GetWidth(), GetHeight());
        const int index = direction + CarryingOffset();
        const CarryOffset offset = OffsetAt(animOffsets, index);
        // Only the first leg is shown here; Update shows the later ones when the direction
        // changes. This has to run before MoveToCentered queues anything, because
        // ApplyAnimationOffset anchors her on currentNode while the path is empty.
        if (leg == 1) {
            SetCurrentImage(index);
            ApplyAnimationOffset(index);
            if (lightningFeet)
                ReplaceTrail(direction);
        }
        MoveToCentered(point.mX + offset.x, point.mY + offset.y, WalkStep());
    }

    StopAndRewind();
    LoopAllFrames(*this);
    Play(false);
    const size_t shown = static_cast<size_t>(mCurrentImage);
    const int base = shown < animFrameRates.size() ? animFrameRates[shown] : kPlainFrameRate;
    // Comes after ApplyAnimationOffset, which has set the animation's own rate, and replaces it
    // with the one for her speed.
    ApplyFrameRate(*this, WalkFrameRate(base));
    // Changed last: the first leg above still needed the old node as its anchor. From here on it
    // names the target, where the arrival will place her.
    currentNode = node;
    return true;
}

// ---- The frame ----

void PersonTamsel::PlayLooping(int index)
{
    StopAndRewind();
    SetCurrentImage(index);
    // Looping is requested again each time because idle animations and arrivals turn it off.
    LoopAllFrames(*this);
    Play(false);
    ApplyAnimationOffset(index);
}

void PersonTamsel::Update(const Rect& area)
{
    const int carrying = CarryingOffset();
    if (shoes && shoeEffect && !showcase) {
        shoeEffect->Update();
        shoeEffect->SetPosition(static_cast<int>(shoes->mX) + shoes->GetWidth() / 2,
                                static_cast<int>(shoes->mY) + shoes->GetHeight() / 2);
    }
    if (trailEffect) {
        trailEffect->Update();
        trailEffect->SetPosition(static_cast<int>(mX) + GetWidth() / 2,
                                 static_cast<int>(mY) + GetHeight() / 2);
    }

    if (mDirectionChanged) {
        mDirectionChanged = false;
        PlayLooping(mDirection + carrying);
        if (lightningFeet)
            ReplaceTrail(mDirection);
        if (shoes) {
            shoes->SetCurrentImage(mDirection);
            // The shoes take over her frame only if their strip is long enough to have it.
            if (mFrame < shoes->GetFrameCount())
                shoes->mFrame = mFrame;
        }
    }

    // Kept in a local because the flag is cleared at once, so that an arrival is reported once.
    // The idle code further down also needs it: the new wait begins with the next update, not this
    // one.
    const bool arrived = mArrived;
    if (arrived) {
        mArrived = false;
        const int index = kIdlePose + carrying;
        StopAndRewind();
        SetCurrentImage(index);
        mLoopRangeActive = false;
        ApplyAnimationOffset(index);
        idlePending = true;
        GetHeroineServices().ReportArrival();
        if (shoes && shoeEffect)
            shoeEffect->mStopEmitting = true;
        if (trailEffect)
            trailEffect->mStopEmitting = true;
    } else {
        const bool walking = !mPath.empty();
        // Catches a blink that StartIdleWait switched on while the walk was being set up.
        if (shoeBlink && walking) {
            shoeBlink = false;
            blinkPhase = 0;
        }
        // A walk must not go on with a stopped animation, so it is started again.
        if (walking && !mPlaying)
            PlayLooping(mDirection + carrying);
    }

    // Her own cell comes first; the treat, plate and shoes are then placed from her new position
    // and do not trail one update behind.
    ImageObjectCell::Update(area);
    UpdateCarried(area);
    // Drives the idle cycle: an arrival or a finished idle animation leaves idlePending set, which
    // starts a wait, and when that wait has ticked down the next animation starts.
    if (!arrived && !showcase && !mPlaying && mPath.empty()) {
        if (idlePending)
            StartIdleWait();
        else if (idleTimer.Tick())
            StartIdleAnimation();
    }
    if (heldTreat && plate && !showcase) {
        const CarryOffset offset = OffsetAt(plateOffsets, Pose());
        PlaceCarried(*plate, offset.x, offset.y);
        plate->Update(area);
    }
    if (shoes)
        UpdateShoes(area);
}

void PersonTamsel::UpdateCarried(const Rect& area)
{
    if (!heldTreat)
        return;
    const Point catalogue = CatalogueOffset(*heldTreat);
    const CarryOffset offset = OffsetAt(treatOffsets, Pose());
    // The pose says where a treat sits in her hands; the catalogue adds the correction of the
    // single drink or cookie.
    PlaceCarried(*heldTreat, offset.x + catalogue.mX, offset.y + catalogue.mY);
    heldTreat->Update(area);
}

void PersonTamsel::PlaceShoes(int x, int y)
{
    // The lower edge of the shoes lands at her centre plus y: mY 200, a height of 100, y 40 and
    // shoes 30 high give a top of 260.
    shoes->SetPosition(static_cast<int>(mX) + GetWidth() / 2 - shoes->GetWidth() / 2 + x,
                       static_cast<int>(mY) + GetHeight() / 2 + y - shoes->GetHeight(), false);
}

void PersonTamsel::UpdateShoes(const Rect& area)
{
    const int index = mCurrentImage;
    shoes->SetCurrentImage(index);
    const int frames = shoes->GetFrameCount();
    // The inner max keeps the upper bound at 0 for a strip without frames, since std::clamp needs
    // bounds in order.
    int frame = std::clamp(mFrame, 0, std::max(frames - 1, 0));
    if (shoeBlink) {
        if (blinkTimer.Tick())
            blinkPhase = 1 - blinkPhase;
        // The standing pose blinks between frames 0 and 1, animations with a higher index between
        // the first and the last frame. The check below drops frame 1 when the strip has just one.
        frame = blinkPhase == 0 ? 0 : (index > kIdlePose ? frames - 1 : 1);
    }
    if (frame >= 0 && frame < frames)
        shoes->mFrame = frame;
    const CarryOffset shoe = OffsetAt(shoeOffsets, index);
    const CarryOffset body = OffsetAt(animOffsets, index);
    // Her position already contains the body offset, so it is taken out again. A shoe offset of 40
    // and a body offset of -3 give 43.
    PlaceShoes(shoe.x - body.x, shoe.y - body.y);
    shoes->Update(area);
}

void PersonTamsel::Draw(Graphics* graphics)
{
    if (shoes && shoeEffect && !showcase)
        shoeEffect->Draw(graphics);
    if (trailEffect && !showcase)
        trailEffect->Draw(graphics);
    const int pose = Pose();
    // The pose tables decide on which side of her body the plate and the treat are drawn. On
    // either side the plate goes first, so that the treat lies on top of it, and without a treat
    // the plate is not drawn.
    const bool plateInFront = OffsetAt(plateOffsets, pose).front;
    const bool treatInFront = OffsetAt(treatOffsets, pose).front;
    if (heldTreat) {
        if (plate && !plateInFront)
            plate->Draw(graphics);
        if (!treatInFront)
            heldTreat->Draw(graphics);
    }
    ImageObjectCell::Draw(graphics);
    if (heldTreat) {
        if (plate && plateInFront)
            plate->Draw(graphics);
        if (treatInFront)
            heldTreat->Draw(graphics);
    }
    // Last, so that the shoes cover the feet of her body cell.
    if (shoes)
        shoes->Draw(graphics);
}

} // namespace Kite
