#pragma once

#include "framework/graphics/Point.h"
#include "game/app/CustomerStatus.h"
#include "game/app/DrinkRequest.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"
#include "game/toolkit/ImageObjectCell.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kite {

class AttachedClub;
class AttachedEffect;
class Bubble;
class Drink;
class Graphics;
class Image;
class Treat;
class TutorialStep;
class UniqueCustomerData;
class Zozu;
class ZozuDescriptor;
struct AnimationWatcher;
struct IDLETimer;
struct MultiOrder;
struct TMMessage;

// One customer on the shop floor: an animated cell object with its own copy of its customer
// type, an order of at most two items (cakes, or a cake and a drink of the drink machine), a
// patience of hearts that runs down every few seconds, a queue of animation states (a base
// state and one state shown once over it), an optional partner of a double arrival, and a
// behaviour object for special types. The customer manager creates it, brings it onto the
// floor and calls UpdateCustomer once per 10 ms update, right after the draw list's Update.
//
// Lifetimes: the customer manager owns every leader; a leader owns its partner and deletes
// it first in its destructor, unless the partner is marked with SetNotOwnedByPartner.
// `leader` and `partner` are plain pointers. The bubble, the held object, the strips, the
// overlay picture and the attached effect are not owned (the strips and pictures are the image
// manager's, kept alive by whoever loaded them while the customer is shown). The club and the
// behaviour object are shared. The tutorial step is not owned.
//
// Fields are protected so that scripted test customers can read them and override the queries.
class Customer : public Dulcetta3HelperLib::ImageObjectCell
{
public:
    explicit Customer(const CustomerTemplate& customerTemplate);
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;
    ~Customer() override;

    // --- Cell overrides ---
    void StopAndRewind() override;
    // The held object, the playing flag switched on when off, then the cell's update.
    void Update(const Rect& viewport) override;
    // Nothing once gone, nothing for a follower walking out (its leader's walk-out shows the
    // pair), nothing for a finished animation with no cake wanted; otherwise the cell, the
    // club (not while walking out), the overlay and the held object.
    void Draw(Graphics* graphics) override;
    // The partner's hit, else the cell's pixel test.
    bool HitTest(int x, int y) override;
    // A click posts the customer's requests whatever the pixel test says and clicks its
    // leader too; true only for the left button (MOUSE_BUTTON_LEFT) on an opaque pixel.
    bool OnMouseDown(int x, int y, int button) override;
    // The hand cursor over the customer or its partner.
    bool OnMouseMove(int x, int y) override;
    // The check mark, with its sound every time it is set.
    void SetClickable(bool on) override;

    // --- States and patience ---
    virtual bool SetAnimationState(int state, bool keep);
    virtual void SetState(int state, bool keep);
    // MENU when any queued entry is MENU, else the last entry; NONE for an empty queue.
    virtual int GetState();
    // Walking out or gone: AWAY1, AWAY2 or GONE.
    bool IsWalkingOut();
    virtual int GetPreviousState();
    virtual void RestorePreviousState();
    virtual void UpdateCustomer();
    virtual void SetLoop(bool loop);
    virtual void ChangeHearts(int delta);
    virtual int OnTVChannel(int channel, int bonus);
    virtual void OnAnimationWrapped();
    virtual void CheckBite();

    // --- Position and stored placement ---
    virtual void SetXY(int x, int y);
    virtual void GetXY(int& x, int& y);
    virtual void SetIdleOffset(Point offset);
    virtual Point GetIdleOffset() { return idleOffset; }
    virtual void SetStateOffset(int state, Point offset);
    virtual Point GetStateOffset(int state);
    virtual void SetPointA(int x, int y) { pointA = Point(x, y); }
    virtual void SetPointB(int x, int y) { pointB = Point(x, y); }
    virtual void SetPointC(int x, int y) { pointC = Point(x, y); }
    // Where the box of a handed-over order stands; the bubble is told too.
    virtual void SetBoxPoint(int x, int y);
    virtual Point GetBoxPoint() { return boxPoint; }
    virtual Point GetPointA() { return pointA; }
    virtual Point GetPointB() { return pointB; }
    virtual Point GetPointC() { return pointC; }
    virtual void SetSpotIndex(int index);
    virtual int GetSpotIndex() { return spotIndex; }
    virtual void SetLayer(int value) { layer = value; }
    virtual int GetLayer() { return layer; }
    virtual void SetFloorIndex(int index) { floorIndex = index; }
    virtual int GetFloorIndex() { return floorIndex; }
    virtual void SetNodeIds(const std::vector<int>& ids) { placementData = ids; }
    virtual const std::vector<int>& GetNodeIds() { return placementData; }
    virtual void SetArrivalValue(int value) { arrivalValue = value; }
    virtual int GetArrivalValue() { return arrivalValue; }
    virtual void GetTapState(bool& only, int& value);
    virtual void SetTapState(bool only, int value);
    virtual void ClearFirstTime() { firstTime = false; }
    virtual bool IsFirstTime() { return firstTime; }
    virtual void ClearMarked() { marked = false; }
    virtual bool IsMarked() { return marked; }
    virtual void SetMiniGameMode() { miniGameMode = true; }
    virtual void Reserved1(int) {}
    virtual void Reserved2(int, int, int) {}
    virtual void Reserved3() {}

