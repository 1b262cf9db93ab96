#pragma once

#include "framework/graphics/Point.h"
#include "game/app/DrinkRequest.h"
#include "game/app/ManagerSingleton.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class Bubble;
class Customer;
class CustomerScene;
class MemoryImage;
class ServingGameLink;
class Treat;
class Zozu;
class ZozuDescriptor;
struct BubbleTemplate;
struct CustomerAnimationSet;
struct CustomerDifficultyTable;
struct CustomerTemplate;
struct TMMessage;

class CustomerManager;
extern CustomerManager* gCustomerManager;

// The customer templates, the customers in the shop and their arrival schedule.
class CustomerManager : public ManagerSingleton<CustomerManager, &gCustomerManager>
{
public:
    using TemplateList = std::deque<std::shared_ptr<CustomerTemplate>>;
    using DifficultyList = std::deque<std::shared_ptr<CustomerDifficultyTable>>;

    static constexpr const char* kCustomersFile = "Resources/Customers/Customers.xml";
    static constexpr const char* kDifficultyFile = "Resources/Customers/Difficulty.xml";
    static constexpr const char* kBubbleTemplateFile = "Resources/Customers/BubbleTemplate.xml";
    static constexpr const char* kBubbleImageList = "Resources/Customers/Bubbles.xml";
    static constexpr const char* kAwayImageList = "Resources/Customers/Customers_away.xml";

    // --- Customer types ---
    void ClearTemplates();
    // Empties the templates, reads the base customers file and then `secondFile` (when not
    // null), and sorts the whole list once. True when every file read was read.
    bool LoadCustomerTemplates(const char* secondFile);
    // Appends the file's templates; false when it cannot be read or parsed.
    bool ReadCustomersFile(const std::string& path);
    // Orders the templates by ascending id; equal ids keep their reading order.
    void SortTemplatesById();
    // Reads every template's animation description file into its animations.
    void LoadCustomerAnimations();
    // A copy of the first template with exactly that descriptor into `out`; false when none.
    bool FindTemplateByDescriptor(const std::string& descriptor, CustomerTemplate& out) const;
    // The first template with that id; null when none, and for a negative id.
    std::shared_ptr<CustomerTemplate> FindTemplate(int id) const;

    // --- Difficulty ---
    // Appends the difficulty file's tables (a second call appends them again; the first
    // match wins every lookup). False when the file cannot be read or parsed.
    bool LoadDifficulty();
    // A copy of the first table with that id into `out`; false when none.
    bool GetDifficulty(int id, CustomerDifficultyTable& out) const;
    std::shared_ptr<CustomerDifficultyTable> FindDifficulty(int id) const;

    // --- Order bubbles ---
    // A new bubble template from its file; false, with the current one kept, when the file
    // cannot be read or parsed.
    bool LoadBubbleTemplates();
    // The bubble pictures, the pictures of customers walking away, then the bubble template;
    // stops at the first that fails and answers false.
    bool LoadBubbleResources();

    // --- The floor ---
    // Every customer leaves the floor, out of the scene's draw list (none given: the current
    // screen's), the bubbles are deleted by it (at once without a scene, or while the program
    // shuts down), and the schedule is emptied.
    void RemoveAllCustomers(CustomerScene* scene);

