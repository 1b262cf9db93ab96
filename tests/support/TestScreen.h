#pragma once

#include "framework/graphics/Graphics.h"
#include "game/screenbase/Screen.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A minimal game screen for dialog tests: it loads nothing, records every dialog button it is
// told of and the button hovers and wipes it hears of, redraws at every update, and renders the
// queued dialog snapshots first in its Draw, as every screen does, then fills itself with its
// colour.
class TestScreen : public Kite::Screen
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        (void)areaName;
    }
    void UnloadResources() override {}
    void RecordImageLists() override {}

    void OnDialogButton(int dialogId, int buttonId) override
    {
        mDialogButtons.emplace_back(dialogId, buttonId);
    }

    void OnButtonMouseEnter(Kite::DU3Button* button) override { mEnteredButtons.push_back(button); }
    void OnButtonsWiped() override { ++mButtonsWiped; }

    void Update() override
    {
        Screen::Update();
        MarkDirty();
    }

    void Draw(Kite::Graphics* g) override
    {
        RenderQueuedImages(g);
        g->SetColor(mColor);
        g->FillRect(0, 0, mWidth, mHeight);
    }

    // (dialog id, button id) per OnDialogButton, in order.
    std::vector<std::pair<int, int>> mDialogButtons;
    // The skinned buttons that told the screen of the mouse, and the wipes it was told of.
    std::vector<Kite::DU3Button*> mEnteredButtons;
    int mButtonsWiped = 0;
    Kite::Color mColor{40, 60, 90, 255};
};

} // namespace TestSupport
