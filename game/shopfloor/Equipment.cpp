/*
 * Runs one machine on the shop floor: its clicks, its work cycle, the treats on its places and the
 * layers it is drawn in. A click on a place moves no treat itself; it posts a message to the
 * heroine through the equipment manager, and GetTreat, PutTreat and StartWork make the change when
 * they are called. Update advances running work by a fixed step and feeds the status bars, which
 * Draw then shows among the other layers. A waiting tutorial step is completed by whichever comes
 * first of taking, putting, starting and finishing.
 */
#include "game/shopfloor/Equipment.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "game/app/EquipmentPlacement.h"
#include "game/app/LevelManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EqAnimation.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqDecoration.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/ShopMarker.h"
#include "game/shopfloor/TreatPlace.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/toolkit/PyroEffects.h"

#include <array>
#include <utility>

namespace Kite {

namespace {

// The seconds of work one Update call adds, whatever time has really passed: a work time of 5
// takes about 500 updates.
constexpr float kUpdateStep = 0.01f;
// A sparkle starts every this many updates, into the first free slot.
constexpr unsigned int kSparklePeriod = 20;
constexpr int kSparkleEffect = 10;

// Both lookups read this one table, so a name from NameFromType leads back to the same type. The
// spellings are the keys that TypeFromName compares letter by letter.
const std::array<std::pair<int, const char*>, 12> kTypeNames{{
    {kEquipmentOven, "EQUIPMENT_OVEN"},
    {kEquipmentFroster, "EQUIPMENT_FROSTER"},
    {kEquipmentDecorator, "EQUIPMENT_DECORATOR"},
    {kEquipmentDisplayCase, "EQUIPMENT_DISPLAYCASE"},
    {kEquipmentTV, "EQUIPMENT_TV"},
    {kEquipmentMicrowave, "EQUIPMENT_MICROVAWE"},
    {kEquipmentFridge, "EQUIPMENT_REFREDGERATOR"},
    {kEquipmentPhone, "EQUIPMENT_PHONE"},
    {kEquipmentDrinkMachine, "EQUIPMENT_DRINKMACHINE"},
    {kEquipmentTrash, "EQUIPMENT_TRASH"},
    {kEquipmentNull, "EQUIPMENT_NULL"},
    {kEquipmentShoes, "EQUIPMENT_SHOES"},
}};

// False for a negative index and for any index into an empty list.
template <typename List> bool InRange(const List& list, int index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace

Equipment::Equipment(int kind, int upgradeStep, int bindPoint)
    : kind(kind), upgradeStep(upgradeStep), bindPoint(bindPoint),
      animation(std::make_unique<EqAnimation>(this))
{
}

// The parts are released here in a fixed order, the animation first and the buttons last, while
// the machine's own members still exist.
Equipment::~Equipment()
{
    animation.reset();
    sparkles.clear();
    decorations.clear();
    fire.reset();
    door.reset();
    places.clear();
    statusbars.clear();
    buttons.clear();
}

// An unknown name gives kEquipmentNull, the same result as the name "EQUIPMENT_NULL" itself.
int Equipment::TypeFromName(const std::string& name)
{
    for (const auto& [type, typeName] : kTypeNames)
        if (name == typeName)
            return type;
    return kEquipmentNull;
}

std::string Equipment::NameFromType(int type)
{
    for (const auto& [known, typeName] : kTypeNames)
        if (type == known)
            return typeName;
    return "EQUIPMENT_NULL";
}

// --- Position and flags ---

void Equipment::SetX(int x)
{
    // The buttons move before the picture because their distance is measured from the old mX. With
    // the machine at 100 and a button at 130, SetX(200) puts the button at 230.
    for (const auto& button : buttons)
        button->SetX(static_cast<float>(x) + (button->mX - mX));
    ImageObjectSingle::SetX(x + drawOffsetX);
}

void Equipment::SetY(int y)
{
    for (const auto& button : buttons)
        button->SetY(static_cast<float>(y) + (button->mY - mY));
    ImageObjectSingle::SetY(y + drawOffsetY);
}

void Equipment::SetXY(int x, int y)
{
    SetX(x);
    SetY(y);
}

void Equipment::GetXY(int& x, int& y)
{
    x = static_cast<int>(mX);
    y = static_cast<int>(mY);
}

void Equipment::SetClickable(bool clickable)
{
    ImageObjectSingle::SetClickable(clickable);
    for (const auto& button : buttons)
        button->SetClickable(clickable);
}

// Reaches only the treats standing on the machine now; one put down later is not changed by this
// call.
void Equipment::SetHoverable(bool hoverable)
{
    ImageObjectSingle::SetHoverable(hoverable);
    for (const auto& button : buttons)
        button->SetHoverable(hoverable);
    for (const auto& place : places)
        if (place->item)
            place->item->SetHoverable(hoverable);
}

// Moves nothing by itself: the offset is added at the next SetX or SetY.
void Equipment::SetDrawOffset(int dx, int dy)
{
    drawOffsetX = dx;
    drawOffsetY = dy;
}

// --- Mouse ---

bool Equipment::HitTest(int x, int y)
{
    // The pixel tests cover the picture, the buttons and the treats. An empty place outside the
    // picture does not count as a hit, though OnMouseDown accepts a click in its area.
    if (HitTestPixel(x, y, 0, -1))
        return true;
    for (const auto& button : buttons)
        if (button->HitTestPixel(x, y, 0, -1))
            return true;
    for (const auto& place : places)
        if (place->item && place->item->HitTestPixel(x, y, 0, -1))
            return true;
    return false;
}

bool Equipment::OnMouseDown(int x, int y, int button)
{
    // Only a draggable picture reacts, and it takes any button as the left one.
    ImageObjectSingle::OnMouseDown(x, y, 1);
    // Buttons come before places, so a button lying over a place wins the click, and buttons still
    // answer while the places are locked.
    for (const auto& eqButton : buttons)
        if (eqButton->OnMouseDown(x, y, button))
            return true;
    if (placesLocked)
        return false;

    // In the tutorial every mouse button asks for the plain click action, so a swap cannot be
    // requested from here.
    const bool altClick = button != 0 && LevelManager::Instance()->mGameMode != kGameModeTutorial;
    const int action = altClick ? kMessageActionSwap : kMessageActionClick;
    int target = -1;
    // The first place whose area or treat is hit becomes the target, even if it is empty.
    for (int i = 0; i < GetPlaceCount() && target < 0; ++i) {
        TreatPlace& place = *places[static_cast<size_t>(i)];
        if (place.Contains(x, y) || (place.item && place.item->HitTestPixel(x, y, 0, -1)))
            target = i;
    }
    // A click on the machine's body falls back to the first place holding a treat: with place 0
    // empty and place 1 filled, the target is 1. If all places are empty, the click is not taken.
    if (target < 0 && HitTestPixel(x, y, 0, -1))
        for (int i = 0; i < GetPlaceCount() && target < 0; ++i)
            if (places[static_cast<size_t>(i)]->item)
                target = i;
    if (target < 0)
        return false;

    PostRequest(action, target);
    selected = true;
    selectedPlace = target;
    SoundCommand("PLAY,SOUND_GALOCHKA,ITER");
    return true;
}

bool Equipment::OnMouseMove(int x, int y)
{
    // While the machine works, the button states stay as StartWork left them, so the button of the
    // running work keeps its state 2. Otherwise all are reset first, and the button under the
    // mouse can then set its own state.
    if (!working) {
        for (const auto& button : buttons)
            button->SetState(0);
        for (const auto& button : buttons)
            button->OnMouseMove(x, y);
    }
    for (const auto& place : places)
        place->OnMouseMove(x, y);
    return HitTest(x, y);
}

bool Equipment::OnMouseUp(int x, int y, int button)
{
    mDragged = false;
    for (const auto& eqButton : buttons)
        if (eqButton->OnMouseUp(x, y, button))
            return true;
    return false;
}

// --- Requests ---

void Equipment::PostRequest(int action, int index)
{
    auto message = std::make_shared<TMMessage>();
    message->equipment = this;
    message->type = kMessageTypeEquipment;
    message->destination = kMessageDestinationHeroine;
    message->action = action;
    message->index = index;
    message->nodeIds = nodeIds;
    SendMessage(message);
}

void Equipment::SendMessage(const std::shared_ptr<TMMessage>& message)
{
    EquipmentManager::Instance()->SendMessage(message);
}

void Equipment::RequestWork(int) {}

// The same request as a swap click on a place, but without selecting the place or playing the
// click sound.
void Equipment::RequestAltUse(int index)
{
    PostRequest(kMessageActionSwap, index);
}

void Equipment::RequestApply(int value)
{
    PostRequest(kMessageActionSwapAndStart, value);
}

void Equipment::SetNodeIds(const std::vector<int>& ids)
{
    nodeIds = ids;
}

// selectedPlace keeps its old value, which does no harm since the marker reads it only while
// selected is true.
void Equipment::CancelClick()
{
    selected = false;
    ReleaseButtons();
}

void Equipment::ReleaseButtons()
{
    for (const auto& button : buttons)
        button->Release();
}

// --- The work cycle ---

bool Equipment::StartWork(int value)
{
    done = false;
    // A start request that arrives during running work leaves the tutorial step waiting.
    if (tutorialStep && !working)
        CompleteTutorialStep();
    ResetButtonStates();
    // Only the first button with this value is set to state 2. If none has it, the animation is
    // started with the value all the same.
    for (const auto& button : buttons) {
        if (button->GetValue() == value) {
            button->SetState(2);
            break;
        }
    }
    CancelClick();
    animation->Start(value);
    return true;
}

void Equipment::AdvanceWork(float seconds)
{
    if (!working)
        return;
    elapsed += seconds;
    // The working flag is not cleared here, so this branch runs again on later updates while it
    // stays set. The tutorial step still completes once, because completing it clears the pointer.
    if (elapsed >= workTime) {
        ResetButtonStates();
        CompleteTutorialStep();
    }
    // Guards the division below for a machine that was never given a work time.
    if (workTime == 0)
        return;
    const bool rush = EquipmentManager::Instance()->sugarRush;
    // With a work time of 4 and 1 second elapsed the bars get 25. Once elapsed passes the work
    // time the value exceeds 100 and the bars draw nothing. During a sugar rush they are held at
    // 0.
    const float percent = rush ? 0.0f : elapsed * 100 / workTime;
    for (const auto& statusbar : statusbars)
        statusbar->SetPercent(percent);
}

void Equipment::SetWorkTime(float seconds)
{
    // Zero and negative times are ignored and the earlier time stays.
    if (seconds > 0)
        workTime = seconds;
}

float Equipment::GetWorkTime()
{
    return workTime;
}

float Equipment::GetElapsedTime()
{
    return elapsed;
}

bool Equipment::IsWorking()
{
    return working;
}

int Equipment::GetWorkValue()
{
    return workValue;
}

void Equipment::MarkDone()
{
    done = true;
}

bool Equipment::IsDone()
{
    return done;
}

// --- Items ---

Treat* Equipment::GetTreat(int place)
{
    // The pending click is dropped even when the take is refused below.
    CancelClick();
    // A closed machine gives nothing out, except an oven.
    if (closed && kind != kEquipmentOven)
        return nullptr;
    if (!InRange(places, place))
        return nullptr;
    selected = false;
    // Any valid place completes the step, before it is known whether a treat stands there.
    CompleteTutorialStep();
    return places[static_cast<size_t>(place)]->Take();
}

bool Equipment::PutTreat(Treat* item, int place)
{
    CancelClick();
    if (working || refusesPutDown || places.empty())
        return false;
    // An index out of range means the first place here, where GetTreat and SetTreat refuse it:
    // index 7 on a machine with two places puts the treat on place 0.
    if (!InRange(places, place))
        place = 0;
    const bool put = places[static_cast<size_t>(place)]->Put(item);
    // A refused put leaves the tutorial step waiting.
    if (put)
        CompleteTutorialStep();
    return put;
}

// Sets the place's content directly, without the checks for work or refusal that PutTreat makes
// and without completing a tutorial step.
bool Equipment::SetTreat(Treat* item, int place)
{
    if (!InRange(places, place))
        return false;
    places[static_cast<size_t>(place)]->SetTreat(item);
    return true;
}

void Equipment::AddTreatPlace(int x, int y, int width, int height, float scale)
{
    places.push_back(std::make_shared<TreatPlace>(this, x, y, width, height, scale));
}

void Equipment::AttachTreatPlace(TreatPlace* place)
{
    // The machine takes ownership of the raw pointer. Adding a place it already holds would create
    // a second, independent owner and delete the place twice.
    for (const auto& held : places)
        if (held.get() == place)
            return;
    places.emplace_back(place);
}

Treat* Equipment::GetPlaceContent(int place)
{
    return InRange(places, place) ? places[static_cast<size_t>(place)]->GetTreat() : nullptr;
}

int Equipment::GetTreatPlaceCount()
{
    return GetPlaceCount();
}

int Equipment::GetPlaceCount()
{
    return static_cast<int>(places.size());
}

int Equipment::CountOccupiedPlaces()
{
    int count = 0;
    for (const auto& place : places)
        if (place->item)
            ++count;
    return count;
}

void Equipment::ClearPlaces()
{
    for (const auto& place : places)
        place->DeleteTreat();
}

// Judges the kind of treat only, not whether a place is free. Work in progress matters here just
// for the drink machine; for the others PutTreat checks it.
bool Equipment::CanAcceptTreat(Treat* item)
{
    if (!item)
        return false;
    switch (kind) {
    case kEquipmentTrash:
        return true;
    case kEquipmentOven:
    case kEquipmentFroster:
    case kEquipmentDecorator:
    case kEquipmentDisplayCase:
    case kEquipmentFridge:
        return item->GetTreatType() == kTreatCake;
    case kEquipmentMicrowave:
        return item->GetTreatType() == kTreatCookie;
    case kEquipmentDrinkMachine:
        return item->GetTreatType() == kTreatDrink && !working;
    default:
        return false;
    }
}

bool Equipment::IsPointOverZozu(int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    for (const auto& place : places) {
        // The cast gives null for an empty place as well as for a treat of another type, so both
        // are skipped.
        auto* cake = dynamic_cast<Zozu*>(place->item.get());
        if (!cake)
            continue;
        const float width = static_cast<float>(cake->GetWidth());
        const float height = static_cast<float>(cake->GetHeight());
        // The whole rectangle counts, transparent pixels included, and both edges belong to it: a
        // cake at x 100 with width 40 covers 100 to 140.
        if (fx >= cake->mX && fx <= cake->mX + width && fy >= cake->mY && fy <= cake->mY + height)
            return true;
    }
    return false;
}

// --- Parts ---

void Equipment::AddImages(const std::vector<Image*>& images)
{
    for (Image* image : images)
        AddImage(image);
}

void Equipment::SetMarkerImage(Image* image)
{
    markerImage = image;
    // Only the buttons present now receive the image, so this has to be called after they are
    // added.
    for (const auto& button : buttons)
        button->SetMarkerImage(image);
}

void Equipment::AddButton(EqButton* button)
{
    buttons.emplace_back(button);
}

void Equipment::AddStatusbar(EqStatusbar* statusbar)
{
    statusbars.emplace_back(statusbar);
}

void Equipment::ClearButtons()
{
    buttons.clear();
}

void Equipment::ClearStatusbars()
{
    statusbars.clear();
}

void Equipment::AddWorkAnimation(Image* strip, int value, int dx, int dy, int loopStart,
                                 int loopEnd, int frameRate)
{
    animation->AddAnimation(value, strip, loopStart, loopEnd, dx, dy, frameRate, nullptr);
}

void Equipment::SetDoor(EqDoor* newDoor)
{
    // The machine owns the door and deletes the one it held before; null just removes it.
    door.reset(newDoor);
}

void Equipment::SetFire(EqFire* newFire)
{
    fire.reset(newFire);
}

void Equipment::AddDecoration(EqDecoration* decoration)
{
    decorations.emplace_back(decoration);
}

void Equipment::OnDoorClosed() {}

void Equipment::OnFireFinished() {}

// --- Buttons and places for the tutorial ---

void Equipment::ResetButtonStates()
{
    for (const auto& button : buttons)
        button->SetState(0);
}

void Equipment::DisableButtons()
{
    for (const auto& button : buttons)
        button->SetEnabled(false);
}

void Equipment::EnableButtons()
{
    for (const auto& button : buttons)
        button->SetEnabled(true);
}

// Unlike EnableButtons, this also adds the button's treat to the manager's allowed ones. The index
// is a position in the button list, while the manager is given the button's value.
void Equipment::OpenButton(int index)
{
    if (!InRange(buttons, index))
        return;
    EqButton& button = *buttons[static_cast<size_t>(index)];
    button.SetEnabled(true);
    EquipmentManager* manager = EquipmentManager::Instance();
    switch (kind) {
    case kEquipmentOven:
        manager->AddAllowedZozu(button.GetValue());
        break;
    case kEquipmentFroster:
        manager->AddAllowedFrosting(button.GetValue());
        break;
    case kEquipmentDecorator:
        manager->AddAllowedDecoration(button.GetValue());
        break;
    case kEquipmentDrinkMachine:
        manager->AddAllowedDrink(button.GetValue());
        break;
    default:
        break;
    }
}

bool Equipment::IsButtonEnabled(int index)
{
    return InRange(buttons, index) && buttons[static_cast<size_t>(index)]->IsEnabled();
}

void Equipment::LockPlaces()
{
    // The flag stops OnMouseDown before it looks for a place, and each place is disabled as well,
    // so UnlockPlaces has to undo both.
    placesLocked = true;
    for (const auto& place : places)
        place->SetEnabled(false);
}

void Equipment::UnlockPlaces()
{
    placesLocked = false;
    for (const auto& place : places)
        place->SetEnabled(true);
}

void Equipment::SetTutorialStep(TutorialElement* step)
{
    tutorialStep = step;
    // An oven with a step refuses treats in PutTreat from now on; completing the step does not
    // lift the refusal.
    if (kind == kEquipmentOven)
        refusesPutDown = true;
}

void Equipment::CompleteTutorialStep()
{
    if (!tutorialStep)
        return;
    // The pointer is cleared before the call, so a new step set on this machine during Complete is
    // kept, and a nested call finds nothing to complete twice.
    TutorialElement* step = std::exchange(tutorialStep, nullptr);
    step->Complete();
}

bool Equipment::HasTutorialStep()
{
    return tutorialStep != nullptr;
}

void Equipment::SetClosed(bool close)
{
    closed = close;
}

// --- Identity ---

int Equipment::GetType()
{
    return kind;
}

int Equipment::GetUpgradeStep()
{
    return upgradeStep;
}

int Equipment::GetDescriptor()
{
    return descriptor;
}

void Equipment::SetDescriptor(int id)
{
    descriptor = id;
}

int Equipment::GetBindPoint()
{
    return bindPoint;
}

// The type is stored as its name, which TypeFromName turns back into the number.
void Equipment::GetPlacement(EquipmentPlacement& placement)
{
    placement.type = NameFromType(kind);
    placement.descriptor = descriptor;
    placement.upgradeStep = upgradeStep;
    placement.bindPoint = bindPoint;
}

// --- Update and drawing ---

void Equipment::Update(const Rect& viewport)
{
    // Work advances before the status bars are updated, so they already hold this update's
    // percentage.
    if (working)
        AdvanceWork(kUpdateStep);
    for (const auto& place : places)
        if (place->item)
            place->item->Update(viewport);
    for (const auto& button : buttons)
        button->Update(viewport);
    for (const auto& statusbar : statusbars)
        statusbar->Update(viewport);
    ImageObjectSingle::Update(viewport);
    if (fire)
        fire->Update();
    if (door)
        door->Update();
    animation->Update();
    UpdateSparkles();
}

void Equipment::UpdateSparkles()
{
    if (sparkleCount == 0) {
        sparkles.clear();
        return;
    }
    ++sparkleTicks;
    // The slots are sized only when there are none. Changing the count from one nonzero value to
    // another has no effect until a count of 0 has cleared them.
    if (sparkles.empty())
        sparkles.resize(static_cast<size_t>(sparkleCount));
    // Three free slots fill at ticks 20, 40 and 60, since at most one sparkle starts on a due
    // tick.
    const bool due = sparkleTicks % kSparklePeriod == 0;
    for (auto& slot : sparkles) {
        if (slot) {
            slot->Update();
            if (!slot->IsActive())
                slot.reset();
            continue;
        }
        if (!due)
            continue;
        // A machine without a picture has nowhere to sparkle.
        const int width = GetWidth();
        const int height = GetHeight();
        // Also keeps the remainders below from dividing by zero.
        if (width <= 0 || height <= 0)
            return;
        const int dy = Rand() % height;
        const int dx = Rand() % width;
        const Point at = TruncatedPosition();
        slot = std::make_shared<PyroEffects>(kSparkleEffect, static_cast<float>(at.mX + dx),
                                             static_cast<float>(at.mY + dy), 1.0f, 0.0f);
        return;
    }
}

void Equipment::DrawDecorations(Graphics* g)
{
    for (const auto& decoration : decorations)
        decoration->Draw(g);
}

void Equipment::Draw(Graphics* g)
{
    // The base picture comes first and the treats stand on it; what follows covers them in this
    // order. The first status bar lies under the buttons, the fire, the door and the work
    // animation, the others above them, and the markers and sparkles come last.
    ImageObjectSingle::Draw(g);
    if (!mVisible)
        return;
    for (const auto& place : places)
        place->DrawTreat(g);
    DrawDecorations(g);
    if (!statusbars.empty())
        statusbars.front()->Draw(g);
    for (const auto& button : buttons)
        button->Draw(g);
    if (fire)
        fire->Draw(g);
    if (door)
        door->Draw(g);
    if (working)
        animation->Draw(g);
    for (size_t i = 1; i < statusbars.size(); ++i)
        statusbars[i]->Draw(g);
    DrawSelectionMarker(g);
    for (const auto& button : buttons)
        button->DrawMarker(g);
    if (sparkleCount != 0)
        for (const auto& sparkle : sparkles)
            if (sparkle && sparkle->IsActive())
                sparkle->Draw(g);
}

void Equipment::DrawSelectionMarker(Graphics* g)
{
    if (!markerImage || !selected)
        return;
    const TMMessage& current = HeroineManager::Instance()->current;
    // True while the heroine's current message concerns this machine and is anything but a start
    // of work; it is passed on to the marker drawing.
    const bool heading = current.equipment == this && current.action != kMessageActionStartWork;
    const Point at = TruncatedPosition();
    Point centre(at.mX + GetWidth() / 2, at.mY + GetHeight() / 2);
    if (InRange(places, selectedPlace)) {
        const TreatPlace& place = *places[static_cast<size_t>(selectedPlace)];
        // Place positions are relative to the machine: with the machine at x 100, a place at 10
        // and 30 wide has its centre at 125.
        centre = Point(at.mX + place.x + place.width / 2, at.mY + place.y + place.height / 2);
    } else if (!places.empty()) {
        // A machine that has places shows no marker without a valid selected one; only a machine
        // with no places is marked at its own centre.
        return;
    }
    DrawShopMarker(g, markerImage, centre.mX, centre.mY, heading);
}

} // namespace Kite