    // --- The arrival schedule and the orders ---
    // One arrival of the day becomes a scheduled customer, due `time` seconds after the one
    // before it (a negative time counts as 0). The name is a template's descriptor ("!" first
    // keeps the type from being exchanged; "Phone" is a phone order, dropped in a shop without
    // a phone); the difficulty picks the table that adjusts the customer's copy of its type.
    // With `partner` the customer joins the customer scheduled last instead of queueing. An
    // entry without template or table is dropped, and so is a partner after a dropped entry.
    void ScheduleCustomer(std::shared_ptr<ZozuDescriptor> description, const DrinkRequest& drink,
                          const std::string& name, int difficulty, int time, int zozu, bool partner,
                          bool skipWaiting, int zozu1, float menuWaitTime, float orderWaitTime);
    // The follow-ups of an entry, for the customer scheduled last (a double entry's partner
    // when it has one); nothing when the last entry was dropped.
    void SetLastOrderDescriptor2(std::shared_ptr<ZozuDescriptor> description);
    void SetLastSecondZozu(int zozu);
    void AddLastExtraOrder(int firstZozu, int secondZozu,
                           const std::shared_ptr<ZozuDescriptor>& first,
                           const std::shared_ptr<ZozuDescriptor>& second,
                           const DrinkRequest& drink);
    // Rebuilds the types that may replace scheduled ones: with a current day that allows
    // exchanges and at least two level ids, every type that is not unique of each level, in
    // the order of the ids.
    void FilterTemplatesForLevel(const std::vector<int>& levelIds);
    // Keeps only as many customers who want a stored cake as the shop's first fridge or
    // display case has room for (1 to 3); phone orders without that want stay.
    void TrimScheduleToCapacity();
    // Entry `index` of the schedule as the day's file gives it back: the delay after the one
    // before, the difficulty it was scheduled with, its type and cake, its drink and its
    // partner's. A phone order fills the first four only; without a partner the partner's
    // drink is left as it was. False for an index outside the schedule.
    bool DescribeScheduledCustomer(int index, std::string& name, std::string& partnerName,
                                   int& difficulty, bool& hasPartner, bool& isPhone,
                                   DrinkRequest& drink, DrinkRequest& partnerDrink, int& delay,
                                   int& zozu, int& partnerZozu) const;
    // Appends the delay plus the last due time (the delay alone for the first).
    void AddArrivalTime(float delay);
    void SortArrivalTimes();
    // The type an entry's name stands for: without a leading "!", a name is exchanged for the
    // type at (index x 907 + 1117) mod the exchange list's length, when the list has any.
    std::string ResolveScheduledName(const std::string& name, int index) const;
    // Loads the pictures of a type in advance, once per type id until the schedule is emptied;
    // nothing for a negative id.
    void PreloadTemplateImages(int templateId);
    // Empties the schedule, its due times and the pictures held for scheduled customers.
    void ClearSchedule();

    // The cake a description names. A description of shapes only is first fitted to the
    // level's cakes (it is the customer's own copy), then built with random frostings and
    // maybe a decoration; null for it when the day allows no layers, and for no description.
    std::unique_ptr<Zozu> GenerateZozu(ZozuDescriptor* description);
    // A random cake of that many layers from the level's cakes and frostings, maybe decorated,
    // laid out once; null when it has no layers or the level allows no cakes.
    std::unique_ptr<Zozu> GenerateRandomZozu(int layers);
    // A copy of a cake standing in the display case (else the fridge), by the chance of the
    // day's percentage per cake counted in the fridge (else the display case), always when
    // forced; null when none stands there or the chance fails.
    std::unique_ptr<Zozu> TakeStoredZozuOrder(bool forced);
    // The orders of an arriving customer: one with its own description builds its order from
    // it; for any other, its partner's first cake (unless the partner has a description of
    // its own), its own first cake (none for a customer of existing cakes, fixed in the
    // tutorial), its second cake. Stored cakes come first. False, and no further order made,
    // when a first cake finds no stored cake on a day that allows no layers.
    bool MakeArrivalOrders(Customer& customer);
    // The cake a phone caller orders: its description's, else a random one of its first-cake
    // layers; none without either.
    std::shared_ptr<Zozu> MakePhoneOrder(Customer& caller);

    // The day's customers in arrival order; a partner hangs on its leader.
    std::deque<std::shared_ptr<Customer>> mSchedule;
    // The due time of each schedule entry, in seconds from the start of the day.
    std::vector<float> mArrivalTimes;
    // The types that may replace scheduled ones, rebuilt when a level becomes current.
    TemplateList mExchangeTemplates;
    // Seconds of the day, advanced by the floor.
    float mClock = 0.0f;
    // The most layers of an arriving customer's first cake for the schedule the customer
    // tool made; 0 leaves it to the sub-level. Emptying the schedule drops it.
    int mMostLayers = 0;
    // The day's chance of an order for a stored cake, in percent per stored cake.
    int mOrderForExistingZozu = 20;
    // The most customers on the floor at once.
    int mFloorLimit = 4;
    // The type ids whose pictures were loaded in advance.
    std::set<int> mPreloadedTemplates;

private:
    // The customer scheduled last; null when the last entry was dropped or none was made.
    Customer* mLastScheduled = nullptr;
    // The pictures a scheduled customer shows, held while it may show them.
    std::map<const Customer*, std::vector<std::shared_ptr<MemoryImage>>> mCustomerImages;

