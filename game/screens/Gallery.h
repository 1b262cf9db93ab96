#pragma once

#include "game/screenbase/Screen.h"
#include "game/screens/BackButtonTemplate.h"
#include "game/screens/GalleryLocation.h"
#include "game/screens/Position.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

class DU3Button;
class Graphics;
class Image;

// The comics gallery: a background with two pictures floating over it, and for each location
// of the career a panel with the comics of it that the current player has unlocked. A click
// on a comic plays it on the movie screen; the back button returns to the main menu.
//
// The design is read on the screen manager's worker; which comics show is worked out once,
// right after it is read.
class Gallery : public Screen
{
public:
    static constexpr const char* kResourcesFile =
        "Resources/Screens/ComicsGallery/GalleryResources.xml";
    static constexpr const char* kDesignFile = "Resources/Screens/ComicsGallery/GalleryDesign.xml";
    static constexpr int kBackButtonId = 0;

    Gallery();
    ~Gallery() override;

    // The image list, then the design; IsGalleryLoaded tells whether both loaded.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void UnloadResources() override;
    virtual bool LoadDesign();
    // Reads the design file; false when it does not load.
    virtual bool ReadDesign(const char* path);
    // Reads a parsed design: a missing number reads as 0, a missing name as empty. False
    // without a root element.
    virtual bool ReadDesign(const tinyxml2::XMLDocument& document);
    // Marks the keys whose comic the current player has, and their locations.
    virtual void ApplyUnlockedComics();
    bool IsGalleryLoaded() const { return mGalleryLoaded; }

    // The back button is made at the first attachment and comes back with every later one.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    // The floating pictures move only while the game's window is active.
    void Update() override;
    void Draw(Graphics* g) override;
    virtual void DrawBackground(Graphics* g);
    virtual void DrawLocation(Graphics* g, const std::shared_ptr<GalleryLocation>& location);
    // Highlights every shown comic under the pointer, with the hand cursor.
    void MouseMove(int x, int y) override;
    // Plays the first shown comic under the pointer.
    void MouseDown(int x, int y, int clickCode) override;
    void OnButtonReleased(int id) override;

    // Whether (x, y) lies on the shown key, edges included; a key without a picture is never
    // hit.
    static bool HitsKey(const GalleryLocation& location, const GalleryKey& key, int x, int y);

    std::vector<std::shared_ptr<GalleryLocation>> mLocations;
    Image* mBackground = nullptr; // the image manager's, as the two below
    Image* mBack1 = nullptr;
    Image* mBack2 = nullptr;
    std::unique_ptr<DU3Button> mBackButton;
    std::shared_ptr<BackButtonTemplate> mBackButtonLayout;
    std::shared_ptr<Position> mMotion1;
    std::shared_ptr<Position> mMotion2;

private:
    void CreateBackButton();
    void SetCursor(int kind);

    bool mGalleryLoaded = false;
};

} // namespace Kite
