/*
 * Turns a machine template into a working machine: the kind picks the class, the step picks the
 * upgrade, and the upgrade supplies the parts, pictures and offsets. BuildEquipment drives the
 * helpers in order, from the bare machine through its buttons, bars, places, door, fire and
 * decorations to its own pictures and one update. Each part is given a plain pointer to the
 * machine and is then handed to it to own. Building also changes the manager, since each button's
 * treat may join the allowed lists. Both reasons for returning null are checked before the first
 * button, so a failed build leaves those lists untouched.
 */
#include "game/shopfloor/EquipmentManager.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/EquipmentPlacement.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/Decorator.h"
#include "game/shopfloor/DisplayCase.h"
#include "game/shopfloor/DrinkMachine.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqDecoration.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/Fridge.h"
#include "game/shopfloor/Froster.h"
#include "game/shopfloor/ImagesByIds.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/Oven.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/TV.h"
#include "game/shopfloor/Trash.h"

#include <array>
#include <string>

namespace Kite {

namespace {

// On this level the froster's first button is the defrost button: it makes no frosting.
constexpr int kDefrostLevel = 1;
const Rect kViewport(0, 0, 800, 600);

Image* ImageOf(const std::string& id)
{
    return ImageManager::Instance()->GetImage(id);
}

// The one place where a kind becomes a class. A kind without a case gives null, which makes
// BuildEquipment give up, so a new kind needs its case here before its templates can be built.
std::unique_ptr<Equipment> MakeMachine(int kind, int upgradeStep, int bindPoint)
{
    switch (kind) {
    case kEquipmentOven:
        return std::make_unique<Oven>(upgradeStep, bindPoint);
    case kEquipmentFroster:
        return std::make_unique<Froster>(upgradeStep, bindPoint);
    case kEquipmentDecorator:
        return std::make_unique<Decorator>(upgradeStep, bindPoint);
    case kEquipmentDrinkMachine:
        return std::make_unique<DrinkMachine>(upgradeStep, bindPoint);
    case kEquipmentDisplayCase:
        return std::make_unique<DisplayCase>(upgradeStep, bindPoint);
    case kEquipmentTrash:
        return std::make_unique<Trash>(upgradeStep, bindPoint);
    case kEquipmentTV:
        return std::make_unique<TV>(upgradeStep, bindPoint);
    case kEquipmentMicrowave:
        return std::make_unique<Microwave>(upgradeStep, bindPoint);
    case kEquipmentPhone:
        return std::make_unique<Phone>(upgradeStep, bindPoint);
    case kEquipmentFridge:
        return std::make_unique<Fridge>(upgradeStep, bindPoint);
    default:
        return nullptr;
    }
}

// The catalogue whose entries a kind's buttons make; null for kinds without one.
TreatInfoTable* ButtonCatalogue(int kind)
{
    switch (kind) {
    case kEquipmentOven:
        return &gCakesInfo;
    case kEquipmentFroster:
        return &gFrostInfo;
    case kEquipmentDecorator:
        return &gDecorInfo;
    case kEquipmentDrinkMachine:
        return &gDrinksInfo;
    case kEquipmentMicrowave:
        return &gCookiesInfo;
    default:
        return nullptr;
    }
}

// Both stay null when the button has no catalogue entry to show.
struct ButtonPictures
{
    Image* normal = nullptr;
    Image* lit = nullptr;
};

// A catalogue kind's button shows its treat's button pictures; a TV's shows the ones its
// template names.
ButtonPictures PicturesOf(int kind, int treat, const EqButtonTemplate& button)
{
    if (kind == kEquipmentTV)
        return {ImageOf(button.image), ImageOf(button.image_hl)};
    TreatInfoTable* catalogue = ButtonCatalogue(kind);
    // The treat id is an index into the catalogue's entries: with 12 entries, 0 to 11 have
    // pictures, while -1 and 12 give none.
    if (!catalogue || treat < 0 || treat >= static_cast<int>(catalogue->entries.size()))
        return {};
    return {catalogue->GetImage(treat, 1, 0), catalogue->GetImage(treat, 2, 0)};
}

void ShowChannels(TV& tv)
{
    // Loads TV_CHANEL0 to TV_CHANEL3 as channels 0 to 3. The noise picture has its own slot and is
    // set before the TV is told to show it.
    for (int channel = 0; channel < 4; ++channel)
        tv.SetChannelPicture(ImageOf("TV_CHANEL" + std::to_string(channel)), channel);
    tv.SetChannelPicture(ImageOf("TV_NOISE"), TV::kNoise);
    tv.ShowNoise();
}

void AddStatusbars(Equipment& machine, const UpgradeTemplate& upgrade)
{
    for (const auto& bar : upgrade.statusbars) {
        // The machine takes ownership of the bar in AddStatusbar. The picture is set before the
        // size, which is taken from it.
        auto* statusbar = new EqStatusbar(&machine);
        statusbar->SetImage(ImageOf(bar->image));
        statusbar->SetSizeFromImage();
        statusbar->SetOffset(bar->x + upgrade.dx, bar->y + upgrade.dy);
        machine.AddStatusbar(statusbar);
    }
}

void AddTreatPlaces(Equipment& machine, const UpgradeTemplate& upgrade)
{
    // Places are given in floor coordinates, not relative to the machine: a place at x 40 with an
    // upgrade offset of 5 lands at 45 on a machine at 0 and at 145 on one at 100.
    const Point at = machine.TruncatedXY();
    for (const auto& place : upgrade.treatPlaces)
        machine.AddTreatPlace(place->x + at.mX + upgrade.dx, place->y + at.mY + upgrade.dy,
                              place->width, place->height, place->scale);
}

void AddDoor(Equipment& machine, const DoorTemplate& template_)
{
    const Point at = machine.TruncatedXY();
    auto* door = new EqDoor(&machine);
    // Only the template's own offset is added to the machine's position; the upgrade's dx and dy
    // are not part of a door's offset.
    door->offsetX = at.mX + template_.x;
    door->offsetY = at.mY + template_.y;
    for (const DoorSegment& segment : template_.segments)
        door->AddSegment(ImageOf(segment.image), segment.dx, segment.dy);
    // The microwave bakes behind a shut door; every other door stands open.
    door->SetOpen(machine.GetType() != kEquipmentMicrowave);
    machine.SetDoor(door);
}

void AddDecorations(Equipment& machine, const UpgradeTemplate& upgrade)
{
    // A decoration whose picture is not found is left out, so each EqDecoration made here has an
    // image.
    for (const auto& decoration : upgrade.decorations)
        if (Image* image = ImageOf(decoration->image))
            machine.AddDecoration(new EqDecoration(&machine, image, decoration->x, decoration->y));
}

void AddPictures(Equipment& machine, const UpgradeTemplate& upgrade)
{
    // One entry may name several pictures. A single one goes in through AddImage, several go in
    // together through AddImages, and with none the machine is left without a picture from here.
    const std::vector<Image*> pictures = GetImagesByIds(upgrade.image);
    if (pictures.size() == 1)
        machine.AddImage(pictures.front());
    else if (!pictures.empty())
        machine.AddImages(pictures);
}

// The machine's treat for a button joins the day's allowed list of its kind.
void AllowTreat(EquipmentManager& manager, int kind, int treat)
{
    // Kinds without a case add nothing: a microwave's buttons have a catalogue, but their treats
    // join no allowed list.
    switch (kind) {
    case kEquipmentOven:
        manager.AddAllowedZozu(treat);
        break;
    case kEquipmentFroster:
        manager.AddAllowedFrosting(treat);
        break;
    case kEquipmentDecorator:
        manager.AddAllowedDecoration(treat);
        break;
    case kEquipmentDrinkMachine:
        manager.AddAllowedDrink(treat);
        break;
    default:
        break;
    }
}

// A button of the template: its treat (an oven's special treat mapped for the level), its
// pictures, its allowed entry, its position on the machine and its work animation. The
// defrost button makes no frosting and shows the defrost pictures.
void AddButton(EquipmentManager& manager, Equipment& machine, const UpgradeTemplate& upgrade,
               const EqButtonTemplate& button, bool defrost, int levelId)
{
    const int kind = machine.GetType();
    int treat = button.treatid;
    // Only ovens map special treats. The mapped id replaces the template's from here on, so the
    // pictures, the allowed list, the button and the animation all use the level's cake.
    if (kind == kEquipmentOven)
        treat = manager.GetSpecialTreatId(treat, levelId);
    // The pictures are looked up before the defrost value replaces the treat, so the defrost
    // button still gets its frosting's pictures as its first states.
    const ButtonPictures pictures = PicturesOf(kind, treat, button);
    if (defrost)
        treat = Froster::kDefrost;
    else
        AllowTreat(manager, kind, treat);

    auto* made = new EqButton(&machine, treat);
    // Uses the machine's exact float position, where places and doors use the truncated one. A
    // button at x 12 with an upgrade offset of 3 stands at 15 on a machine at 0.
    made->SetPosition(static_cast<float>(button.x) + machine.mX + static_cast<float>(upgrade.dx),
                      static_cast<float>(button.y) + machine.mY + static_cast<float>(upgrade.dy),
                      false);
    // States are appended, so the order of these calls decides which picture belongs to which
    // state: normal first, then the lit picture for both the second and the third. Only a defrost
    // button gets a fourth.
    made->AddStateImage(pictures.normal);
    made->AddStateImage(pictures.lit);
    made->AddStateImage(pictures.lit);
    if (defrost) {
        made->AddStateImage(ImageOf("DEFROST_BUTTON_0"));
        made->SetHaloImage(ImageOf("DEFROST_HALO_0"));
    }
    machine.AddButton(made);
    // The animation is filed under the final treat, the same value the button carries, so a
    // special cake's animation is found by the mapped id. Without a picture the button simply has
    // no animation.
    if (Image* animation = ImageOf(button.workAnimation))
        machine.AddWorkAnimation(animation, treat, button.dx_animation, button.dy_animation,
                                 button.loopStart, button.loopEnd, button.frameRate);
}

} // namespace

std::shared_ptr<EqTemplate> EquipmentManager::FindTemplate(const EquipmentPlacement& placement)
{
    // One object is shared by every failed search and lives until exit; a caller that changed it
    // would change the answer of all later misses.
    static const auto none = std::make_shared<EqTemplate>();
    const int kind = Equipment::TypeFromName(placement.type);
    for (const auto& listed : templates)
        if (listed->kind == kind && listed->id == placement.descriptor)
            return listed;
    return none;
}

std::unique_ptr<Equipment> EquipmentManager::CreateEquipment(int kind, int descriptor,
                                                             int upgradeStep, int bindPoint)
{
    // The first match decides: if it lacks the step, the result is null even when a later template
    // has the same kind and id.
    for (const auto& listed : templates)
        if (listed->kind == kind && listed->id == descriptor)
            return BuildEquipment(*listed, upgradeStep, bindPoint);
    return nullptr;
}

std::unique_ptr<Equipment> EquipmentManager::BuildEquipment(const EqTemplate& eqTemplate,
                                                            int upgradeStep, int bindPoint)
{
    const UpgradeTemplate* upgrade = nullptr;
    // The step is compared with each upgrade's own value and is not an index: with steps 0 and 2
    // listed, asking for 2 finds the second entry and asking for 1 finds nothing.
    for (const auto& listed : eqTemplate.upgrades) {
        if (listed->step == upgradeStep) {
            upgrade = listed.get();
            break;
        }
    }
    if (!upgrade)
        return nullptr;
    std::unique_ptr<Equipment> machine = MakeMachine(eqTemplate.kind, upgradeStep, bindPoint);
    if (!machine)
        return nullptr;

    machine->SetDescriptor(eqTemplate.id);
    // A time of 0 or below is ignored by SetWorkTime, so such an upgrade leaves the machine's
    // existing work time in force.
    machine->SetWorkTime(upgrade->time);
    machine->SetClickable(false);
    machine->SetDrawOffset(upgrade->dx, upgrade->dy);
    if (auto* tv = dynamic_cast<TV*>(machine.get()))
        ShowChannels(*tv);

    const int levelId = LevelManager::Instance()->GetCurrentLevelId();
    for (size_t i = 0; i < upgrade->buttons.size(); ++i) {
        // All three must hold: a froster, its first button, and the defrost level. On other levels
        // that same button makes its frosting as usual.
        const bool defrost =
            eqTemplate.kind == kEquipmentFroster && i == 0 && levelId == kDefrostLevel;
        AddButton(*this, *machine, *upgrade, *upgrade->buttons[i], defrost, levelId);
    }

    AddStatusbars(*machine, *upgrade);
    AddTreatPlaces(*machine, *upgrade);
    if (upgrade->door)
        AddDoor(*machine, *upgrade->door);
    if (upgrade->fire)
        machine->SetFire(new EqFire(machine.get(), ImageOf(upgrade->fire->image), upgrade->fire->dx,
                                    upgrade->fire->dy));
    AddDecorations(*machine, *upgrade);
    AddPictures(*machine, *upgrade);

    // Runs once the parts and pictures are in place, so this first update already covers them.
    machine->Update(kViewport);
    machine->SetMarkerImage(ImageOf("EQUIPMENT_CLICKED"));
    // Returning moves only the unique_ptr; the machine keeps its address, so the pointers its
    // parts hold stay valid.
    return machine;
}

} // namespace Kite