    void ScheduleCall(std::shared_ptr<ZozuDescriptor> description, int difficulty, int time,
                      int zozu);
    void RegisterPictures(Customer& customer);
    void RegisterAwayPictures(Customer& customer);
    // A cake of that many layers from the level's cakes and frostings, maybe decorated: random
    // ones, or fixed ones (layer i and its frosting the level's i-th ones).
    std::unique_ptr<Zozu> BuildLayeredZozu(int layers, bool fixed);
    // Adds a random decoration half of the time, to a cake of other than 4 layers.
    void MaybeDecorate(Zozu& cake);
    // A first cake of an arriving customer; null with `stop` set when the day allows no
    // layers and none stands in store.
    std::shared_ptr<Zozu> MakeFirstCake(Customer& customer, bool tutorial, bool& storeTaken,
                                        bool& stop);

public:
    // --- The floor: flying money and the TV ---
    // Shows the signed amount ("$25", "-$5") flying up from the point on a current game
    // screen; nothing on any other screen.
    void ShowFlyingMoney(float x, float y, int amount);
    // Tells every floor customer, in floor order, the TV's channel (0 noise, 1 to 4 the
    // channels) and the TV's upgrade step.
    void NotifyCustomersOfTV(int channel, int upgradeStep);

    // The customers on the floor, in arrival order; the manager owns them.
    std::deque<Customer*> mFloor;

    // --- The floor: the mood of a customer coming in ---
    // The others on the floor take the interaction of `entering` and its partner as a change
    // of hearts, with a cheerful or a sad sound when one of them is not leaving.
    void BroadcastMood(Customer* entering);

    // --- Requests ---
    // The posting entry of customers and bubbles: clears the router's `ready` and dispatches
    // the message.
    void SendMessage(const std::shared_ptr<TMMessage>& message);

    // The readers of parsed documents, so that every file's content can be read from bytes.
    // `fileName` names the file in the log line of a list that stops before its end.
    static void ReadCustomersDocument(const tinyxml2::XMLDocument& document,
                                      const std::string& fileName, TemplateList& templates);
    static void ReadDifficultyDocument(const tinyxml2::XMLDocument& document,
                                       const std::string& fileName, DifficultyList& tables);
    static void ReadBubbleDocument(const tinyxml2::XMLDocument& document, BubbleTemplate& bubble);

    // Every customer type, sorted by id once loaded.
    TemplateList mTemplates;
    // Every difficulty level, in file order.
    DifficultyList mDifficultyTables;
    // The bubble layout; none until the first level screen loads it.
    std::shared_ptr<BubbleTemplate> mBubbleTemplate;

private:
    // The elements named `name` that stand together from the root's first one on: any other
    // node, a comment too, ends the list. When entries follow the end, one log line names
    // the file, so that its author sees what was not read.
    static std::vector<const tinyxml2::XMLElement*>
    ReadEntryRun(const tinyxml2::XMLDocument& document, const char* name,
                 const std::string& fileName);

public:
    // --- The floor: the run of a day ---
    // One place of the shop layout the floor uses: its point, its index among the layout's
    // work spots and its draw layer.
    struct SpotPoint
    {
        int x = 0;
        int y = 0;
        int workSpot = -1;
        int layer = 0;
    };

