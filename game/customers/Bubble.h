#pragma once

#include "framework/graphics/Point.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace Kite {

class Customer;
class Graphics;
class Image;
class PhoneBubbleHost;
class Treat;
struct BubbleIndicator;
struct BubbleTemplate;

// The speech bubble beside a waiting customer, or beside the telephone for a phone order. It
// shows what is wanted (one or two treats, the menu sign or a question mark), the patience
// left as hearts, a countdown pulse, the "held" sign of a customer held up by a VIP, a check
// mark once the heroine has been sent, and a box animation when the last cake of an order is
// handed over. Once the customer has left it shows the money waiting on the counter, and a
// click on it sends the heroine to collect it. Clicks on the bubble count as clicks on its
// customer.
//
// The bubble picture is the image object's current animation, one single-frame animation per
// look. Looks: 0 one item, 1 one item highlighted, 2 one item red, 3 two items, 4 two items
// highlighted, 5 two items red, 6 none.
//
// The owner (customer or telephone) and every picture are not owned: the pictures are the
// image manager's. The boxed treat is the bubble's own copy.
class Bubble : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    static constexpr int kLookNone = 6;
    // The most items a bubble shows at once; a further wanted item waits its turn.
    static constexpr int kShownItems = 2;

    explicit Bubble(Customer* customer);
    explicit Bubble(PhoneBubbleHost* phone);
    Bubble(const Bubble&) = delete;
    Bubble& operator=(const Bubble&) = delete;
    ~Bubble() override;

    // --- Image object overrides ---
    void Draw(Graphics* graphics) override;
    void Update(const Rect& viewport) override;
    bool HitTest(int x, int y) override;
    bool OnMouseDown(int x, int y, int button) override;
    bool OnMouseMove(int x, int y) override;

    // --- Pictures and layout ---
    // Ignored unless all ten are given; the animations become single, singleHl, singleRed,
    // double, doubleHl, doubleRed, which looks 0 to 5 show.
    virtual void SetImages(Image* single, Image* doubleItems, Image* singleHl, Image* doubleHl,
                           Image* singleRed, Image* doubleRed, Image* heart, Image* question,
                           Image* menu, Image* restrict);
    virtual void SetMarkImage(Image* image) { markImage = image; }
    // Ignored unless both are given; size 0 small, 1 medium, 2 big.
    virtual void SetMoneyImages(Image* normal, Image* highlighted, int size);
    virtual void SetBoxImages(Image* animation, Image* wall);
    virtual void SetSpecialImage(Image* image) { specialImage = image; }
    virtual void ApplyTemplate(const BubbleTemplate& layout);
    // The default heart, single-treat and treat positions.
    virtual void InitLayout();
    virtual void SetFlipped(bool on) { flipped = on; }
    virtual void SetMoneyPosition(int x, int y) { moneyPosition = Point(x, y); }
    // Stored and not read by the bubble; n must be 0, 1 or 2.
    virtual void SetOption(bool on, int n);
    virtual void SetSingleAnchor(float x, float y);
    virtual void SetDoubleAnchor(float x, float y);
    // When a look is shown: the look again, and the position of its anchor.
    virtual void ApplyLook();
    // Looks 0 to 2 stand at the single anchor, 3 to 5 at the double one.
    virtual void MoveToAnchor(int lookShown);
    virtual void UpdateLook();

    // --- Drawing steps ---
    virtual void DrawHearts(Graphics* graphics);
    virtual void DrawMoney(Graphics* graphics);
    virtual void DrawMark(Graphics* graphics);
    virtual void DrawRestrict(Graphics* graphics);
    virtual void DrawSpecial(Graphics* graphics, int x, int y);
    virtual void DrawPhoneOrder(Graphics* graphics);
    virtual void DrawBox(Graphics* graphics);

    // --- Input ---
    virtual void UpdatePhoneHover(int x, int y);
    virtual bool OnPhoneClick(int x, int y, int button);
    // Sends the heroine to take the money left on the counter.
    virtual void PostCollectMoney();

    // --- The box ---
    virtual void StartBoxing();
    virtual void SetBoxPosition(int x, int y);
    // Only a positive time is taken.
    virtual void SetBoxTime(float seconds);
    // A copy of the treat goes into the box: a cake as a cake, anything else as a drink of
    // its id.
    virtual void SetBoxedTreat(Treat* treat);

    // --- The countdown ---
    // Starts it unless it runs already; the elapsed time is kept.
    virtual void StartCountdown(float seconds);
    virtual void StopCountdown();

    // --- Queries ---
    virtual bool IsOwnedBy(Customer* owner) { return owner != nullptr && owner == customer; }
    virtual int GetSpecialWidth();
    virtual int GetSpecialHeight();
    virtual bool IsShowingOrder();
    virtual bool IsDouble() { return doubleShown; }
    virtual bool IsPhoneBubble() { return phone != nullptr; }

