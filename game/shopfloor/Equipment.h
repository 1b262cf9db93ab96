#pragma once

#include "game/customers/EquipmentType.h"
#include "game/customers/FloorMachine.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class EqAnimation;
class EqButton;
class EqDecoration;
class EqDoor;
class EqFire;
class EqStatusbar;
class PyroEffects;
class Treat;
class TreatPlace;
class TutorialElement;
struct EquipmentPlacement;
struct TMMessage;

// One machine of the shop floor, the base of every kind: its picture with the parts mounted on
// it (buttons and status bars, treat places, a door, a fire, decorations, a work animation), a
// work timer the kinds start and stop, and the mouse handling that turns the player's clicks
// on it into requests for the heroine. It owns its parts; they hold a plain pointer back. The
// heroine and the customers work it as a FloorMachine.
class Equipment : public Dulcetta3HelperLib::ImageObjectSingle, public FloorMachine
{
public:
    Equipment(int kind, int upgradeStep, int bindPoint);
    ~Equipment() override;

    // The kind-name table: an unknown name gives EQUIPMENT_NULL's 10, an unknown kind its name.
    static int TypeFromName(const std::string& name);
    static std::string NameFromType(int type);

    using ImageObjectSingle::SetX;
    using ImageObjectSingle::SetY;
    // Buttons follow the machine; the machine itself stands at the position plus its draw offset.
    void SetX(int x) override;
    void SetY(int y) override;
    void Draw(Graphics* g) override;
    void Update(const Rect& viewport) override;
    // The machine's own picture, then its buttons', then its items'.
    bool HitTest(int x, int y) override;
    bool OnMouseDown(int x, int y, int button) override;
    bool OnMouseMove(int x, int y) override;
    void SetClickable(bool clickable) override;
    void SetHoverable(bool hoverable) override;

    int GetType() override;
    virtual int GetUpgradeStep();
    virtual void AdvanceWork(float seconds);
    // Values of 0 and below are ignored.
    virtual void SetWorkTime(float seconds);
    virtual void SetXY(int x, int y);
    virtual void GetXY(int& x, int& y);
    virtual void AddImages(const std::vector<Image*>& images);
    using ImageObjectSingle::AddImage;
    virtual void SetMarkerImage(Image* image);
    virtual bool OnMouseUp(int x, int y, int button);
    virtual void SendMessage(const std::shared_ptr<TMMessage>& message);
    virtual void AddButton(EqButton* button);
    virtual void AddStatusbar(EqStatusbar* statusbar);
    virtual void ClearButtons();
    virtual void ClearStatusbars();
    // Takes the item out of a place: null for an index out of range, a refusing place, or a
    // closed machine other than an oven.
    Treat* GetTreat(int place) override;
    // Puts an item into a place (place 0 for an index out of range); false while working or
    // refusing, and when the place refuses. On success the machine owns the item.
    bool PutTreat(Treat* item, int place) override;
    bool SetTreat(Treat* item, int place) override;
    virtual void AddTreatPlace(int x, int y, int width, int height, float scale);
    virtual void AttachTreatPlace(TreatPlace* place);
    Treat* GetPlaceContent(int place) override;
    virtual int GetTreatPlaceCount();
    // Starts a work of the value: the chosen button lit, the click cancelled, the animation
    // running. The kinds set `working` themselves.
    bool StartWork(int value) override;
    // Asks the heroine to come and start the work; the kinds post it.
    virtual void RequestWork(int value);
    virtual void RequestAltUse(int index);
    virtual void RequestApply(int value);
    virtual void SetNodeIds(const std::vector<int>& ids);
    void CancelClick() override;
    virtual void ReleaseButtons();
    // Whether the point lies on a cake standing in one of the places, edges included.
    virtual bool IsPointOverZozu(int x, int y);
    virtual int GetDescriptor();
    virtual void GetPlacement(EquipmentPlacement& placement);
    virtual void SetDescriptor(int id);
    int GetBindPoint() override;
    virtual int GetPlaceCount();
    virtual bool CanAcceptTreat(Treat* item);
    virtual void SetDrawOffset(int dx, int dy);
    virtual float GetWorkTime();
    virtual float GetElapsedTime();
    bool IsWorking() override;
    virtual void AddWorkAnimation(Image* strip, int value, int dx, int dy, int loopStart,
                                  int loopEnd, int frameRate);
    virtual void SetDoor(EqDoor* newDoor);
    virtual void SetFire(EqFire* newFire);
    int CountOccupiedPlaces() override;
    virtual void DisableButtons();
    virtual void EnableButtons();
    // Enables one button and lets the level's orders ask for its treat.
    virtual void OpenButton(int index);
    virtual bool IsButtonEnabled(int index);
    virtual void LockPlaces();
    virtual void UnlockPlaces();
    virtual void OnDoorClosed();
    virtual void OnFireFinished();
    virtual int GetWorkValue();
    virtual void ResetButtonStates();
    virtual void SetTutorialStep(TutorialElement* step);
    void CompleteTutorialStep() override;
    virtual void SetClosed(bool close);
    virtual void AddDecoration(EqDecoration* decoration);
    virtual void DrawDecorations(Graphics* g);
    virtual void ClearPlaces();
    virtual void MarkDone();
    virtual bool IsDone();
    virtual bool HasTutorialStep();

    // The position as the parts draw from it.
    Point TruncatedXY() const { return TruncatedPosition(); }

    int kind;
    int upgradeStep;
    Image* markerImage = nullptr;
    bool selected = false;
    int selectedPlace = 0;
    float elapsed = 0;
    float workTime = 2.0f;
    int bindPoint;
    bool working = false;
    int workValue = 0;
    std::vector<std::shared_ptr<EqButton>> buttons;
    std::vector<std::shared_ptr<EqStatusbar>> statusbars;
    std::vector<std::shared_ptr<TreatPlace>> places;
    std::vector<int> nodeIds;
    int descriptor = 0;
    int drawOffsetX = 0;
    int drawOffsetY = 0;
    std::unique_ptr<EqAnimation> animation;
    std::shared_ptr<EqDoor> door;
    std::shared_ptr<EqFire> fire;
    TutorialElement* tutorialStep = nullptr;
    bool refusesPutDown = false;
    bool closed = false;
    bool placesLocked = false;
    std::vector<std::shared_ptr<EqDecoration>> decorations;
    std::vector<std::shared_ptr<PyroEffects>> sparkles;
    int sparkleCount = 0;
    unsigned int sparkleTicks = 0;
    bool done = false;

protected:
    // A request for the heroine about this machine, dispatched at once.
    void PostRequest(int action, int index);
    // The click mark over the clicked place, or over the machine's centre when it has none.
    void DrawSelectionMarker(Graphics* g);

private:
    void UpdateSparkles();
};

} // namespace Kite
