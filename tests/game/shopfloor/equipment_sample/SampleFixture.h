/*
 * Gives a test an emptied equipment manager and catalogues of its own, and a way to compare what a
 * sample shows. The constructor exchanges the shared state with empty members, SetUp fills the
 * catalogues and registers the pictures, and the destructor makes the same exchange again. In a
 * test, templates and the current level come first and the sample after them, because its parts
 * are read right after construction. PartsOf then turns the sample into plain values that can be
 * compared with pictures found through ImageOf, File or the catalogues.
 */
#pragma once

// Machine previews over the pictures and small catalogues of tests/fixtures/samples: the
// catalogues swapped into the shop's tables, the machine pictures registered under ids, the
// templates read from text with the equipment manager's reader, and a level made current on
// request. Every test leaves the managers and tables as it found them.
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EquipmentSampleTest {

// Ends in a slash, so callers append a bare file name.
inline std::string Folder()
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/samples/";
}

class SampleFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    SampleFixture()
    {
        mImages->ClearImages();
        // The saved members start out empty, so one swap both puts the real contents aside and
        // empties the manager. The same swap in the destructor restores them, and what the test
        // added dies with the members.
        std::swap(mManager->templates, mSavedTemplates);
        std::swap(mManager->specialTreats, mSavedSpecials);
        for (size_t n = 0; n < std::size(kTables); ++n)
            std::swap(*kTables[n].table, mSavedTables[n]);
    }
    ~SampleFixture() override
    {
        // The level belongs to mLevel, which is destroyed after this body has run; clearing the
        // pointer first keeps the manager from being left with a dead level.
        Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        std::swap(mManager->templates, mSavedTemplates);
        std::swap(mManager->specialTreats, mSavedSpecials);
        for (size_t n = 0; n < std::size(kTables); ++n)
            std::swap(*kTables[n].table, mSavedTables[n]);
        mImages->ClearImages();
    }

    // The loading is done here because the ASSERT macros return from the function and cannot be
    // used in a constructor.
    void SetUp() override
    {
        for (const auto& [table, file, base] : kTables) {
            // The tables load in the order of kTables, which puts the cakes before the frostings
            // that are based on them.
            ASSERT_TRUE(table->Load(base, Folder() + file)) << file;
            for (Kite::TreatInfo& entry : table->entries) {
                for (std::string& path : entry.imagePaths)
                    path = Folder() + path;
                // An empty button path stays empty; with the folder put in front it would look
                // like a path to load.
                if (!entry.buttonPath.empty())
                    entry.buttonPath = Folder() + entry.buttonPath;
            }
        }
        for (const auto& [id, file] :
             std::map<std::string, std::string>{{"SAMPLE_OVEN", "oven.png"},
                                                {"SAMPLE_FROSTER", "froster.png"},
                                                {"SAMPLE_FRIDGE", "fridge.png"},
                                                {"SAMPLE_FRIDGE_FRONT", "fridge_front.png"},
                                                {"FROSTER_SPECIAL_BUTTON", "defrost.png"}})
            ASSERT_NE(mImages->LoadImage(Folder() + file, id, false), nullptr) << file;
    }

    // Reads one template element (its "%" standing for the fixture folder) with the equipment
    // manager's reader and lists it with the manager.
    Kite::EqTemplate& Template(std::string element)
    {
        for (size_t at = element.find('%'); at != std::string::npos; at = element.find('%', at))
            element.replace(at, 1, Folder());
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(element.c_str()), tinyxml2::XML_SUCCESS) << element;
        auto read = mManager->ReadTemplate(document.RootElement());
        EXPECT_NE(read, nullptr) << element;
        // EXPECT does not leave the function, and a reference has to be returned, so a failed read
        // yields a blank template.
        if (!read)
            read = std::make_shared<Kite::EqTemplate>();
        // The list shares ownership, so the returned reference stays good while the template is
        // listed, even when later additions make the vector grow.
        mManager->templates.push_back(read);
        return *read;
    }

    // The level made current for the rest of the test.
    void EnterLevel(int id)
    {
        // The manager is given a bare pointer, so mLevel has to keep the level alive while it is
        // current. A second call replaces the first level.
        mLevel = std::make_unique<Kite::Level>(id);
        Kite::LevelManager::Instance()->mCurrentLevel = mLevel.get();
    }

    static Kite::Image* ImageOf(const std::string& id)
    {
        return Kite::ImageManager::Instance()->GetImage(id);
    }
    static Kite::MemoryImage* File(const std::string& name)
    {
        return Kite::ImageManager::Instance()->LoadImage(Folder() + name, "", false);
    }

    // The parts of a sample as (picture, x, y).
    struct Part
    {
        Kite::Image* image;
        int x;
        int y;
        // Compares the picture by address, not by its pixels.
        bool operator==(const Part&) const = default;
    };
    static std::vector<Part> PartsOf(const Kite::EqSample& sample)
    {
        std::vector<Part> parts;
        for (const auto& part : sample.mParts)
            parts.push_back({part.mImage, part.mX, part.mY});
        return parts;
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    Kite::EquipmentManager* mManager = Kite::EquipmentManager::Instance();

private:
    struct Table
    {
        Kite::TreatInfoTable* table;
        const char* file;
        const Kite::TreatInfoTable* base;
    };
    // Entry n belongs to mSavedTables[n], whose size is taken from this array, so a new catalogue
    // needs just a new row. A row's base must stand in an earlier row.
    inline static const Table kTables[] = {
        {&Kite::gCakesInfo, "CakesInfo.xml", nullptr},
        {&Kite::gFrostInfo, "FrostInfo.xml", &Kite::gCakesInfo},
        {&Kite::gDecorInfo, "DecorInfo.xml", nullptr},
        {&Kite::gCookiesInfo, "CookiesInfo.xml", nullptr},
        {&Kite::gDrinksInfo, "DrinksInfo.xml", nullptr},
    };
    std::vector<std::shared_ptr<Kite::EqTemplate>> mSavedTemplates;
    std::map<int, std::map<int, int>> mSavedSpecials;
    Kite::TreatInfoTable mSavedTables[std::size(kTables)];
    std::unique_ptr<Kite::Level> mLevel;
};

} // namespace EquipmentSampleTest