protected:
    struct Anchor
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct MoneyPictures
    {
        Image* normal = nullptr;
        Image* highlighted = nullptr;
    };

    // The wanted items in the order they are shown: the customer's cakes, the partner's
    // cakes, the partner's drink, the customer's drink.
    std::vector<std::shared_ptr<Treat>> GatherWantedItems();
    // Walking out pleased (AWAY1) or gone.
    static bool HasLeft(Customer* someone);
    // The customer and its partner have both left (or it has none).
    bool HaveAllLeft();
    // The scale of the countdown pulse now, playing the warning at its first beat.
    float CountdownScale();
    // Steps 12 to 14 of a customer bubble: the menu, the question mark or the items.
    void DrawOrder(Graphics* graphics, const std::vector<std::shared_ptr<Treat>>& items);
    void DrawItem(Graphics* graphics, Treat& item, int index, int count);
    // The animation of a look, when it has one.
    void ShowLookAnimation(int lookShown);
    // Whether (x, y) lies on the picture placed with its bottom centre at the money position,
    // edges included.
    bool IsOnMoneyPicture(Image* picture, int x, int y) const;
    // Places the boxed treat in the box.
    void PlaceBoxedTreat();
    Point Origin() const;

    Anchor singleAnchor;
    Anchor doubleAnchor;
    Customer* customer = nullptr;
    PhoneBubbleHost* phone = nullptr;
    bool flipped = false;
    bool doubleShown = false;
    int phoneLook = 0;
    std::vector<Point> heartPositions;
    // x width, y height.
    std::vector<Point> heartSizes;
    Point singleTreatPos;
    Point firstDrinkPos;
    Point secondDrinkPos;
    Point singleRestrictPos;
    Point doubleRestrictPos1;
    Point doubleRestrictPos2;
    std::vector<Point> treatPositions;
    Point questionPos{15, 25};
    Point menuPos{15, 25};
    Image* heartImage = nullptr;
    Image* questionImage = nullptr;
    Image* menuImage = nullptr;
    // Small, medium, big.
    std::array<MoneyPictures, 3> moneyImages{};
    Image* boxAnimation = nullptr;
    Image* boxWall = nullptr;
    Point boxTreatPos;
    Point boxWallPos;
    Image* markImage = nullptr;
    std::unique_ptr<Treat> boxedTreat;
    float boxTime = 1.0f;
    float boxClock = 0.0f;
    bool boxing = false;
    Point boxPosition;
    bool moneyHovered = false;
    Point moneyPosition;
    bool option = false;
    int optionValue = 0;
    Image* moneyImageShown = nullptr;
    bool moneyClicked = false;
    bool markDimmed = false;
    Image* specialImage = nullptr;
    float specialPeriod = 1.0f;
    float specialClock = 0.0f;
    Image* restrictImage = nullptr;
    bool hovered = false;
    int look = kLookNone;
    int appliedLook = kLookNone;
    std::map<int, int> lookFrames;
    std::shared_ptr<BubbleIndicator> indicator;
    bool warningPending = false;
};

} // namespace Kite
