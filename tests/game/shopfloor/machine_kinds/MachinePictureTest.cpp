// Each machine kind drawn in the state its own work left it in, against its golden picture.
#include "tests/game/shopfloor/machine_kinds/GoldenMachines.h"
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"

namespace {

using namespace MachineKinds;

class MachinePictureTest : public MachineKindsTest
{
};

TEST_F(MachinePictureTest, EveryKindInItsWorkedState)
{
    std::vector<GoldenMachine> machines = MakeGoldenMachines(5, 5, 0);
    ASSERT_EQ(machines.size(), 8u);
    for (GoldenMachine& golden : machines) {
        SCOPED_TRACE(golden.name);
        auto target = std::make_unique<Kite::MemoryImage>();
        std::vector<uint32_t> bits(100 * 120, 0xFF202838u);
        target->SetBits(bits.data(), 100, 120, true);
        Kite::Graphics g(target.get());
        golden.machine->Draw(&g);
        TestSupport::ExpectMatchesGolden(*target, "machines/" + golden.name + ".png");
    }
}

} // namespace
