/*
 * Provides a widget that writes the hooks it receives as short texts into a shared log, and a
 * fixture that owns a manager, that log and the widgets. A test drives the manager, then takes the
 * log and compares it as one list, which checks the order of calls across widgets as well as their
 * arguments. Optional function members let a test run code inside a hook, for instance to change
 * the tree in the middle of a call.
 */
#pragma once

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WidgetTests {

// A shared record of what the test widgets were told, one text per call ("A enter",
// "B down 3,4 0x2", ...).
using EventLog = std::vector<std::string>;

// A widget that records its hooks into a log and runs scripted actions.
class RecordingWidget : public Kite::Widget
{
public:
    // Writes the rectangle straight into the fields, so construction logs nothing. The log is
    // borrowed and must outlive the widget; null turns recording off.
    RecordingWidget(std::string name, EventLog* log, int x = 0, int y = 0, int width = 0,
                    int height = 0)
        : mName(std::move(name)), mLog(log)
    {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
    }

    // The entry is written before the scripted action runs, so it precedes whatever that action
    // logs.
    void Update() override
    {
        Kite::Widget::Update();
        Note("update");
        if (mOnUpdate)
            mOnUpdate();
    }
    void UpdateSmooth(float) override { Note("smooth"); }
    // Draws are counted and not logged, which keeps them out of the compared lists.
    void Draw(Kite::Graphics* g) override
    {
        ++mDrawCount;
        if (mOnDraw)
            mOnDraw(g);
    }
    void OrderChanged() override { Note("order"); }
    void GotFocus() override
    {
        Kite::Widget::GotFocus();
        Note("gotfocus");
    }
    void LostFocus() override
    {
        Kite::Widget::LostFocus();
        Note("lostfocus");
        if (mOnLostFocus)
            mOnLostFocus();
    }
    // The base class acts first, so anything it triggers is logged ahead of the key.
    void KeyDown(int keyCode) override
    {
        Kite::Widget::KeyDown(keyCode);
        Note("keydown " + std::to_string(keyCode));
    }
    void KeyUp(int keyCode) override { Note("keyup " + std::to_string(keyCode)); }
    // Logged as a number so that control characters stay readable: a tab gives "char 9".
    void KeyChar(char c) override { Note("char " + std::to_string(static_cast<int>(c))); }
    void MouseEnter() override { Note("enter"); }
    void MouseLeave() override
    {
        Note("leave");
        if (mOnLeave)
            mOnLeave();
    }
    void MouseMove(int x, int y) override { Note("move " + Pos(x, y)); }
    void MouseButtonDown(int x, int y, int button, int clickCount) override
    {
        Note("down " + Pos(x, y) + " b" + std::to_string(button) + " n" +
             std::to_string(clickCount));
    }
    void MouseButtonUp(int x, int y, int button, int clickCount) override
    {
        Note("up " + Pos(x, y) + " b" + std::to_string(button) + " n" + std::to_string(clickCount));
    }
    void MouseDrag(int x, int y) override { Note("drag " + Pos(x, y)); }
    void MouseWheel(int delta) override { Note("wheel " + std::to_string(delta)); }
    bool AcceptsMouseAt(int x, int y) override
    {
        // Without a script the base class decides, so the hit area is the usual one.
        return mAccepts ? mAccepts(x, y) : Kite::Widget::AcceptsMouseAt(x, y);
    }
    void OnAttachedToManager(Kite::WidgetManager* manager) override
    {
        Note("attached");
        Kite::Widget::OnAttachedToManager(manager);
    }
    void OnDetachedFromManager(Kite::WidgetManager* manager) override
    {
        Note("detached");
        Kite::Widget::OnDetachedFromManager(manager);
    }

    std::string mName;
    EventLog* mLog;
    int mDrawCount = 0;
    std::function<void()> mOnUpdate;
    std::function<void()> mOnLeave;
    std::function<void()> mOnLostFocus;
    std::function<void(Kite::Graphics*)> mOnDraw;
    std::function<bool(int, int)> mAccepts;

private:
    static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Note(const std::string& what)
    {
        if (mLog != nullptr)
            mLog->push_back(mName + " " + what);
    }
};

// A manager of 800 by 600 without an application, and the log its widgets write to.
class ManagerFixture
{
public:
    ManagerFixture()
    {
        // Equal rectangles make the mapping one to one.
        mManager.SetMouseRects(Kite::Rect(0, 0, 800, 600), Kite::Rect(0, 0, 800, 600));
    }

    // A widget owned by the fixture (declared after the manager, so destroyed before it).
    RecordingWidget* Make(const std::string& name, int x, int y, int width, int height,
                          Kite::WidgetContainer* parent = nullptr)
    {
        // The widgets live on the heap, so returned pointers stay valid when the vector grows.
        mWidgets.push_back(std::make_unique<RecordingWidget>(name, &mLog, x, y, width, height));
        RecordingWidget* widget = mWidgets.back().get();
        if (parent == nullptr)
            parent = &mManager;
        // This logs "attached", so tests call Take before the part they compare.
        parent->AddWidget(widget);
        return widget;
    }
    // The log since the last call.
    EventLog Take()
    {
        EventLog taken;
        // Swapping empties the log in place; the widgets keep pointing at the same object.
        taken.swap(mLog);
        return taken;
    }

    Kite::WidgetManager mManager{nullptr};
    // Declared before the widgets so that one told something during teardown still has a log to
    // write to.
    EventLog mLog;
    std::vector<std::unique_ptr<RecordingWidget>> mWidgets;
};

} // namespace WidgetTests
