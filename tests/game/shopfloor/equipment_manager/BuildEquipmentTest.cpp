// Building machines from templates: the upgrade of the step, the kinds, the buttons' treats,
// pictures and allowed entries, and where the parts stand on the machine.
#include "tests/game/shopfloor/equipment_manager/EquipmentManagerFixture.h"

#include "game/app/EquipmentPlacement.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/Decorator.h"
#include "game/shopfloor/DisplayCase.h"
#include "game/shopfloor/DrinkMachine.h"
#include "game/shopfloor/EqAnimation.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqDecoration.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/Fridge.h"
#include "game/shopfloor/Froster.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/Oven.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/TV.h"
#include "game/shopfloor/Trash.h"
#include "game/shopfloor/TreatPlace.h"
#include "game/shopfloor/WorkAnimation.h"
#include "game/toolkit/TextUtils.h"

#include <map>
#include <set>
#include <string>
#include <typeinfo>

namespace EquipmentManagerTest {
namespace {

using BuildEquipment = EquipmentManagerFixture;

// The state pictures of a button, in the order they were given (strips not included).
std::vector<Kite::Image*> StatePictures(const Kite::EqButton& button)
{
    // Each animation stands for one state and its first frame is the picture. A state without
    // frames becomes null and isn't left out, so positions still match states.
    std::vector<Kite::Image*> pictures;
    for (const auto& animation : button.mAnimations)
        pictures.push_back(animation.empty() ? nullptr : animation.front());
    return pictures;
}

// The templates from Model give the upgrades work times of 1, 2, 3 by position, so the time read
// back tells which one was used. With steps {5, 2, 0} and step 2, the second upgrade matches and
// the time is 2; with {1, 1} the first match gives 1.
TEST_F(BuildEquipment, TheUpgradeIsTheFirstWhoseStepValueMatches)
{
    struct Case
    {
        std::initializer_list<int> steps;
        int step;
        float workTime; // 0: nothing is built
    };
    const Case cases[] = {
        {{0, 1, 2}, 2, 3.0f}, // the third upgrade's time
        {{5, 2, 0}, 2, 2.0f}, // by value, not by position
        {{1, 1}, 1, 1.0f},    // the first of two equal steps
        {{0, 1}, 2, 0.0f},    {{0, 1, 2}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        // Id 4 and bind point 6 differ from each other and from the steps, so mixed-up arguments
        // would show.
        const auto model = Model(Kite::kEquipmentOven, c.steps, 4);
        Kite::Equipment* machine = Build(*model, c.step, 6);
        if (c.workTime == 0.0f) {
            EXPECT_EQ(machine, nullptr) << "step " << c.step;
            continue;
        }
        ASSERT_NE(machine, nullptr) << "step " << c.step;
        EXPECT_FLOAT_EQ(machine->GetWorkTime(), c.workTime) << "step " << c.step;
        EXPECT_EQ(machine->GetUpgradeStep(), c.step);
        EXPECT_EQ(machine->GetDescriptor(), 4);
        EXPECT_EQ(machine->GetBindPoint(), 6);
    }
}

TEST_F(BuildEquipment, EverySampleTemplateBuildsItsMachineAtEveryStep)
{
    // Counts the machines built, so an empty template list can't pass by looping over nothing. Ten
    // kinds with two steps and three with one more make 23; shoes are skipped before the count.
    int built = 0;
    for (const auto& model : mManager->templates) {
        for (const auto& upgrade : model->upgrades) {
            Kite::Equipment* machine = Build(*model, upgrade->step, 3);
            const std::string what = Kite::Equipment::NameFromType(model->kind) + " step " +
                                     std::to_string(upgrade->step);
            if (model->kind == Kite::kEquipmentShoes) {
                EXPECT_EQ(machine, nullptr) << what << ": shoes are no machine";
                continue;
            }
            ASSERT_NE(machine, nullptr) << what;
            ++built;
            EXPECT_EQ(machine->GetType(), model->kind) << what;
            EXPECT_EQ(machine->GetDescriptor(), model->id) << what;
            EXPECT_EQ(machine->GetBindPoint(), 3) << what;
            // One picture per id of the step's list, every one of them in the sample data; the
            // fridge's second is its glass front.
            const int pictures = static_cast<int>(Kite::SplitCommaList(upgrade->image).size());
            // The fridge keeps its second picture apart in front, so two ids give one animation;
            // for the other kinds each id becomes an animation.
            if (auto* fridge = dynamic_cast<Kite::Fridge*>(machine)) {
                EXPECT_EQ(pictures, 2) << what;
                EXPECT_GT(fridge->front.GetWidth(), 0) << what;
                EXPECT_EQ(machine->GetAnimationCount(), 1) << what;
            } else {
                EXPECT_EQ(machine->GetAnimationCount(), pictures) << what;
            }
            EXPECT_GT(machine->GetWidth(), 0) << what;
            EXPECT_EQ(machine->markerImage, Image("EQUIPMENT_CLICKED")) << what;
            EXPECT_FALSE(machine->mClickable) << what;
            EXPECT_EQ(machine->buttons.size(), upgrade->buttons.size()) << what;
            EXPECT_EQ(machine->statusbars.size(), upgrade->statusbars.size()) << what;
            EXPECT_EQ(machine->places.size(), upgrade->treatPlaces.size()) << what;
            EXPECT_EQ(machine->door != nullptr, upgrade->door != nullptr) << what;
            EXPECT_EQ(machine->fire != nullptr, upgrade->fire != nullptr) << what;
            for (const auto& bar : machine->statusbars)
                EXPECT_NE(bar->image, nullptr) << what;
        }
    }
    // Two steps of each of the ten kinds, and the third of the oven, the froster and the
    // decorator.
    EXPECT_EQ(built, 23);
}

// typeid of the object compares its exact class, where dynamic_cast would also accept a subclass.
// The reference in Case is needed because type_info can't be copied.
TEST_F(BuildEquipment, EachKindIsItsOwnClassAndOtherKindsBuildNothing)
{
    struct Case
    {
        int kind;
        const std::type_info& type;
    };
    const Case kinds[] = {
        {Kite::kEquipmentOven, typeid(Kite::Oven)},
        {Kite::kEquipmentFroster, typeid(Kite::Froster)},
        {Kite::kEquipmentDecorator, typeid(Kite::Decorator)},
        {Kite::kEquipmentDisplayCase, typeid(Kite::DisplayCase)},
        {Kite::kEquipmentTV, typeid(Kite::TV)},
        {Kite::kEquipmentMicrowave, typeid(Kite::Microwave)},
        {Kite::kEquipmentFridge, typeid(Kite::Fridge)},
        {Kite::kEquipmentPhone, typeid(Kite::Phone)},
        {Kite::kEquipmentDrinkMachine, typeid(Kite::DrinkMachine)},
        {Kite::kEquipmentTrash, typeid(Kite::Trash)},
    };
    for (const Case& c : kinds) {
        Kite::Equipment* machine = Build(*Model(c.kind, {0}));
        ASSERT_NE(machine, nullptr) << c.kind;
        EXPECT_EQ(typeid(*machine), c.type) << c.kind;
    }
    for (int kind : {Kite::kEquipmentNull, Kite::kEquipmentShoes, -1, 11})
        EXPECT_EQ(Build(*Model(kind, {0})), nullptr) << kind;
}

// The oven button for cake 100 is replaced at build time by the current level's cake: on level 0
// it becomes 2, so the button's value, its pictures and the allowed list {2, 1} follow. With no
// level, or on level 3, it stays 100 and the list is {100, 1}.
TEST_F(BuildEquipment, AnOvensSpecialTreatIsTheLevelsCake)
{
    // The sample templates map the special cake 100 to the strawberry cake (2) on level 0.
    struct Case
    {
        const char* what;
        int level; // -1: no current level
        int treat;
        bool pictures;
    };
    const Case cases[] = {
        {"level 0 maps it", 0, 2, true},
        {"without a level it stays, outside the catalogue", -1, 100, false},
        {"a level without a mapping keeps it", 3, 100, false},
    };
    for (const Case& c : cases) {
        if (c.level >= 0)
            EnterLevel(c.level);
        else
            Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        // The manager gathers allowed treats over several builds, so the lists are emptied to hold
        // this oven's buttons alone.
        mManager->ClearAllowedTreats();
        const auto model = Model(Kite::kEquipmentOven, {0});
        AddButton(*model, 100);
        AddButton(*model, 1);
        Kite::Equipment* oven = Build(*model);
        ASSERT_NE(oven, nullptr) << c.what;
        ASSERT_EQ(oven->buttons.size(), 2u) << c.what;
        const Kite::EqButton& special = *oven->buttons[0];
        EXPECT_EQ(special.value, c.treat) << c.what;
        // Picture 1 is used for the first state and picture 2 for the other two. Cake 100 has no
        // entry in the catalogue, so its button has no states.
        const std::vector<Kite::Image*> expected =
            c.pictures ? std::vector<Kite::Image*>{Kite::gCakesInfo.GetImage(c.treat, 1, 0),
                                                   Kite::gCakesInfo.GetImage(c.treat, 2, 0),
                                                   Kite::gCakesInfo.GetImage(c.treat, 2, 0)}
                       : std::vector<Kite::Image*>{};
        EXPECT_EQ(StatePictures(special), expected) << c.what;
        // Without this, three null pictures on both sides would compare equal.
        if (c.pictures)
            EXPECT_NE(expected.front(), nullptr) << "the sample cakes have button pictures";
        EXPECT_EQ(oven->buttons[1]->value, 1) << c.what;
        // Every oven button's cake may be ordered, a cake outside the catalogue too.
        EXPECT_EQ(mManager->GetAllowedCakes(), (std::vector<int>{c.treat, 1})) << c.what;
    }
}

// On level 1 the button made for treat 0 gets the value kDefrost, so frosting 0 isn't offered and
// the allowed list is {1, 2}. The same template built on level 0 keeps value 0 and allows all
// three, which shows that the level makes the difference.
TEST_F(BuildEquipment, OnLevelOneTheFirstFrosterButtonDefrostsAndMakesNoFrosting)
{
    for (int level : {1, 0}) {
        EnterLevel(level);
        mManager->ClearAllowedTreats();
        const auto model = Model(Kite::kEquipmentFroster, {0});
        for (int treat : {0, 1, 2})
            AddButton(*model, treat);
        Kite::Equipment* froster = Build(*model);
        ASSERT_NE(froster, nullptr);
        ASSERT_EQ(froster->buttons.size(), 3u);
        const Kite::EqButton& first = *froster->buttons[0];
        if (level == 1) {
            EXPECT_EQ(first.value, Kite::Froster::kDefrost);
            // The defrost frame is a strip of cels, so the button shows it as its strip.
            EXPECT_EQ(first.stripImage, Image("DEFROST_BUTTON_0"));
            // Checked as well, since two missing pictures would also be equal.
            EXPECT_NE(first.stripImage, nullptr);
            EXPECT_EQ(first.haloImage, Image("DEFROST_HALO_0"));
            EXPECT_NE(first.haloImage, nullptr);
            EXPECT_EQ(mManager->GetAllowedFrostings(), (std::vector<int>{1, 2}));
        } else {
            EXPECT_EQ(first.value, 0);
            EXPECT_EQ(first.stripImage, nullptr);
            EXPECT_EQ(first.haloImage, nullptr);
            EXPECT_EQ(mManager->GetAllowedFrostings(), (std::vector<int>{0, 1, 2}));
        }
        EXPECT_EQ(froster->buttons[1]->value, 1) << "level " << level;
        EXPECT_EQ(froster->buttons[1]->haloImage, nullptr) << "level " << level;
    }
}

// Two decisions are kept apart here: the catalogue decides whether a button gets pictures, and the
// kind decides which allowed list its value joins. So 99 and -2 have no pictures yet are still
// listed, except -2 as a cake.
TEST_F(BuildEquipment, ATreatOutsideItsCatalogueHasNoPicturesButIsAllowed)
{
    struct Case
    {
        int kind;
        // A pointer to the getter lets one loop read a different list for each kind; null marks
        // the microwave, which has no list to compare.
        const std::vector<int>& (Kite::EquipmentManager::*allowed)() const;
    };
    const Case cases[] = {
        {Kite::kEquipmentOven, &Kite::EquipmentManager::GetAllowedCakes},
        {Kite::kEquipmentFroster, &Kite::EquipmentManager::GetAllowedFrostings},
        {Kite::kEquipmentDecorator, &Kite::EquipmentManager::GetAllowedDecorations},
        {Kite::kEquipmentDrinkMachine, &Kite::EquipmentManager::GetAllowedDrinks},
        {Kite::kEquipmentMicrowave, nullptr},
    };
    // The sample oven's cake 1 has its button pictures; 99 and -2 are in no catalogue.
    for (const Case& c : cases) {
        mManager->ClearAllowedTreats();
        const auto model = Model(c.kind, {0});
        for (int treat : {99, -2})
            AddButton(*model, treat);
        Kite::Equipment* machine = Build(*model);
        ASSERT_NE(machine, nullptr) << c.kind;
        for (const auto& button : machine->buttons) {
            EXPECT_TRUE(StatePictures(*button).empty()) << c.kind << " " << button->value;
            EXPECT_FALSE(button->usesStrip) << c.kind;
        }
        // Negative cakes are never allowed; the other kinds take any id.
        const std::vector<int> expected =
            c.kind == Kite::kEquipmentOven ? std::vector<int>{99} : std::vector<int>{99, -2};
        if (c.allowed)
            EXPECT_EQ((mManager->*c.allowed)(), expected) << c.kind;
    }
    // The microwave is the last case and the lists were cleared before it was built, so an empty
    // cake list here is its result.
    EXPECT_TRUE(mManager->GetAllowedCakes().empty()) << "the microwave allows nothing";

    // The counterpart: cake 1 is in the catalogue and gets its three states, so the empty ones
    // above come from the ids and not from missing sample pictures.
    const auto oven = Model(Kite::kEquipmentOven, {0});
    AddButton(*oven, 1);
    Kite::Equipment* machine = Build(*oven);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(StatePictures(*machine->buttons[0]),
              (std::vector<Kite::Image*>{Kite::gCakesInfo.GetImage(1, 1, 0),
                                         Kite::gCakesInfo.GetImage(1, 2, 0),
                                         Kite::gCakesInfo.GetImage(1, 2, 0)}));
}

// Builds one machine of each kind and compares the treats on its buttons with the lists the
// manager gathered on the way. Sets are compared, so the order in the lists doesn't matter.
TEST_F(BuildEquipment, TheAllowedListsOfTheSampleShopAreItsButtonsTreats)
{
    mManager->ClearAllowedTreats();
    std::map<int, std::set<int>> made;
    // Relies on the machine kinds being consecutive values from the oven to the trash.
    for (int kind = Kite::kEquipmentOven; kind <= Kite::kEquipmentTrash; ++kind) {
        Kite::Equipment* machine = BuildSample(kind);
        ASSERT_NE(machine, nullptr) << kind;
        for (const auto& button : machine->buttons)
            made[kind].insert(button->value);
    }
    // A set would hide repeats, so its size is first compared with the list's: {1, 1} would give 1
    // against 2.
    const auto listed = [](const std::vector<int>& list) {
        EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size()) << "each once";
        return std::set<int>(list.begin(), list.end());
    };
    // Indexing the map adds an empty set for a kind without buttons, so such a kind needs an empty
    // list.
    EXPECT_EQ(listed(mManager->GetAllowedCakes()), made[Kite::kEquipmentOven]);
    EXPECT_EQ(listed(mManager->GetAllowedFrostings()), made[Kite::kEquipmentFroster]);
    EXPECT_EQ(listed(mManager->GetAllowedDecorations()), made[Kite::kEquipmentDecorator]);
    EXPECT_EQ(listed(mManager->GetAllowedDrinks()), made[Kite::kEquipmentDrinkMachine]);
    // Two empty sets would be equal too, so the oven and the drink machine must have buttons at
    // all.
    EXPECT_FALSE(made[Kite::kEquipmentOven].empty());
    EXPECT_FALSE(made[Kite::kEquipmentDrinkMachine].empty());
}

// The upgrade's own offset (3, 4) is added to buttons, status bars and places, but not to the
// door, the fire or the decorations. A button at (10, 20) ends at (13, 24), while the fire stays
// at (16, 8).
TEST_F(BuildEquipment, ThePartsStandAtTheirOffsetsOnAMachineBuiltAtTheOrigin)
{
    const auto model = Model(Kite::kEquipmentOven, {0});
    Kite::UpgradeTemplate& upgrade = *model->upgrades.front();
    upgrade.dx = 3;
    upgrade.dy = 4;
    upgrade.image = "EQ_OVEN_0";
    AddButton(*model, 1, 10, 20);
    // The work animation belongs to the button's template, but the built machine keeps it in its
    // own animation, under the button's treat.
    upgrade.buttons.front()->workAnimation = "EQ_OVEN_FIRE";
    upgrade.buttons.front()->dx_animation = 7;
    upgrade.buttons.front()->loopStart = 1;
    upgrade.buttons.front()->loopEnd = 2;
    upgrade.statusbars.push_back(std::make_shared<Kite::EqStatusbarTemplate>(
        Kite::EqStatusbarTemplate{0, "EQ_STATUSBAR", 8, -16}));
    upgrade.treatPlaces.push_back(
        std::make_shared<Kite::EqTreatPlace>(Kite::EqTreatPlace{0, 5, 6, 40, 30, 0.5f}));
    upgrade.door = std::make_shared<Kite::DoorTemplate>(
        Kite::DoorTemplate{11, 12, {{1, 2, "EQ_OVEN_DOOR_0"}, {0, 0, "EQ_OVEN_DOOR_1"}}});
    upgrade.fire = std::make_shared<Kite::FireTemplate>(Kite::FireTemplate{16, 8, "EQ_OVEN_FIRE"});
    // Three templates go in and one decoration comes out, the one whose picture exists.
    for (const char* image : {"EQ_STATUSBAR", "NO_SUCH_PICTURE", ""})
        upgrade.decorations.push_back(
            std::make_shared<Kite::DecorationTemplate>(Kite::DecorationTemplate{2, 9, image}));

    Kite::Equipment* oven = Build(*model);
    ASSERT_NE(oven, nullptr);
    EXPECT_FLOAT_EQ(oven->mX, 0.0f) << "the machine is placed after it is built";
    EXPECT_FLOAT_EQ(oven->mY, 0.0f);
    EXPECT_EQ(oven->drawOffsetX, 3);
    EXPECT_EQ(oven->drawOffsetY, 4);

    ASSERT_EQ(oven->buttons.size(), 1u);
    EXPECT_FLOAT_EQ(oven->buttons[0]->mX, 13.0f);
    EXPECT_FLOAT_EQ(oven->buttons[0]->mY, 24.0f);
    EXPECT_EQ(oven->buttons[0]->markerImage, Image("EQUIPMENT_CLICKED"));
    // The count is asserted first, because at would throw for a missing key.
    ASSERT_EQ(oven->animation->animations.count(1), 1u) << "the work animation of treat 1";
    EXPECT_EQ(oven->animation->animations.at(1)->dx, 7);
    EXPECT_EQ(oven->animation->animations.at(1)->loopEnd, 2);

    ASSERT_EQ(oven->statusbars.size(), 1u);
    // 8 + 3 = 11 across and -16 + 4 = -12 down: a bar may stand above the machine's origin. Its
    // width comes from the picture, not the template.
    EXPECT_EQ(oven->statusbars[0]->x, 11);
    EXPECT_EQ(oven->statusbars[0]->y, -12);
    EXPECT_EQ(oven->statusbars[0]->image, Image("EQ_STATUSBAR"));
    EXPECT_EQ(oven->statusbars[0]->width, Image("EQ_STATUSBAR")->GetWidth());

    ASSERT_EQ(oven->places.size(), 1u);
    // The place moves from (5, 6) to (8, 10), but its size and scale stay as the template has
    // them.
    const Kite::TreatPlace& place = *oven->places[0];
    EXPECT_EQ(std::vector<int>({place.x, place.y, place.width, place.height}),
              std::vector<int>({8, 10, 40, 30}));
    EXPECT_FLOAT_EQ(place.scale, 0.5f);

    ASSERT_NE(oven->door, nullptr);
    // Unshifted by the upgrade's offset; each segment also keeps its own offset, in the template's
    // order.
    EXPECT_EQ(oven->door->offsetX, 11);
    EXPECT_EQ(oven->door->offsetY, 12);
    ASSERT_EQ(oven->door->segments.size(), 2u);
    EXPECT_EQ(oven->door->segments[0].image, Image("EQ_OVEN_DOOR_0"));
    EXPECT_EQ(oven->door->segments[0].dx, 1);
    EXPECT_EQ(oven->door->segments[0].dy, 2);

    ASSERT_NE(oven->fire, nullptr);
    EXPECT_EQ(oven->fire->image, Image("EQ_OVEN_FIRE"));
    EXPECT_EQ(oven->fire->x, 16);
    EXPECT_EQ(oven->fire->y, 8);

    ASSERT_EQ(oven->decorations.size(), 1u) << "decorations without a picture are skipped";
    EXPECT_EQ(oven->decorations[0]->image, Image("EQ_STATUSBAR"));
    EXPECT_EQ(oven->decorations[0]->x, 2);
    EXPECT_EQ(oven->decorations[0]->y, 9);
}

TEST_F(BuildEquipment, DoorsStandOpenExceptTheMicrowaves)
{
    for (int kind : {Kite::kEquipmentOven, Kite::kEquipmentMicrowave}) {
        Kite::Equipment* machine = BuildSample(kind);
        ASSERT_NE(machine, nullptr) << kind;
        ASSERT_NE(machine->door, nullptr) << kind;
        const int open = machine->door->GetSegmentCount();
        // A door is closed at segment 0 and open at the segment count. Without any segments the
        // two would be the same number and the kinds couldn't be told apart.
        EXPECT_GT(open, 0) << kind;
        EXPECT_EQ(machine->door->segment, kind == Kite::kEquipmentMicrowave ? 0 : open) << kind;
    }
}

// A TV takes its button pictures from the template, not from a treat catalogue: image for the
// first state and image_hl for the other two.
TEST_F(BuildEquipment, ATVShowsNoiseAndItsButtonsTheirTemplatesPictures)
{
    const auto model = Model(Kite::kEquipmentTV, {0});
    AddButton(*model, 2);
    model->upgrades.front()->buttons.front()->image = "EQ_TV_0";
    model->upgrades.front()->buttons.front()->image_hl = "EQ_TV_1";
    auto* tv = dynamic_cast<Kite::TV*>(Build(*model));
    ASSERT_NE(tv, nullptr);
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(tv->channelPictures[static_cast<size_t>(channel)],
                  Image("TV_CHANEL" + std::to_string(channel)))
            << channel;
    // With the picture known to exist, the next comparisons can't pass on two nulls.
    EXPECT_NE(tv->noisePicture, nullptr);
    EXPECT_EQ(tv->noisePicture, Image("TV_NOISE"));
    EXPECT_EQ(tv->currentPicture, tv->noisePicture);
    ASSERT_EQ(tv->buttons.size(), 1u);
    EXPECT_EQ(tv->buttons[0]->value, 2);
    EXPECT_EQ(StatePictures(*tv->buttons[0]),
              (std::vector<Kite::Image*>{Image("EQ_TV_0"), Image("EQ_TV_1"), Image("EQ_TV_1")}));
}

// All three templates share id 2, so the kind has to be matched as well. Two fit the decorator,
// and the first in the list wins: its step 7 is the second upgrade with time 2, while step 7 of
// the other would give 1.
TEST_F(BuildEquipment, TheFirstTemplateOfAKindAndIdIsUsed)
{
    mManager->templates.clear();
    const auto first = Model(Kite::kEquipmentDecorator, {0, 7}, 2);
    const auto second = Model(Kite::kEquipmentDecorator, {7}, 2);
    const auto other = Model(Kite::kEquipmentOven, {0}, 2);
    mManager->templates = {other, first, second};

    EXPECT_EQ(mManager->FindTemplate({"EQUIPMENT_DECORATOR", 0, 2, 0}), first);
    // The 5 and the 9 play no part in the search; the kind's name and the third field, the id,
    // decide.
    EXPECT_EQ(mManager->FindTemplate({"EQUIPMENT_OVEN", 5, 2, 9}), other);
    Kite::Equipment* machine = Keep(mManager->CreateEquipment(Kite::kEquipmentDecorator, 2, 7, 1));
    ASSERT_NE(machine, nullptr);
    EXPECT_FLOAT_EQ(machine->GetWorkTime(), 2.0f) << "the first template's step 7";

    // A failed search gives a shared empty template and not null, so its fields can still be read.
    // As it has no upgrades, no step matches and CreateEquipment returns null.
    const auto none = mManager->FindTemplate({"EQUIPMENT_DECORATOR", 0, 3, 0});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->kind, -1);
    EXPECT_EQ(none->id, -1);
    EXPECT_TRUE(none->upgrades.empty());
    EXPECT_EQ(mManager->FindTemplate({"NO_SUCH_KIND", 0, 2, 0}), none) << "one shared template";
    EXPECT_EQ(mManager->CreateEquipment(Kite::kEquipmentDecorator, 3, 0, 0), nullptr);
    // Id 2 exists for two other kinds, but not for the froster.
    EXPECT_EQ(mManager->CreateEquipment(Kite::kEquipmentFroster, 2, 0, 0), nullptr);
}

} // namespace
} // namespace EquipmentManagerTest
