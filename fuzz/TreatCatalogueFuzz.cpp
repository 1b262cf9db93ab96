// Feeds arbitrary bytes as a treat catalogue or a special-offset file, chosen by the first
// byte. A catalogue is read over a base table of two named entries, as the frostings are over
// the cake layers; after a successful read the table keeps within its cap, every filled entry
// has one picture per variant, and every entry and picture slot is asked for through a loader
// that reads no file and stops the run on a name leaving the data root.
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/customers/TreatInfo.h"
#include "game/customers/TreatInfoTable.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

Kite::TreatInfoTable MakeBase()
{
    tinyxml2::XMLDocument document;
    document.Parse(R"(<Cakes><Header amount="2" path="B" image="b" image_type="png">
                        <I id="0" name="A"/><I id="1" name="B"/></Header></Cakes>)");
    Kite::TreatInfoTable base;
    if (!base.ReadDocument(document, nullptr, "Resources/Cakes/CakesInfo.xml"))
        __builtin_trap();
    return base;
}

void AskForEveryPicture(Kite::TreatInfoTable& table)
{
    const int count = static_cast<int>(table.entries.size());
    for (int index = -1; index <= count; ++index) {
        const Kite::TreatInfo* entry = table.GetEntry(index);
        if ((entry == nullptr) != (index < 0 || index >= count))
            __builtin_trap();
        const int variants = entry != nullptr ? static_cast<int>(entry->imagePaths.size()) : 0;
        for (int which = -1; which <= 3; ++which)
            for (int variant = -1; variant <= variants; ++variant)
                table.GetImage(index, which, variant);
    }
}

void CheckOffsets(const Kite::TreatInfo& entry)
{
    for (const auto& [key, offset] : entry.specialOffsets) {
        int x = 0;
        int y = 0;
        if (!entry.GetSpecialOffset(key, &x, &y) || x != offset.first || y != offset.second)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    // Special-offset files are read beside the catalogue: the private folder is the data root.
    static const bool inFolder = chdir(FuzzSupport::PrivateFolder().c_str()) == 0;
    if (!inFolder)
        __builtin_trap();
    static const Kite::TreatInfoTable base = MakeBase();
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);

    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data + 1), size - 1) != tinyxml2::XML_SUCCESS)
        return 0;
    if (data[0] % 2 == 0) {
        Kite::TreatInfoTable table;
        if (table.ReadDocument(document, &base, "Resources/Cakes/FrostInfo.xml")) {
            if (table.entries.empty() ||
                table.entries.size() > static_cast<size_t>(Kite::TreatInfoTable::kMaxEntries) ||
                table.variantNames.size() != 2)
                __builtin_trap();
            for (const Kite::TreatInfo& entry : table.entries) {
                if (entry.id != -1 && entry.imagePaths.size() != 2)
                    __builtin_trap();
                CheckOffsets(entry);
            }
            AskForEveryPicture(table);
        }
    } else {
        Kite::TreatInfo entry;
        if (entry.ReadSpecialOffsets(document))
            CheckOffsets(entry);
    }
    images->ClearImages();
    return 0;
}
