// Feeds arbitrary bytes to the equipment manager as "EquipmentTemplates.xml" and then as the
// main special templates file while level 0 is current, both opened through the pack layer,
// over the checking image loader (no file is read, and a picture name that leaves the data
// root stops the run). Every template read has a kind of the table, the special file's ones
// and only those are marked special, the ordinary ones survive the special read, and each
// step's picture list resolves to one entry a piece.
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/ImagesByIds.h"
#include "game/toolkit/TextUtils.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

bool IsTemplateKind(int kind)
{
    return (kind >= Kite::kEquipmentOven && kind <= Kite::kEquipmentTrash) ||
           kind == Kite::kEquipmentShoes;
}

// The private folder as the data root, with the templates' folder in it, and level 0 current.
bool Prepare()
{
    const std::string& root = FuzzSupport::PrivateFolder();
    std::error_code error;
    std::filesystem::create_directories(root + "/Resources/Equipment", error);
    if (error || chdir(root.c_str()) != 0)
        return false;
    static const std::shared_ptr<Kite::Level> level = [] {
        auto made = std::make_shared<Kite::Level>(0);
        made->AddSubLevel(0, std::make_unique<Kite::SubLevel>());
        return made;
    }();
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mCurrentLevel = level.get();
    levels->mCurrentSubLevel = level->GetSubLevel(0, 0);
    return Kite::LevelManager::Instance()->GetCurrentLevelId() == 0;
}

void CheckTemplate(Kite::EquipmentManager& manager, const Kite::EqTemplate& read)
{
    if (!IsTemplateKind(read.kind))
        __builtin_trap();
    for (const auto& upgrade : read.upgrades) {
        if (upgrade == nullptr)
            __builtin_trap();
        if (upgrade->free && upgrade->cost != 0)
            __builtin_trap();
        if (Kite::GetImagesByIds(upgrade->image).size() !=
            Kite::SplitCommaList(upgrade->image).size())
            __builtin_trap();
        for (const auto& button : upgrade->buttons) {
            manager.GetSpecialTreatId(button->treatid, 0);
            manager.GetSpecialTreatId(button->treatid, 2000);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    static const bool prepared = Prepare();
    if (!prepared)
        __builtin_trap();
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);
    Kite::EquipmentManager& manager = *Kite::EquipmentManager::Instance();
    manager.templates.clear();
    manager.specialTreats.clear();

    FuzzSupport::WriteInput(data, size, Kite::EquipmentManager::kTemplatesFile);
    manager.LoadTemplates();
    const size_t ordinary = manager.templates.size();
    for (const auto& read : manager.templates)
        if (read->special)
            __builtin_trap();

    const std::string special = std::string(Kite::EquipmentManager::kSpecialTemplatesBase) + ".xml";
    FuzzSupport::WriteInput(data, size, special.c_str());
    manager.LoadSpecialTemplateFile(special, true);
    if (manager.templates.size() < ordinary)
        __builtin_trap();
    for (size_t i = 0; i < manager.templates.size(); ++i) {
        if (manager.templates[i]->special != (i >= ordinary))
            __builtin_trap();
        CheckTemplate(manager, *manager.templates[i]);
    }

    manager.templates.clear();
    images->ClearImages();
    return 0;
}
