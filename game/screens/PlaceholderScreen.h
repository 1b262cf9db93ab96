#pragma once

#include "framework/graphics/Color.h"
#include "game/screenbase/Screen.h"

#include <memory>
#include <string>

namespace Kite {

class SysFont;

// Stands for a screen that is not built yet: a flat colour with the class's name and the two
// names the screen was loaded with, in a system font.
class PlaceholderScreen : public Screen
{
public:
    PlaceholderScreen(std::string className, const Color& color);
    ~PlaceholderScreen() override;

    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void Draw(Graphics* g) override;
    // Drawn over the flat colour and under the names.
    virtual void DrawBackdrop(Graphics* g) { (void)g; }

    const std::string& GetClassName() const { return mClassName; }
    const std::string& GetScreenName() const { return mScreenName; }
    const std::string& GetAreaName() const { return mAreaName; }

private:
    std::string mClassName;
    Color mColor;
    std::string mScreenName;
    std::string mAreaName;
    // Made at the first drawing, on the main thread.
    std::unique_ptr<SysFont> mFont;
};

} // namespace Kite
