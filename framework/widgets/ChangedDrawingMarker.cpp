#include "framework/widgets/ChangedDrawingMarker.h"

#include "framework/graphics/DrawingRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetContainer.h"

namespace Kite {

ChangedDrawingMarker::ChangedDrawingMarker() = default;

ChangedDrawingMarker::~ChangedDrawingMarker() = default;

void ChangedDrawingMarker::Mark(WidgetContainer& widget, const std::function<void(Graphics*)>& draw)
{
    auto recording = std::make_unique<DrawingRecord>(widget.mWidth, widget.mHeight);
    Graphics g(recording.get());
    draw(&g);
    if (mRecorded == nullptr) {
        widget.MarkDirty();
    } else {
        // A pixel of margin all round: a surface draws its own text a pixel lower than the
        // drawing context places it.
        const Rect changed = recording->ChangedSince(*mRecorded);
        if (!changed.IsEmpty())
            widget.MarkDirtyArea(
                Rect(changed.mX - 1, changed.mY - 1, changed.mWidth + 2, changed.mHeight + 2));
    }
    mRecorded = std::move(recording);
}

void ChangedDrawingMarker::Forget()
{
    mRecorded.reset();
}

} // namespace Kite
