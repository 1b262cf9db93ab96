// The deferred draw-list changes of a screen: what is asked for while the list may be walked
// waits here until the screen's own update applies it, additions first, then removals, then
// deletions.
#include "game/screenbase/Screen.h"

#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/ImageObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cassert>

namespace Kite {

using Dulcetta3HelperLib::ImageObject;

namespace {

template <typename List> void AppendOnce(List& list, ImageObject* object)
{
    if (std::find(list.begin(), list.end(), object) == list.end())
        list.push_back(object);
}

} // namespace

bool Screen::IsFlyingMoney(const ImageObject* object) const
{
    return std::any_of(mFlyingMoney.begin(), mFlyingMoney.end(),
                       [object](const auto& money) { return money.get() == object; });
}

void Screen::DeleteLater(ImageObject* object)
{
    if (object == nullptr)
        return;
    // A floating text dies with its last shared pointer in the flying-money list; deleting it
    // here as well would free it twice.
    if (IsFlyingMoney(object)) {
        Platform::DebugOutput("Screen: a floating text queued for deletion is refused\n");
        assert(!"a floating text is owned by the flying-money list");
        return;
    }
    AppendOnce(mDeleteLater, object);
}

void Screen::QueueDrawListRemoval(ImageObject* object)
{
    if (object != nullptr)
        AppendOnce(mPendingRemovals, object);
}

void Screen::QueueDrawListAdd(ImageObject* object, uint16_t layer)
{
    if (object == nullptr)
        return;
    const auto queued = std::find_if(mPendingAdds.begin(), mPendingAdds.end(),
                                     [object](const auto& entry) { return entry.first == object; });
    if (queued != mPendingAdds.end())
        queued->second = layer;
    else
        mPendingAdds.emplace_back(object, layer);
}

void Screen::ApplyPendingAdds()
{
    std::vector<std::pair<ImageObject*, uint16_t>> adds;
    adds.swap(mPendingAdds);
    for (const auto& [object, layer] : adds)
        mDrawList.Add(object, layer);
}

void Screen::ApplyPendingRemovals()
{
    std::vector<ImageObject*> removals;
    removals.swap(mPendingRemovals);
    for (ImageObject* object : removals)
        mDrawList.Remove(object);
}

void Screen::DeletePendingObjects()
{
    std::vector<ImageObject*> deletions;
    deletions.swap(mDeleteLater);
    for (ImageObject* object : deletions) {
        // An object the list holds is deleted by the list alone, so that a refused change
        // (a walk running) leaves it in place rather than freed under the list.
        if (mDrawList.Contains(object))
            mDrawList.RemoveAndDelete(object);
        else
            delete object;
    }
}

} // namespace Kite
