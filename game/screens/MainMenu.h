#pragma once

#include "game/screens/PlaceholderScreen.h"

#include <string>

namespace Kite {

class Image;

// The main menu. For now a placeholder with no menu layers over the menu's backdrop, the
// picture the title fades into; at its first update it takes over from the title, which it
// removes.
class MainMenu : public PlaceholderScreen
{
public:
    MainMenu();

    // Whether the menu has the layer `id`.
    virtual bool HasMenu(int id);
    // Opens the layer `id`.
    virtual void ShowLayer(int id);
    // Reads the menu's design file.
    virtual void LoadLayout(const std::string& path);

    void RecordImageLists() override;
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void UnloadResources() override;
    void OnAttachedToManager(WidgetManager* manager) override;
    void Update() override;
    void DrawBackdrop(Graphics* g) override;

    Image* GetBackdrop() const { return mBackdrop; }

    // The layer shown last; the screen manager reopens it when the menu comes back.
    int mCurrentLayer = 0;

private:
    // Takes the title out of the widget tree and hands it to the deferred deletion.
    void RemoveTitle();

    bool mTitleRemoved = false;
    // "MAINMENU_BACKGROUND", the image manager's; null once the resources are released.
    Image* mBackdrop = nullptr;
};

} // namespace Kite
