// The cake's building rules: which layers, frostings and decorations go on, which stacks are
// allowed, the queries, the price, the comparison and the constructors.
#include "tests/game/customers/cake_model/CakeFixture.h"

#include "game/customers/TreatInfoTable.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace CakeModelTest;
using Kite::CakesConfig;
using Kite::Zozu;

// One addition and whether the cake takes it: 'L' a layer, 'F' a frosting, 'D' a decoration.
struct Addition
{
    char what;
    int id;
    // Passed on for layers and decorations. A frosting ignores it, since AddFrosting takes an id
    // and nothing else.
    bool frostedWanted;
    // The answer expected from the cake, which Build also uses to work out how long the lists must
    // be.
    bool taken;
};

// Makes one addition through the method for its kind and hands back the cake's own answer. Layers
// go in with zero for their last two arguments.
bool Add(Zozu& cake, const Addition& addition)
{
    switch (addition.what) {
    case 'L':
        return cake.AddLayer(addition.id, addition.frostedWanted, 0, 0);
    case 'F':
        return cake.AddFrosting(addition.id);
    // 'D' has no case of its own, so any letter other than 'L' and 'F' ends up here as a
    // decoration.
    default:
        return cake.AddDecoration(addition.id, addition.frostedWanted);
    }
}

// Adds each in order, expecting each answer; the lists keep one entry per element taken.
void Build(Zozu& cake, const std::vector<Addition>& additions)
{
    // Counts the expected answers, not the given ones. A cake that answers false but still appends
    // to one of its lists is therefore caught by the size checks below. The count starts from
    // zero, so the cake passed in must be empty.
    size_t taken = 0;
    for (size_t n = 0; n < additions.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Add(cake, additions[n]), additions[n].taken);
        taken += additions[n].taken ? 1 : 0;
    }
    EXPECT_EQ(cake.elementIds.size(), taken);
    EXPECT_EQ(cake.elementKinds.size(), taken);
    EXPECT_EQ(cake.elementNames.size(), taken);
    EXPECT_EQ(cake.priceFactors.size(), taken);
    EXPECT_EQ(cake.anchors.size(), taken);
    EXPECT_EQ(cake.mParts.size(), taken);
}

// One row of the table below: the rules to set, then the additions with their expected answers. A
// refused addition stays in the sequence, and the additions after it run on the cake as the
// refusal left it.
struct RuleCase
{
    const char* name;
    // Changes the rules the cake is built by (the cake points at `rules`, a default record).
    std::function<void(Zozu&, CakesConfig&)> setRules;
    std::vector<Addition> additions;
};

using CakeRules = CakeFixture;

