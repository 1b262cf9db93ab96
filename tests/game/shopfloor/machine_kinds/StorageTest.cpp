// The display case's and the fridge's finished-cake lists, and the fridge's front picture.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"

#include "game/app/ZozuDescriptor.h"

#include <functional>

namespace {

using namespace MachineKinds;

using MakeStorage = std::function<std::unique_ptr<Kite::CakeStorage>()>;

// One storage to test: the name marks failures in the trace, and the maker builds a new storage
// for each run, so the same checks cover both kinds.
struct Kind
{
    const char* name;
    MakeStorage make;
};

const Kind kKinds[] = {
    {"display case", [] { return MakeDisplayCase(100, 100); }},
    {"fridge", [] { return MakeFridge(100, 100); }},
};

class StorageTest : public MachineKindsTest
{
protected:
    // The place is part of a description, so two equal cakes in different places give different
    // descriptions.
    static Kite::ZozuDescriptor Described(Kite::Zozu& cake, int place)
    {
        return Kite::ZozuDescriptor(cake, place);
    }
    // The places come in the order of the list, not sorted, so a test can also see when an entry
    // was taken out and added again at the end.
    static std::vector<int> PlacesListed(const Kite::CakeStorage& storage)
    {
        std::vector<int> places;
        for (const auto& entry : storage.storedCakes.entries)
            places.push_back(entry->position);
        return places;
    }
};

TEST_F(StorageTest, OnlyFinishedCakesAreListedAndTakingOneOutErasesItsEntry)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto storage = kind.make();
        ASSERT_TRUE(storage->PutTreat(Cake(kRound), 0));
        EXPECT_TRUE(storage->storedCakes.entries.empty()) << "a plain layer";
        ASSERT_TRUE(storage->PutTreat(Frosted(), 1));
        // The cakes in places 1 and 2 are alike, so only the place tells their entries apart when
        // one is taken out.
        ASSERT_TRUE(storage->PutTreat(Frosted(), 2));
        EXPECT_EQ(PlacesListed(*storage), (std::vector<int>{1, 2}));

        std::unique_ptr<Kite::Treat> taken(storage->GetTreat(2));
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(PlacesListed(*storage), std::vector<int>{1}) << "the equal entry of place 2";
        EXPECT_FALSE(storage->StartWork(0));
    }
}

TEST_F(StorageTest, OnlyTheFridgeShowsItsCakesSmaller)
{
    auto display = MakeDisplayCase(0, 0);
    auto fridge = MakeFridge(0, 0);
    ASSERT_TRUE(display->PutTreat(Frosted(), 0));
    ASSERT_TRUE(fridge->PutTreat(Frosted(), 0));
    EXPECT_FLOAT_EQ(CakeIn(*display)->mScale, 1.0f);
    EXPECT_FLOAT_EQ(CakeIn(*fridge)->mScale, 0.85f);
}

TEST_F(StorageTest, ARandomEntryIsHandedOutOnceAndTheCakeStays)
{
    auto display = MakeDisplayCase(100, 100);
    std::shared_ptr<Kite::ZozuDescriptor> taken;
    // With nothing listed the call reports false and leaves the caller's pointer null.
    EXPECT_FALSE(display->TakeRandomZozu(taken));
    EXPECT_EQ(taken, nullptr);

    ASSERT_TRUE(display->PutTreat(Frosted(kRound, kCream), 0));
    ASSERT_TRUE(display->PutTreat(Frosted(kSquare, kMint), 1));
    ASSERT_TRUE(display->PutTreat(Frosted(kRound, kMint), 2));
    // The same seed is set twice: the first draw foretells the choice and the second lets the
    // display case repeat it. The cakes went in at places 0, 1 and 2 in turn, so the drawn index
    // is also the place.
    Kite::SRand(7);
    const int drawn = Kite::Rand() % 3;
    Kite::SRand(7);
    ASSERT_TRUE(display->TakeRandomZozu(taken));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, Described(*CakeIn(*display, drawn), drawn));
    EXPECT_EQ(display->storedCakes.entries.size(), 2u);
    EXPECT_NE(CakeIn(*display, drawn), nullptr) << "the cake stays in its place";

    // Taken out later, the handed-out cake finds nothing to erase.
    std::unique_ptr<Kite::Treat> out(display->GetTreat(drawn));
    // The count stays at 2 because the cake's own entry went when it was handed out; the entries
    // of the other two cakes must not be erased in its stead.
    EXPECT_EQ(display->storedCakes.entries.size(), 2u);
}