    // --- Messages ---
    // Hands the request to the message router.
    virtual void SendMessage(std::shared_ptr<TMMessage> message);
    virtual bool RequestMenu();
    virtual void RequestServe();

    // --- The type ---
    virtual CustomerTemplate& GetTemplate() { return templ; }
    // Assigns the type copy and applies its behaviour flags.
    virtual void SetTemplate(const CustomerTemplate& customerTemplate);
    virtual void ApplyUniqueData();
    virtual std::string& GetName() { return templ.name; }
    virtual void SetName(const std::string& name) { templ.name = name; }
    virtual int GetInteraction() { return templ.interaction; }
    virtual int GetTVChannel() { return templ.tvPreference - 1; }
    virtual int GetTutorialId() { return templ.customerTutorial; }
    virtual std::string& GetTutorialText() { return templ.tutorialText; }
    virtual bool IsGannibal() { return gannibal; }
    virtual void SetGannibal(bool on) { gannibal = on; }

    // --- Partners ---
    virtual void SetLeader(Customer* customer);
    virtual void SetPartner(Customer* customer);
    virtual Customer* GetPartner() { return partner; }
    virtual Customer* GetLeader() { return leader; }
    virtual void SetNotOwnedByPartner() { notOwnedByPartner = true; }

    // --- Hearts ---
    virtual int GetHearts() { return hearts; }
    virtual void SetHearts(int value);
    virtual void ClampHearts();
    virtual void AddHeartTime();
    virtual void RestoreFullHearts();
    virtual bool HasWaited() { return hasWaited; }
    // Whether a heart has gone since the customer arrived; a follower shares its leader's.
    bool HasLostAHeart() const { return leader != nullptr ? leader->heartLost : heartLost; }

    // --- The order ---
    virtual void AddOrderZozu(std::shared_ptr<Zozu>& cake, bool direct);
    // Takes ownership of the cake.
    virtual void AddOrderItem(Zozu* cake, bool direct);
    virtual std::vector<std::shared_ptr<Treat>>& GetOrderItems() { return wantedCakes; }
    // Takes ownership of the treat; a null treat changes nothing.
    virtual void SetOrderDrink(Treat* treat);
    virtual std::shared_ptr<Treat>& GetOrderDrink() { return wantedDrink; }
    virtual std::shared_ptr<Drink>& GetOrderDrinkPicture() { return wantedDrinkPicture; }
    virtual void ClearOrderDrink();
    virtual void CancelOrderCakes();
    virtual void SetOrder(std::shared_ptr<MultiOrder>& order);
    virtual void GenerateOrder();
    virtual bool BuildOrderFromDescriptors();
    virtual void Reorder();
    virtual void ClearOrder();
    virtual void SetOrderDescriptor1(std::shared_ptr<ZozuDescriptor> descriptor);
    virtual void SetOrderDescriptor2(std::shared_ptr<ZozuDescriptor> descriptor);
    virtual bool HasOrderDescriptor1() { return orderDescriptor1 != nullptr; }
    virtual bool HasOrderDescriptor2() { return orderDescriptor2 != nullptr; }
    virtual ZozuDescriptor* GetOrderDescriptor1() { return orderDescriptor1.get(); }
    virtual void SetOrderLayers1(int layers);
    virtual void SetOrderLayers2(int layers);
    virtual int GetOrderLayers1() { return orderLayers1; }
    virtual int GetOrderLayers2() { return orderLayers2; }
    virtual void SetDrinkChoice(bool wanted, int choice);
    virtual DrinkRequest GetDrinkChoice() { return DrinkRequest{drinkWanted, drinkChoice}; }
    // The mark of a customer who wants a cake from the shop's store, and its value; nothing
    // in the shop sets it yet, so a new customer's stays unset.
    virtual void GetStoredZozuMark(bool& mark, int& value);
    virtual void SetStoredZozuMark(bool mark, int value);
    // Wanted cakes, plus one for a wanted drink.
    virtual int GetOrderItemCount();
    // The own count plus the partner's and the leader's.
    virtual int GetTotalOrderItemCount();
    // Nothing is wanted by the customer or its partner.
    virtual bool IsOrderComplete();
    // Whether the customer or its partner would take the treat: a cookie always, an equal
    // cake, a drink of the same id.
    virtual bool WantsTreat(Treat* treat);
    virtual bool IsMenuPending() { return menuPending; }
    virtual bool IsOrderServed() { return orderServed; }
    virtual bool IsLeavingWhenServed() { return leaveWhenServed; }
    virtual bool IsAcceptingAnything() { return acceptAnything; }

