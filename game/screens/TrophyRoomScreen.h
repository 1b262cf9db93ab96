#pragma once

#include "framework/graphics/Transform.h"
#include "game/app/BackImageDesc.h"
#include "game/dialogs/DialogHandle.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/SplineInterpolator.h"
#include "game/toolkit/TimerCounter.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObjectCompound;
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class Graphics;
class Image;

// The trophy room: a shelf of the trophies of the background file, those the current player
// has won in colour and outlined under the pointer with their name beside it, the others grey.
// A click on a won trophy flies it into the small album on the table, which then turns, flies
// up and grows into the album page of that trophy; a click on the open page closes it again.
// Trophies won since the last visit are announced once by a notice over the shelf, and the
// first visit explains the room in a dialog. The back button and the menu's first button leave
// for the next screen of the career flow.
//
// The shelf, album and decoration objects are the scene's named objects; the album page is
// composed on the screen's trophy-popup canvas.
class TrophyRoomScreen : public Scene
{
public:
    static constexpr const char* kBackgroundFile = "Resources/Screens/TrophyRoom/Background.xml";
    static constexpr const char* kNoticeFile = "Resources/Screens/TrophyRoom/anim_new.xml";
    static constexpr const char* kFirstTimeTemplateFile = "Resources/Dialogs/InfoDialog1.xml";
    static constexpr int kBackButtonId = 0;

    // The steps of looking at a trophy.
    enum AnimationState
    {
        STATE_IDLE = 0,
        STATE_TROPHY_FLYING = 1,
        STATE_ALBUM_TO_OPEN = 2,
        STATE_ALBUM_OPENING = 3,
        STATE_ALBUM_OPEN = 4,
        STATE_ALBUM_CLOSING = 5,
    };

    TrophyRoomScreen();
    ~TrophyRoomScreen() override;

    // The back button and the player's first-visit dialog and new-trophy notices; the flag and
    // the list are cleared and saved.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    // Nothing while the quit dialog is open; the notices, the label's fade and the trophy's
    // animation stand still while the application is inactive. A room that did not load
    // leaves at once for the next screen of the flow, as its back button would.
    void Update() override;
    void Draw(Graphics* g) override;
    // Outlines the won trophy under the pointer and restarts its label's fade.
    void MouseMove(int x, int y) override;
    // Keys do nothing here, Escape included.
    void KeyDown(int keyCode) override { (void)keyCode; }
    // Opens the first won trophy hit that has an album picture, or closes the open album;
    // nothing while a notice plays.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    // On the screen manager's worker: the background's objects, the album canvas and the
    // dialog templates. Without a current player, or when the background file does not read,
    // nothing is loaded and the room stays empty, with no way to leave but its first update.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    // The back button's fade-out, and the menu's leave and resume buttons.
    void OnDialogButton(int dialogId, int buttonId) override;
    void RecordImageLists() override;
    // Composes the album page of the trophy on the canvas; always true.
    bool CreateTrophyPopup(int id) override;
    // The first-visit dialog, built once (and shown on request) from its own template.
    void ShowInfoDialog(bool show) override;
    void CloseInfoDialog() override;
    void OnButtonReleased(int id) override;

    // The closed album back on the table: the canvas holds the album picture alone, small and
    // turned, at (415, 470).
    virtual void ResetAlbumFlight();

    std::unique_ptr<DU3Button> mBackButton;
    // By trophy number, the first entry of each number; the objects are named objects.
    std::map<int, Dulcetta3HelperLib::ImageObjectSingle*> mShelfTrophies;
    std::map<int, Dulcetta3HelperLib::ImageObjectSingle*> mAlbumTrophies;
    std::map<int, BackImageDesc> mShelfEntries;
    std::map<int, BackImageDesc> mAlbumEntries;
    int mOpenTrophy = -1;
    Dulcetta3HelperLib::SplineInterpolator mTrophyPath;
    Dulcetta3HelperLib::SplineInterpolator mAlbumPath;
    Transform mAlbumTransform;
    int mAlbumStep = 0;
    float mAlbumAngle = 155.0f;
    // The places the flying trophy has still to reach, the next first.
    std::deque<Dulcetta3HelperLib::SplinePoint> mFlightPoints;
    Dulcetta3HelperLib::TimerCounter mFlightTimer;
    Dulcetta3HelperLib::TimerCounter mAlbumTimer;
    int mAnimationState = STATE_IDLE;
    int mHoveredTrophy = -1;
    int mLabelX = 0;
    int mLabelY = 0;
    int mLabelAlpha = 0;
    std::shared_ptr<DU3DialogTemplate> mFirstTimeTemplate;
    DialogHandle mFirstTimeDialog;
    std::vector<std::shared_ptr<Dulcetta3HelperLib::ImageObjectCompound>> mNotices;
    // Set at the end of a load that found the player and the background.
    bool mRoomLoaded = false;
    // The files the room reads; tests point them at fixtures.
    std::string mBackgroundPath = kBackgroundFile;
    std::string mNoticePath = kNoticeFile;

private:
    void BuildObjects(const std::vector<int>& won);
    void DrawEveryLayer();
    void CreateBackButton();
    void ShowNewTrophyNotices(Player& player);
    // Starts the flight of a shelf trophy into the album.
    void OpenTrophy(int number, Dulcetta3HelperLib::ImageObjectSingle& shelf,
                    Dulcetta3HelperLib::ImageObjectSingle& album);
    void StepAnimation();
    // The album's turn, place and size at the current step.
    void PlaceAlbum();
    void DrawNameLabel(Graphics* g);
    void DrawDescription(int id);
    // The first picture of a named object; null when there is none.
    Image* NamedPicture(const std::string& id) const;
};

} // namespace Kite
