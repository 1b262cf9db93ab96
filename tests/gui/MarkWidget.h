#pragma once

#include "framework/graphics/Graphics.h"
#include "tests/framework/widgets/RecordingWidget.h"

#include <string>

namespace GuiTests {

// A widget over the whole screen that logs every input call and draws one mark for each kind
// of input it has seen and a square where the last click was, so that the picture tells what
// arrived.
class MarkWidget : public WidgetTests::RecordingWidget
{
public:
    MarkWidget(WidgetTests::EventLog* log) : RecordingWidget("w", log, 0, 0, 800, 600)
    {
        mWantsFocus = true;
    }

    void MouseDown(int x, int y, int clickCode) override
    {
        Note("code " + std::to_string(clickCode) + " at " + std::to_string(x) + "," +
             std::to_string(y));
        Seen(clickCode == 1 ? 0 : clickCode == -1 ? 1 : 2);
        mLastClickX = x;
        mLastClickY = y;
        RecordingWidget::MouseDown(x, y, clickCode);
    }
    void KeyDown(int keyCode) override
    {
        Seen(3);
        RecordingWidget::KeyDown(keyCode);
    }
    void KeyChar(char c) override
    {
        Seen(4);
        RecordingWidget::KeyChar(c);
    }
    void MouseWheel(int delta) override
    {
        Seen(5);
        RecordingWidget::MouseWheel(delta);
    }

    void Draw(Kite::Graphics* g) override
    {
        static const Kite::Color kMarks[] = {{220, 40, 40},  {40, 200, 60},   {240, 220, 40},
                                             {40, 120, 240}, {240, 240, 240}, {40, 220, 220}};
        g->SetColor(Kite::Color(30, 30, 60));
        g->FillRect(0, 0, mWidth, mHeight);
        for (int i = 0; i < 6; ++i) {
            g->SetColor(mSeen[i] ? kMarks[i] : Kite::Color(70, 70, 90));
            g->FillRect(40 + i * 120, 40, 80, 80);
        }
        if (mLastClickX >= 0) {
            g->SetColor(Kite::Color(255, 128, 0));
            g->FillRect(mLastClickX - 5, mLastClickY - 5, 11, 11);
        }
    }

private:
    void Note(const std::string& what) { mLog->push_back("w " + what); }
    void Seen(int mark)
    {
        mSeen[mark] = true;
        MarkDirty();
    }

    bool mSeen[6] = {};
    int mLastClickX = -1;
    int mLastClickY = -1;
};

} // namespace GuiTests