    // --- Serving ---
    // The heroine brings the menu: patience gained and the menu read. Nothing while tap-only
    // or walking out; a held customer only forgets its request.
    virtual void GiveMenu();
    // The menu as if it had been asked for.
    virtual void ForceMenu();
    // The menu's hearts and its reading skipped, as if it had been handed over already.
    virtual void ApplyMenuBonus();
    // The heroine hands over what she carries; true when it was taken. Cookies are always
    // welcome; cakes and drinks only once the menu was read and while not held.
    virtual bool TakeTreat(Treat* treat);
    // The partner is offered the cake first.
    virtual bool TakeZozu(Zozu* cake);
    virtual bool TakeDrink(Drink* drink);
    virtual bool TakeCookie(Treat* treat);
    // From now on any cake or drink is taken and the menu is skipped, for the customer and its
    // partner; idiots ignore it.
    virtual void AcceptAnything();

    // --- Later orders ---
    virtual void AddMultiOrder(int layers1, int layers2,
                               std::shared_ptr<ZozuDescriptor>& descriptor1,
                               std::shared_ptr<ZozuDescriptor>& descriptor2,
                               const DrinkRequest& drink);
    virtual int GetMultiOrderCount();
    virtual bool HasMultiOrders();
    virtual void PopMultiOrder();
    virtual std::shared_ptr<MultiOrder> GetNextMultiOrder();
    virtual bool StartNextMultiOrder();

    // --- Payment ---
    // The tip for every heart (at most 5) plus the value handed over to it and its partner;
    // 0 once paid.
    virtual int GetPayment();
    virtual void ShowPaymentFlying();
    virtual void Pay();
    // Shows a non-zero amount flying up from the customer's centre.
    void ShowFlyingAmount(int amount);

    // --- Animations ---
    virtual void AddAnimation(const std::string& id, Image* image, const char* frameList);
    virtual void PlayStateAnimation(int state, bool fitGrid);
    virtual void PlayAnimationById(const std::string& id);
    virtual int GetAnimationState();
    virtual std::shared_ptr<CustomerStatus> GetStatusForState(int state);
    virtual void FitAnimationGrid(Image* image, int state);
    virtual int GetCurrentFrame() { return mFrame; }
    virtual bool IsLooping() { return mLoopRangeActive; }
    // The picture becomes the overlay's strip, shown at twice its size, 83 ms a frame.
    virtual void SetOverlayImage(Image* image);
    virtual void PlayOverlay();
    virtual void UpdateOverlay();
    // The playing overlay, centred on the customer and standing on its bottom edge.
    virtual void DrawOverlay(Graphics* graphics);
    virtual void DrawHeldObject(Graphics* graphics);
    virtual void SetHeldObject(Dulcetta3HelperLib::ImageObject* object) { heldObject = object; }
    virtual Dulcetta3HelperLib::ImageObject* GetHeldObject() { return heldObject; }
    virtual void UpdateHeldObject(const Rect& viewport);

    // --- Attachments ---
    virtual void SetBubble(Bubble* orderBubble) { bubble = orderBubble; }
    virtual Bubble* TakeBubble();
    virtual void SetClub(std::shared_ptr<AttachedClub> attached) { club = std::move(attached); }
    virtual void ClearClub() { club.reset(); }
    virtual void SetAttachedEffect(AttachedEffect* effect) { attachedEffect = effect; }
    // The step completes once, when the customer pays; null clears it.
    virtual void SetTutorialStep(TutorialStep* step) { tutorialStep = step; }

