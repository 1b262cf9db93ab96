#pragma once

#include <functional>
#include <memory>

namespace Kite {

class DrawingRecord;
class Graphics;
class WidgetContainer;

// Marks a widget dirty only where its drawing changed: at each call it records what the
// drawing draws (operations, no pixels) and compares it with the recording of the call before.
// A widget whose picture moves in small parts (a figure's frames, a sparkle) is drawn again
// only there, and a still one not at all.
class ChangedDrawingMarker
{
public:
    ChangedDrawingMarker();
    ~ChangedDrawingMarker();
    ChangedDrawingMarker(const ChangedDrawingMarker&) = delete;
    ChangedDrawingMarker& operator=(const ChangedDrawingMarker&) = delete;

    // Records `draw` onto a picture of the widget's size and marks the widget where it
    // differs from the last recording, with a pixel of margin: whole at the first call and
    // the first after Forget, not at all when nothing changed.
    void Mark(WidgetContainer& widget, const std::function<void(Graphics*)>& draw);
    // The next Mark marks the whole widget: for a drawing that changed while it was not
    // recorded (the widget was drawn whole for other reasons).
    void Forget();

private:
    std::unique_ptr<DrawingRecord> mRecorded;
};

} // namespace Kite