// Runs every row on a fresh cake under a fresh default record, so a rule changed by one row can't
// reach the next.
TEST_F(CakeRules, AdditionsFollowTheRules)
{
    const auto defaults = [](Zozu&, CakesConfig&) {};
    // Three layers, each with its frosting: the tallest cake the default rules take. Rows that
    // need a full cake start from it.
    const std::vector<Addition> threeFrosted = {
        {'L', kRound, true, true}, {'F', kCream, true, true}, {'L', kSquare, true, true},
        {'F', kMint, true, true},  {'L', kRound, true, true}, {'F', kCream, true, true}};
    // Both lists come in by value, so the extra additions go onto a copy and threeFrosted can be
    // used again by the next row.
    auto then = [](std::vector<Addition> first, std::vector<Addition> more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    // Rows are best read in pairs that differ in one rule. For example, a cherry is taken on two
    // frosted layers by default, refused on three, and refused on two once maxDecorLayers is 1.
    // The frosting row shows that a frosting goes neither onto an empty cake, nor onto another
    // frosting, nor onto a decoration.
    const std::vector<RuleCase> cases = {
        {"a fourth layer is refused by default", defaults,
         then(threeFrosted, {{'L', kSquare, true, false}})},
        {"four layer scales take a fourth layer",
         [](Zozu&, CakesConfig& rules) {
             // The layer limit and the list of scales are raised together, so that the fourth
             // layer has a scale of its own, 0.7.
             rules.max_cakes = 4;
             rules.layerScales = {1.0f, 0.9f, 0.8f, 0.7f};
         },
         then(threeFrosted, {{'L', kSquare, true, true}})},
        {"a layer on a layer only when no frosting is wanted",
         defaults,
         {{'L', kRound, true, true}, {'L', kSquare, true, false}, {'L', kSquare, false, true}}},
        {"put_to_unfrosted lets a layer onto a layer",
         [](Zozu&, CakesConfig& rules) { rules.put_to_unfrosted = true; },
         {{'L', kRound, true, true}, {'L', kSquare, true, true}}},
        {"without a configuration the cake's own rules hold",
         [](Zozu& cake, CakesConfig&) {
             // Undoes the pointer set by the loop below, so the cake falls back to ownConfig.
             // Changing the record passed in would have no effect in this row.
             cake.config = nullptr;
             cake.ownConfig.put_to_unfrosted = true;
         },
         {{'L', kRound, true, true}, {'L', kSquare, true, true}}},
        {"a frosting needs a layer on top",
         defaults,
         {{'F', kCream, true, false},
          {'L', kRound, true, true},
          {'F', kCream, true, true},
          {'F', kMint, true, false},
          {'D', kCherry, true, true},
          {'F', kMint, true, false}}},
        {"a decoration on three layers is refused", defaults,
         then(threeFrosted, {{'D', kCherry, true, false}})},
        {"two frosted layers take one decoration",
         defaults,
         {{'L', kRound, true, true},
          {'F', kCream, true, true},
          {'L', kSquare, true, true},
          {'F', kMint, true, true},
          {'D', kCherry, true, true},
          {'D', kCandle, false, false},
          {'L', kRound, false, false}}},
        {"maxDecorLayers bounds the decorated layers",
         [](Zozu&, CakesConfig& rules) { rules.maxDecorLayers = 1; },
         {{'L', kRound, true, true},
          {'F', kCream, true, true},
          {'L', kSquare, true, true},
          {'F', kMint, true, true},
          {'D', kCherry, true, false}}},
        {"a decoration wanted on a frosting",
         defaults,
         {{'D', kCherry, false, false},
          {'L', kRound, true, true},
          {'D', kCherry, true, false},
          {'D', kCherry, false, true}}},
        {"ids outside the catalogues",
         defaults,
         {{'L', -1, true, false},
          {'L', 2, true, false},
          {'L', kRound, true, true},
          {'F', -1, true, false},
          {'F', 2, true, false},
          {'F', kCream, true, true},
          {'D', 2, true, false},
          {'D', -1, true, false}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the cake, so it is destroyed after it and the cake's pointer to it stays
        // valid for the cake's whole life.
        CakesConfig rules;
        Zozu cake;
        cake.config = &rules;
        // Has to come after config is set, because one row clears that pointer again, and before
        // Build, because the additions are judged by these rules.
        c.setRules(cake, rules);
        Build(cake, c.additions);
    }
}

// Separates three reasons for refusing a layer that is otherwise allowed: an id that doesn't fit
// in a byte, a picture that can't be loaded, and no catalogue at all.
TEST_F(CakeRules, IdsAboveOneByteAndPicturesThatDoNotLoadAreRefused)
{
    // A catalogue longer than a byte counts, its entries showing the round layer.
    Kite::TreatInfoTable big;
    // With 300 entries the id 256 lies inside the catalogue, so its refusal can't be put down to
    // the range check.
    big.entries.resize(300);
    for (Kite::TreatInfo& entry : big.entries) {
        entry.name = "Round";
        entry.imagePaths = {TestSupport::ShopDayPictures::Folder() + "Cakes/Round/img_Round.png"};
    }
    big.entries[7].imagePaths = {"Cakes/Missing/img_Missing.png"};
    Zozu cake;
    cake.cakesTable = &big;
    // The own rules let a layer lie on a bare layer. The refusals after layer 255 has been taken
    // thus come from the picture or the catalogue, not from the stacking rule.
    cake.ownConfig.put_to_unfrosted = true;
    cake.config = nullptr;
    // A byte holds 0 to 255, so 256 is the first id refused for its size and 255, tried below, is
    // the last one that fits.
    EXPECT_FALSE(cake.AddLayer(256, false, 0, 0));
    EXPECT_FALSE(cake.AddLayer(7, false, 0, 0));
    EXPECT_TRUE(cake.AddLayer(255, false, 0, 0));
    EXPECT_EQ(cake.GetElementIds(), Kite::ZozuIdList{255});

    // An entry without any picture path is refused just like one whose file is missing.
    big.entries[0].imagePaths.clear();
    EXPECT_FALSE(cake.AddLayer(0, false, 0, 0));
    // Without a catalogue no layer can be added and names come back empty, but the layer already
    // on the cake still counts.
    cake.cakesTable = nullptr;
    EXPECT_FALSE(cake.AddLayer(1, false, 0, 0));
    EXPECT_EQ(cake.GetElementInfoName(1), "");
    EXPECT_EQ(cake.CountLayers(), 1);
}

// One attempt to put the cake `top` onto the cake `target`, with the answer and the target's ids
// expected afterwards.
struct StackCase
{
    const char* name;
    std::vector<Addition> top;
    std::vector<Addition> target;
    // Runs after both cakes are built, so it affects the stacking and not the building.
    std::function<void(CakesConfig& topRules, CakesConfig& targetRules)> setRules;
    bool frostedWanted;
    bool stacked;
    // Ids are counted separately for each kind, so the same number can stand for different things:
    // {0, 0, 1} is a Round layer, a Cream frosting and a Candle decoration. Where the attempt is
    // refused, the target's own ids are listed, since it must stay unchanged.
    std::vector<int> targetIds; // after the attempt
};

// The target's rules decide, and a refusal leaves the target as it was. Success doesn't mean that
// everything arrived: elements the target won't take are left out and the answer is still true.
TEST_F(CakeRules, StackingFollowsTheTargetsRules)
{
    const std::vector<Addition> oneFrosted = {{'L', kRound, true, true}, {'F', kCream, true, true}};
    const std::vector<Addition> twoFrosted = {{'L', kRound, true, true},
                                              {'F', kCream, true, true},
                                              {'L', kSquare, true, true},
                                              {'F', kMint, true, true}};
    std::vector<Addition> twoDecorated = twoFrosted;
    twoDecorated.push_back({'D', kCherry, true, true});
    std::vector<Addition> oneDecorated = oneFrosted;
    oneDecorated.push_back({'D', kCandle, true, true});
    const auto defaults = [](CakesConfig&, CakesConfig&) {};
    // The first two rows turn on the layer sum. Two layers onto one make 3, the default limit: a
    // decorated top must stay below it and is refused, while an undecorated one may reach it. The
    // decorated cake fits onto an empty target, because 2 is below 3.
    const std::vector<StackCase> cases = {
        {"a decorated two-layer cake needs room below max_cakes",
         twoDecorated,
         oneFrosted,
         defaults,
         true,
         false,
         {0, 0}},
        {"an undecorated two-layer cake may reach max_cakes",
         twoFrosted,
         oneFrosted,
         defaults,
         true,
         true,
         {0, 0, 0, 0, 1, 1}},
        {"nothing goes onto a decoration",
         oneFrosted,
         oneDecorated,
         defaults,
         false,
         false,
         {0, 0, 1}},
        {"a frosted stack wants a frosting on top",
         oneFrosted,
         {{'L', kRound, true, true}},
         defaults,
         true,
         false,
         {0}},
        {"an unfrosted stack goes onto a layer",
         oneFrosted,
         {{'L', kRound, true, true}},
         defaults,
         false,
         true,
         {0, 0, 0}},
        {"the target's max_cakes counts, not the top's",
         twoFrosted,
         oneFrosted,
         [](CakesConfig& topRules, CakesConfig&) { topRules.max_cakes = 1; },
         true,
         true,
         {0, 0, 0, 0, 1, 1}},
        {"elements the target refuses are skipped",
         oneDecorated,
         oneFrosted,
         [](CakesConfig&, CakesConfig& targetRules) { targetRules.maxDecorLayers = 1; },
         true,
         true,
         {0, 0, 0, 0}},
        {"onto an empty cake", twoDecorated, {}, defaults, true, true, {0, 0, 1, 1, 0}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CakesConfig topRules;
        CakesConfig targetRules;
        Zozu top;
        Zozu target;
        top.config = &topRules;
        target.config = &targetRules;
        Build(top, c.top);
        Build(target, c.target);
        // If this ran before the builds, the row that sets the top's max_cakes to 1 could not
        // build its two-layer top.
        c.setRules(topRules, targetRules);
        EXPECT_EQ(top.StackOnto(target, c.frostedWanted), c.stacked);
        const Kite::ZozuIdList ids = target.GetElementIds();
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.targetIds);
        // The target must keep one price factor per element, also after a refused attempt or a
        // skipped decoration.
        EXPECT_EQ(target.GetPriceFactors().size(), ids.size());
    }
}

// An empty cake answers -1 for the kind and id of its top, because 0 is a real id, and 0 for its
// counts and price.
TEST_F(CakeRules, QueriesOfAnEmptyAndABuiltCake)
{
    Zozu cake;
    EXPECT_EQ(cake.GetTopElementKind(), -1);
    EXPECT_EQ(cake.GetTopElementId(), -1);
    EXPECT_EQ(cake.CountLayers(), 0);
    EXPECT_EQ(cake.GetPrice(), 0);
    EXPECT_EQ(cake.GetTreatType(), 0);
    MakeTwoFrostedLayers(cake);
    EXPECT_EQ(cake.GetTopElementKind(), Kite::kZozuFrosting);
    EXPECT_EQ(cake.GetTopElementId(), kMint);
    EXPECT_EQ(cake.CountLayers(), 2);
    EXPECT_EQ(cake.GetElementNames(),
              (std::deque<std::string>{"Round", "Cream", "Square", "Mint"}));
    EXPECT_EQ(cake.GetElementKinds(),
              (std::deque<Kite::ZozuElementKind>{Kite::kZozuLayer, Kite::kZozuFrosting,
                                                 Kite::kZozuLayer, Kite::kZozuFrosting}));
    EXPECT_EQ(cake.GetElementInfoName(kSquare), "Square");
    // The cake catalogue has the ids 0 and 1, so 2 is the first one past its end. Ids out of range
    // on either side give an empty name.
    EXPECT_EQ(cake.GetElementInfoName(2), "");
    EXPECT_EQ(cake.GetElementInfoName(-1), "");
}

// Each element's price is multiplied by its factor and cut to a whole number before it is added.
TEST_F(CakeRules, ThePriceSumsTheTruncatedFactoredPrices)
{
    Zozu cake;
    MakeTwoFrostedLayers(cake);
    ASSERT_TRUE(cake.AddDecoration(kCherry, true));
    // New elements have a factor of 1, so these are the catalogue prices of Round, Cream, Square,
    // Mint and Cherry: 40 together.
    EXPECT_EQ(cake.GetPrice(), 10 + 5 + 15 + 7 + 3);
    // Chosen so that the order of rounding shows. Cutting each product gives 36, while cutting the
    // sum of 37.47 once would give 37.
    cake.priceFactors = {0.5f, 1.5f, 1.0f, 1.0f, 0.99f};
    // 5 + int(7.5) + 15 + 7 + int(2.97)
    EXPECT_EQ(cake.GetPrice(), 5 + 7 + 15 + 7 + 2);
}

// The lists run in parallel, one position per element, so a removal that missed one of them would
// pair later elements with the wrong name, factor or part.
TEST_F(CakeRules, RemovingTheTopKeepsOneEntryPerElementInEveryList)
{
    Zozu cake(kRound, 0, 0);
    ASSERT_TRUE(cake.AddFrosting(kCream));
    ASSERT_TRUE(cake.AddLayer(kSquare, true, 0, 0));
    ASSERT_TRUE(cake.AddFrosting(kMint));
    cake.RemoveTopElement(); // the defrost
    EXPECT_EQ(cake.GetElementIds(), (Kite::ZozuIdList{kRound, kCream, kSquare}));
    EXPECT_EQ(cake.elementKinds.size(), 3u);
    EXPECT_EQ(cake.elementNames.size(), 3u);
    EXPECT_EQ(cake.GetPriceFactors().size(), 3u);
    EXPECT_EQ(cake.anchors.size(), 3u);
    EXPECT_EQ(cake.mParts.size(), 3u);
    EXPECT_EQ(cake.GetPrice(), 10 + 5 + 15);
    // A frosting goes on again where the old one was.
    ASSERT_TRUE(cake.AddFrosting(kCream));
    EXPECT_EQ(cake.GetTopElementId(), kCream);
    // The cake has four elements at this point, so the fifth call finds it empty and must do
    // nothing.
    for (int n = 0; n < 5; ++n)
        cake.RemoveTopElement();
    EXPECT_TRUE(cake.GetPriceFactors().empty());
    EXPECT_TRUE(cake.mParts.empty());
    EXPECT_EQ(cake.GetTopElementKind(), -1);
}

// Two cakes are equal when their kinds and names match position by position. Ids, price factors
// and the catalogue used play no part.
TEST_F(CakeRules, EqualityComparesKindsAndNamesInOrder)
{
    auto cake = std::make_shared<Zozu>();
    MakeTwoFrostedLayers(*cake);
    const Zozu copy(*cake);
    EXPECT_TRUE(copy.Equals(cake));
    EXPECT_TRUE(cake->EqualsIfPresent(&copy));

    // Kinds follow in the same order as in the first cake, and the names are the same four. Just
    // the two layer names have changed places, which is enough to make the cakes differ.
    auto reordered = std::make_shared<Zozu>();
    ASSERT_TRUE(reordered->AddLayer(kSquare, true, 0, 0));
    ASSERT_TRUE(reordered->AddFrosting(kCream));
    ASSERT_TRUE(reordered->AddLayer(kRound, true, 0, 0));
    ASSERT_TRUE(reordered->AddFrosting(kMint));
    EXPECT_FALSE(reordered->Equals(cake));

    // The same names under other ids, and other factors, are the same cake.
    Kite::TreatInfoTable swapped = Kite::gCakesInfo;
    // Works on a local copy, so the shared catalogue keeps its order. In the copy, id 1 is Round
    // and id 0 is Square.
    std::swap(swapped.entries[0], swapped.entries[1]);
    auto sameNames = std::make_shared<Zozu>();
    // Must be set before the layers are added, since their names are looked up in this table.
    sameNames->cakesTable = &swapped;
    ASSERT_TRUE(sameNames->AddLayer(1, true, 0, 0));
    ASSERT_TRUE(sameNames->AddFrosting(kCream));
    ASSERT_TRUE(sameNames->AddLayer(0, true, 0, 0));
    ASSERT_TRUE(sameNames->AddFrosting(kMint));
    sameNames->priceFactors[0] = 2.0f;
    // Makes sure the comparison below means something: the ids are {1, 0, 0, 1} here against {0,
    // 0, 1, 1}.
    EXPECT_NE(sameNames->GetElementIds(), cake->GetElementIds());
    EXPECT_TRUE(sameNames->Equals(cake));

    // Leaves three elements against four, so a cake that is merely the beginning of another isn't
    // equal to it.
    sameNames->RemoveTopElement();
    EXPECT_FALSE(sameNames->Equals(cake));
    EXPECT_FALSE(cake->Equals(nullptr));
    EXPECT_FALSE(cake->EqualsIfPresent(nullptr));
}

// A canvas is made by the constructors that are given a layer, a cake to copy or matching lists,
// but not by the default one.
TEST_F(CakeRules, ConstructorsMakeTheirCanvasAndElements)
{
    const Zozu plain;
    EXPECT_EQ(plain.mCanvas, nullptr);

    Zozu based(kSquare, 40, 50);
    EXPECT_EQ(based.GetWidth(), Zozu::kCanvasWidth);
    EXPECT_EQ(based.GetHeight(), Zozu::kCanvasHeight);
    EXPECT_EQ(based.mX, 40);
    EXPECT_EQ(based.mY, 50);
    EXPECT_EQ(based.GetElementIds(), Kite::ZozuIdList{kSquare});

    // Id 5 is not in the catalogue. The layer is refused, yet the canvas is made, so the result is
    // a usable empty cake.
    Zozu refused(5, 0, 0);
    EXPECT_EQ(refused.GetWidth(), Zozu::kCanvasWidth);
    EXPECT_EQ(refused.GetTopElementKind(), -1);

    ASSERT_TRUE(based.AddFrosting(kMint));
    // Copying takes over the elements and their anchors but not the position, which was 40, 50 in
    // the source.
    Zozu copy(based);
    EXPECT_EQ(copy.mX, 0) << "the copy stands where a new cake does";
    EXPECT_EQ(copy.GetWidth(), Zozu::kCanvasWidth);
    EXPECT_EQ(copy.GetElementIds(), based.GetElementIds());
    EXPECT_EQ(copy.anchors, based.anchors);

    // The first list holds ids, the second the kind at the same position: 0 a layer, 1 a frosting,
    // 2 a decoration. The third pair, kSquare with 0, is thus the Square layer.
    Zozu described(Kite::ZozuIdList{kRound, kCream, kSquare, kMint, kCherry},
                   Kite::ZozuIdList{0, 1, 0, 1, 2});
    EXPECT_EQ(described.GetWidth(), Zozu::kCanvasWidth);
    EXPECT_EQ(described.GetElementNames(),
              (std::deque<std::string>{"Round", "Cream", "Square", "Mint", "Cherry"}));

    // Lists of different lengths can't be paired up, so nothing is added, not even the Round layer
    // that has both its values.
    Zozu uneven(Kite::ZozuIdList{kRound, kCream}, Kite::ZozuIdList{0});
    EXPECT_EQ(uneven.mCanvas, nullptr);
    EXPECT_EQ(uneven.GetTopElementKind(), -1);
}

} // namespace
