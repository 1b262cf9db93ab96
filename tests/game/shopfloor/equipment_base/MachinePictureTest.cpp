// A machine with every part drawn, against its golden picture.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/EqDecoration.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EqStatusbar.h"

namespace {

using namespace EquipmentTest;

class MachinePicture : public EquipmentFixture
{
protected:
    // A strip of `rows` cels of width x celHeight, each row a lighter shade of the colour.
    Kite::MemoryImage* Shades(int width, int celHeight, int rows, uint32_t base)
    {
        Kite::MemoryImage* strip = Picture(width, celHeight * rows, [=](int, int y) {
            return base + static_cast<uint32_t>(y / celHeight) * 0x00181818u;
        });
        strip->mRows = rows;
        return strip;
    }
};

TEST_F(MachinePicture, EveryPartInItsPlaceAndOrder)
{
    auto machine = std::make_unique<TestSupport::TestMachine>(Kite::kEquipmentOven);
    machine->AddImage(Solid(200, 120, kMachineColour));
    machine->SetPosition(40, 40, true);
    machine->AddTreatPlace(10, 10, 60, 50, 1.0f);
    machine->AddTreatPlace(100, 10, 60, 50, 1.0f);
    ASSERT_TRUE(machine->SetTreat(Item(Kite::kTreatCake, 40, 30), 0));
    Kite::EqButton* buttons[3];
    for (int n = 0; n < 3; ++n)
        buttons[n] = AddButton(*machine, n, 60 + 40 * n, 170);
    auto* bar = new Kite::EqStatusbar(machine.get());
    bar->SetImage(Shades(60, 4, 10, 0xFF104010u));
    bar->SetSizeFromImage();
    bar->SetOffset(10, 70);
    machine->AddStatusbar(bar);
    auto* door = new Kite::EqDoor(machine.get());
    for (int n = 0; n < 3; ++n)
        door->AddSegment(Solid(40 - 10 * n, 40, 0xFF303030u + 0x00202020u * n), 0, 0);
    door->offsetX = 110; // placed by hand, relative to the machine
    door->offsetY = 70;
    door->segment = 1;
    machine->SetDoor(door);
    auto* fire = new Kite::EqFire(machine.get(), Shades(30, 16, 4, 0xFFC03000u), 160, 80);
    fire->Start();
    fire->elapsed = 0.3f; // cel 1
    machine->SetFire(fire);
    machine->AddDecoration(new Kite::EqDecoration(machine.get(), Disc(16, 0xFFFF60C0), 176, 6));
    machine->Update(ImageObjectTest::kDesign);
    for (int n = 0; n < 3; ++n)
        buttons[n]->SetState(n);
    bar->SetPercent(50);

    // The machine's marker translucent over place 0, the pressed button's opaque: the heroine
    // is on her way to start the work.
    machine->SetMarkerImage(Disc(40, 0xFFFFE000));
    machine->selected = true;
    machine->selectedPlace = 0;
    buttons[2]->pressed = true;
    Heroine()->current.equipment = machine.get();
    Heroine()->current.action = Kite::kMessageActionStartWork;

    auto target = ImageObjectTest::Target(280, 240, 0xFF202040);
    Kite::Graphics g(target.get());
    machine->Draw(&g);
    TestSupport::ExpectMatchesGolden(*target, "equipment/machine_parts.png");
}

} // namespace