TEST_F(StorageTest, RecordZozuRegistersAPutBackCakeOnceAndForgetsByPlace)
{
    auto fridge = MakeFridge(100, 100);
    ASSERT_TRUE(fridge->SetTreat(Frosted(), 1));
    Kite::Zozu* cake = CakeIn(*fridge, 1);
    // The scale is put back to full size so that the later 0.85 can only come from RecordZozu.
    cake->SetScale(1.0f);
    EXPECT_TRUE(fridge->RecordZozu(cake, 1));
    // Recording the same cake for the same place again succeeds but adds no second entry.
    EXPECT_TRUE(fridge->RecordZozu(cake, 1));
    EXPECT_EQ(PlacesListed(*fridge), std::vector<int>{1});
    EXPECT_FLOAT_EQ(cake->mScale, 0.85f);
    EXPECT_TRUE(fridge->RecordZozu(cake, 2)) << "another place is another cake";
    EXPECT_EQ(PlacesListed(*fridge), (std::vector<int>{1, 2}));

    std::unique_ptr<Kite::Zozu> plain(Cake(kRound));
    // The result is true even though nothing is listed, so it does not tell whether an entry was
    // made.
    EXPECT_TRUE(fridge->RecordZozu(plain.get(), 0));
    EXPECT_EQ(fridge->storedCakes.entries.size(), 2u) << "a plain layer is not recorded";

    // A null cake means that the place is now empty: its entry is erased, the call returns false
    // and the entry of place 2 stays.
    EXPECT_FALSE(fridge->RecordZozu(nullptr, 1));
    EXPECT_EQ(PlacesListed(*fridge), std::vector<int>{2});
}

// A layer stacked onto a stored cake where it stands changes the cake; the place's
// description follows it, both when the heroine stacks it and when it is put in.
TEST_F(StorageTest, TheListFollowsACakeChangedWhereItStands)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto storage = kind.make();
        ASSERT_TRUE(storage->PutTreat(Frosted(kRound, kCream), 0));
        ASSERT_TRUE(storage->PutTreat(Frosted(kRound, kCream), 1));
        std::unique_ptr<Kite::Zozu> added(Frosted(kSquare, kMint));
        // This changes the cake behind the storage's back, so RefreshPlace has to follow to bring
        // the list up to date.
        ASSERT_TRUE(added->StackOnto(*CakeIn(*storage, 0), true));
        storage->RefreshPlace(0);
        // The refreshed entry is erased and added at the end, which turns the order 0, 1 into 1,
        // 0. That is why place 0 is looked up at index 1 below.
        ASSERT_EQ(PlacesListed(*storage), (std::vector<int>{1, 0}));
        EXPECT_EQ(*storage->storedCakes.entries[1], Described(*CakeIn(*storage, 0), 0));

        // The plain layer ends up on top of the frosted cake, so the cake no longer counts as
        // finished and loses its entry.
        ASSERT_TRUE(storage->PutTreat(Cake(kSquare), 1)) << "stacked by the place";
        EXPECT_EQ(PlacesListed(*storage), std::vector<int>{0}) << "its top is now a plain layer";

        std::unique_ptr<Kite::Treat> out(storage->GetTreat(0));
        EXPECT_TRUE(storage->storedCakes.entries.empty());
    }
}

TEST_F(StorageTest, TheFridgesFrontFollowsItAtItsOffset)
{
    auto fridge = MakeFridge(100, 100);
    EXPECT_EQ(fridge->front.GetAnimationCount(), 1);
    EXPECT_FLOAT_EQ(fridge->front.mX, 100.0f);
    fridge->SetDrawOffset(4, -2);
    EXPECT_EQ(fridge->frontOffsetX, 4);
    EXPECT_EQ(fridge->frontOffsetY, -2);
    // The offset is added to the position for body and front alike: 200 + 4 = 204 across and 50 -
    // 2 = 48 down.
    fridge->SetXY(200, 50);
    EXPECT_FLOAT_EQ(fridge->mX, 204.0f);
    EXPECT_FLOAT_EQ(fridge->front.mX, 204.0f) << "over the body";
    EXPECT_FLOAT_EQ(fridge->front.mY, 48.0f);
    // Setting one coordinate at a time must move the front too, with the offset kept: 10 + 4 = 14
    // and 20 - 2 = 18.
    fridge->SetX(10);
    fridge->SetY(20);
    EXPECT_FLOAT_EQ(fridge->front.mX, 14.0f);
    EXPECT_FLOAT_EQ(fridge->front.mY, 18.0f);

    Kite::Fridge three(0, 0);
    // With three pictures the body still gets one animation, but none of them is used as a front.
    three.AddImages({Picture("fridge.png"), Picture("fridge_front.png"), Picture("oven.png")});
    EXPECT_EQ(three.GetAnimationCount(), 1);
    EXPECT_EQ(three.front.GetAnimationCount(), 0) << "only a pair gives a front";
}

} // namespace
