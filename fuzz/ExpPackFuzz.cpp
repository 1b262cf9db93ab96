// Feeds arbitrary bytes to the expansion-pack reader as one pack file: a file adds at most one
// pack, whose name is a plain name and whose paths stay inside the data root, and the tables
// name exactly the packs added. Then the same document as the high-score certificates file:
// it always reads, and no credential comes from the file.
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ExpPackTool.h"
#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/LevelTemplate.h"

#include <cstddef>
#include <cstdint>
#include <tinyxml2.h>

namespace {

void ReadAsPack(const tinyxml2::XMLDocument& document)
{
    Kite::LevelManager manager;
    const bool added = manager.ReadExpansionPackFile(document, "ExpansionPack\\Level_pack1.xml");
    if (manager.mPackTemplates.size() != (added ? 1u : 0u) ||
        manager.GetExpPackScreenNames().size() != manager.mPackTemplates.size())
        __builtin_trap();
    if (!added)
        return;
    const Kite::LevelTemplate& entry = *manager.mPackTemplates[0];
    if (!Kite::IsPlainName(entry.name) || manager.GetExpPackScreenNames()[0] != entry.name)
        __builtin_trap();
    const Kite::ExpPackAddressBook& book = *manager.mPackAddressBook;
    for (const std::string* path :
         {&entry.path, &entry.audio, &entry.texts, &entry.customers, &book.GetDesign(entry.name),
          &book.GetImages(entry.name), &book.GetIntro(entry.name), &book.GetOutro(entry.name)})
        if (!path->empty() && !Kite::StaysInDataRoot(*path))
            __builtin_trap();
}

void ReadAsCertificates(const tinyxml2::XMLDocument& document)
{
    Kite::HSDB scores;
    if (!scores.ReadCertificates(document, "fuzz input"))
        __builtin_trap();
    const tinyxml2::XMLElement* root = document.RootElement();
    for (const tinyxml2::XMLElement* element = root ? root->FirstChildElement("ScoreData")
                                                    : nullptr;
         element != nullptr; element = element->NextSiblingElement("ScoreData")) {
        const Kite::CertificateData& record =
            scores.GetCertificate(Kite::ReadLeadingInt(element->Attribute("id")));
        if (!record.login.empty() || !record.password.empty())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return 0;
    ReadAsPack(document);
    ReadAsCertificates(document);
    return 0;
}