    // One 10 ms update: the clock, at most one release, every floor customer's update, then
    // the removals queued during it.
    void Update();
    // Releases the next scheduled customer: a phone caller rings the phone; anyone else takes
    // a spot, orders and gets its bubble. Nothing once the schedule is through.
    void AddCustomerToShop();
    // Takes a customer that paid or left off the floor with its bubble, out of the draw list,
    // and places the others again; a customer not on the floor only loses its bubble.
    void RemoveCustomer(Customer* customer);
    // The customer leaves at the end of the next update; once, however often it is queued.
    void QueueRemoval(Customer* customer);
    // The nearest path nodes of the next customer or double-customer spot.
    void AddCustomerSpotNodes(std::vector<int> nodes);
    // Empties every spot table.
    void ResetOrderLists();
    // Every floor customer and every bubble sees the move.
    void MouseMove(int x, int y);
    // The topmost object of the current screen under the point: a customer takes the press
    // while the floor runs and its pixels are hit; else a bubble takes it.
    void MouseDown(int x, int y, int button);
    // Switches the TV back to no customer's channel and, with `hooks`, tells every floor
    // customer that the floor changed.
    void ResetTVWatchers(bool hooks = true);
    // The item goes to the first floor customer that takes it; true then, with that customer's
    // hearts, the centre of its picture and whether it has lost a heart since it arrived in the
    // outputs asked for.
    bool OfferTreat(Treat* item, int* hearts = nullptr, Point* centre = nullptr,
                    bool* heartLost = nullptr);
    // A running serving game loses a life at the centre of the customer's picture.
    void LoseRoruzEVedaLife(Customer* customer);
    // The serving game while it runs; null outside it. Not owned.
    void SetServingGame(ServingGameLink* game);
    // Scheduled customer i orders description i, as far as both lists go.
    void SetScheduledOrders(const std::vector<ZozuDescriptor*>& descriptions);
    // Every scheduled customer waits with its menu read, ready for another visit.
    void PrepareScheduledCustomers();
    // A club over every floor customer and its partner, started at once.
    void AttachClubAnimations();
    // The bubbles, in floor order.
    void CopyAwayQueue(std::vector<Bubble*>& out);
    // The floor customer next to this one (across, in a double-queue shop) that is not
    // leaving or eating another; null for none.
    Customer* FindNeighbour(Customer* customer);
    // Whether every other floor customer is walking out or gone.
    bool OthersAreLeaving(Customer* customer);
    // Whether some floor customer holds the others up.
    bool AnyCustomerInfluences();
    // Every other floor customer that is not leaving, still wants something and is not the
    // caller's partner becomes a customer of that type and starts again; nothing when no type
    // has the id.
    void TransformCustomers(Customer* caller, int templateId);
    // The type is copied into the customer and its partner, their pictures made anew.
    void RetemplateCustomer(Customer* customer, const CustomerTemplate& type);
    // Every floor customer and its bubble on its spot, twins paired first.
    void ArrangeCustomers();
    // Moves the customer by the xdec and ydec of the animation record of the picture it shows;
    // nothing without such a record.
    void ApplyAnimationOffset(Customer* customer);
    // Two twins that stand alone become one pair; the second leaves the floor as a partner.
    void PairTwins();
    // The customer's bubble leaves the bubbles and is deleted by the scene.
    void RemoveBubble(Customer* customer);
    // The customer and its partner join the current scene's draw list; a hint the player has
    // not seen yet is shown once.
    void AddCustomerToScene(Customer* customer);
    void RemoveCustomerFromScene(Customer* customer);
    // The customer's strips from its type, for the machines of the shop, and its pictures of
    // walking away.
    void PrepareCustomerAnimations(Customer& customer);
    void RebuildCustomerAnimations(Customer& customer);

    // Customer patience stops (break time and its upgrade).
    bool mPatienceFrozen = false;
    // Arriving customers have their menu already.
    bool mMenusAtArrival = false;
    // No arrivals and no patience loss (the tutorial).
    bool mPaused = false;
    // No more releases today (the shop closed, the serving game).
    bool mArrivalsHeld = false;
    // The bubbles of the floor customers, each knowing its customer; the manager owns them.
    std::deque<Bubble*> mBubbles;
    // Customers to take off the floor at the end of the update.
    std::deque<Customer*> mRemovals;
    // The schedule position of the next release.
    int mNextIndex = 0;
    // The layout's spots in layout order, indexed by spot number.
    std::vector<SpotPoint> mCustomerSpots;
    std::vector<SpotPoint> mDoubleCustomerSpots;
    std::vector<SpotPoint> mMoneySpots;
    std::vector<SpotPoint> mOrderSpots;
    std::vector<SpotPoint> mBoxSpots;
    std::vector<std::vector<int>> mSpotNodes;
    std::vector<bool> mOrderFlips;
    std::vector<Point> mBubblePoints;
    ServingGameLink* mServingGame = nullptr;

private:
    // Customers of an emptied schedule that a scene may still list until its next update.
    std::vector<std::shared_ptr<const void>> mRetired;

    void RingForCaller(Customer& caller);
    // The double queue's free spot for the customer; false, the customer untouched, when all
    // four are taken.
    bool TakeFreeSpot(Customer& customer);
    void GiveBubble(Customer& customer);
    void PlaceBubble(Bubble& bubble, size_t index, Customer& customer, size_t spot);
    bool IsDoubleQueue() const;
};

} // namespace Kite