    // --- The behaviour object ---
    virtual std::shared_ptr<UniqueCustomerData>& GetUniqueData() { return uniqueData; }
    // False while walking out or gone.
    virtual bool IsHeld();
    virtual bool IsHolding();
    virtual bool IsHeldRaw();
    virtual bool IsVIP();
    virtual void Hold();
    virtual void Release();
    virtual bool IsIdiot();
    virtual bool IsDupe();
    virtual bool IsDisplayCaseWatcher();
    virtual int GetMutatorTarget();
    virtual bool HasSpecialBehaviour();
    virtual void SetMenuWaitTime(float seconds);
    virtual float GetMenuWaitTime();
    virtual void SetOrderWaitTime(float seconds);
    virtual float GetOrderWaitTime();
    virtual void OnFloorChanged();
    // A treat was taken or the menu given: every floor customer is released, and this
    // customer's waits start again.
    virtual void NotifyServed();
    // The running wait, as elapsed and total seconds: the menu wait while the menu is
    // pending, the order wait after it.
    virtual void GetWaitTimes(float out[2]);
    // The bubble's countdown, unless the mutator has acted; nothing without a bubble.
    virtual void ShowBubbleTimer(float seconds);
    virtual void HideBubbleTimer();
    virtual void CancelBubbleTimer();

protected:
    // Stops the attached effect and forgets it.
    void StopAttachedEffect();
    // The frame time of a state's animation from its Timing record.
    void ApplyFrameRate(int state);
    void PostRequest(int action, int index);
    // Hearts reached 0: what the customer and its partner were handed is reported as lost
    // and the customer walks out angry.
    void LeaveAngry();
    // Nothing is wanted any more and the last animation ended.
    void LeaveServed();
    // The wanted drink is one of that id.
    bool WantsDrink(int id);
    // The treat's hearts for a cake or a cookie: the template's second reaction number.
    int TreatHearts() const { return templ.treatReaction2; }
    bool IsFinished() const { return !mPlaying; }
    // The overlay's place over the customer's current picture.
    void PlaceOverlay();
    // A cake the order may take: one from the display case (always for a display-case
    // watcher), else a random one of `layers` layers when that is at least 1.
    std::shared_ptr<Zozu> StoredOrRandomCake(int layers);

    bool drinkWanted = false;
    int drinkChoice = -1;
    int floorIndex = -1;
    int hearts;
    float heartTimer;
    float factor = 1.0f;
    Point idleOffset{0, 0};
    // HAPPY, IDLE (also IDLE_FREED and IDLE_NEXT), UPSET, MENU, AWAY1, AWAY2.
    std::array<Point, 6> stateOffsets{};
    CustomerTemplate templ;
    bool menuPending = true;
    bool menuRequested = false;
    Point pointA{0, 0};
    Point pointB{0, 0};
    Point pointC{0, 0};
    Point boxPoint{0, 0};
    float reservedFloat = 0.0f;
    bool reservedFlag = false;
    float menuTimer;
    bool orderServed = false;
    bool miniGameMode = false;
    std::vector<std::shared_ptr<Treat>> wantedCakes;
    std::shared_ptr<Treat> wantedDrink;
    std::shared_ptr<Drink> wantedDrinkPicture;
    int spotIndex = 0;
    std::map<std::string, int> animationStates;
    int reservedInt = 0;
    int orderValue = 0;
    Customer* leader = nullptr;
    Customer* partner = nullptr;
    std::deque<int> stateQueue;
    bool tapOnly = false;
    int tapValue = 0;
    bool marked = false;
    bool firstTime = true;
    std::shared_ptr<ZozuDescriptor> orderDescriptor1;
    std::shared_ptr<ZozuDescriptor> orderDescriptor2;
    bool gannibal;
    Bubble* bubble = nullptr;
    bool leaveWhenServed = false;
    std::shared_ptr<AttachedClub> club;
    bool acceptAnything = false;
    AttachedEffect* attachedEffect = nullptr;
    bool hasWaited = false;
    bool heartLost = false;
    std::shared_ptr<UniqueCustomerData> uniqueData;
    std::vector<int> placementData;
    bool notOwnedByPartner = false;
    std::shared_ptr<Dulcetta3HelperLib::ImageObjectCell> overlay;
    bool overlayActive = false;
    float patienceLeft;
    int arrivalValue = 0;
    int orderLayers1 = 0;
    int orderLayers2 = 0;
    int layer = 0;
    std::deque<std::shared_ptr<MultiOrder>> multiOrders;
    int previousState = NONE;
    bool angrySoundPlayed = false;
    std::shared_ptr<IDLETimer> idleTimer;
    std::shared_ptr<AnimationWatcher> animationWatcher;
    bool paid = false;
    Dulcetta3HelperLib::ImageObject* heldObject = nullptr;
    int lastPayment = 0;
    TutorialStep* tutorialStep = nullptr;
    bool storedZozuMark = false;
    int storedZozuValue = 0;
};

} // namespace Kite
