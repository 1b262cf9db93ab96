#pragma once

// The equipment manager with an empty template list and special treat table for each test,
// and the documents the tests read written as text.
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace EquipmentTemplatesTest {

class TemplateFixture : public ::testing::Test
{
protected:
    TemplateFixture() { Reset(); }
    ~TemplateFixture() override
    {
        Reset();
        mManager->ClearAllowedTreats();
        mManager->AddAllowedCakes({0, 1, 2, 3});
        mManager->AddAllowedFrostings({0, 1, 2, 3});
    }

    void Reset()
    {
        mManager->templates.clear();
        mManager->specialTreats.clear();
    }

    // Reads the text as a templates document; the parse itself must succeed.
    void ReadTemplates(const std::string& xml)
    {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        mManager->ReadTemplates(document);
    }

    // The one template of a document holding one template element.
    std::shared_ptr<Kite::EqTemplate> ReadOne(const std::string& element)
    {
        ReadTemplates("<Templates>" + element + "</Templates>");
        EXPECT_EQ(mManager->templates.size(), 1u) << element;
        return mManager->templates.empty() ? nullptr : mManager->templates.front();
    }

    // The first upgrade of an oven holding the given upgrade children and attributes.
    std::shared_ptr<Kite::UpgradeTemplate> ReadUpgrade(const std::string& attributes,
                                                       const std::string& children = "")
    {
        const auto read =
            ReadOne("<Oven id=\"0\"><Upgrade " + attributes + ">" + children + "</Upgrade></Oven>");
        if (read == nullptr || read->upgrades.empty())
            return nullptr;
        return read->upgrades.front();
    }

    Kite::EquipmentManager* mManager = Kite::EquipmentManager::Instance();
};

} // namespace EquipmentTemplatesTest
