#pragma once

#include "framework/graphics/Rect.h"
#include "game/dialogs/DU3Dialog.h"

#include <string>

namespace Kite {

class Image;
class SubLevel;

// The dialogs that show the heroine beside their frame (the start, win and lose dialogs of a
// day). The template's second image is the heroine: the build takes it out of the image list
// and the dialog draws it itself, clipped to the dialog rectangle grown to the left and top
// where the heroine reaches past them, and, during a zoom, scaled with the dialog.
class TamselDialog : public DU3Dialog
{
public:
    TamselDialog(int id, DialogOwner* owner, bool modal);
    ~TamselDialog() override;

    void Draw(Graphics* g) override;
    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;

    Image* GetHeroineImage() const { return mHeroineImage; }
    int GetHeroineX() const { return mHeroineX; }
    int GetHeroineY() const { return mHeroineY; }
    const Rect& GetHeroineExtent() const { return mHeroineExtent; }

protected:
    // The day texts of the start, win and lose dialogs: with a current sub-level, text 0
    // shows its text of that member and every button is labelled white.
    void ApplySubLevelText(std::string SubLevel::*text);
    // Takes the buttons, edit fields, sliders and check boxes out of the widget tree, in that
    // order, and hands the keyboard focus to no one.
    void DetachControlsOnly(WidgetManager* manager);

private:
    void ClipToHeroineExtent(Graphics* g);
    // Draws the heroine scaled by the zoom's t, faded in by it.
    void DrawHeroineZooming(Graphics* g, float t);

    Image* mHeroineImage = nullptr; // not owned
    int mHeroineX = 0;
    int mHeroineY = 0;
    Rect mHeroineExtent;
};

// The dialog rectangle (0, 0, width, height) grown to the left and top to reach a heroine at
// (heroineX, heroineY); a heroine past the right or bottom edge is cut there.
Rect HeroineExtent(int dialogWidth, int dialogHeight, int heroineX, int heroineY);

// Where the heroine is drawn at zoom fraction t: her size grows from startScale percent to her
// own with t, and her place follows the dialog, which grows about its centre the same way.
Rect HeroineZoomRect(int heroineX, int heroineY, int heroineWidth, int heroineHeight,
                     int dialogWidth, int dialogHeight, float startScale, float t);

} // namespace Kite
