#pragma once

namespace Kite {

// Receives clicks, closing and highlight changes of a list.
class ListListener
{
public:
    virtual ~ListListener() = default;

    virtual void OnListItemClicked(int id, int index, int clickCount)
    {
        (void)id;
        (void)index;
        (void)clickCount;
    }
    virtual void OnListClosed(int id) { (void)id; }
    virtual void OnListHiliteChanged(int id, int oldIndex, int newIndex)
    {
        (void)id;
        (void)oldIndex;
        (void)newIndex;
    }
};

} // namespace Kite
