#pragma once

#include <memory>

namespace Kite {

class Equipment;
class Graphics;
class Treat;

// One spot of a machine where one item stands (an oven's tray, a shelf of the display case).
// Its rectangle is relative to the machine; the item it holds is its own, stands centred on
// the rectangle's bottom edge and follows the machine.
class TreatPlace
{
public:
    TreatPlace(Equipment* owner, int x, int y, int width, int height, float scale);
    TreatPlace(const TreatPlace&) = delete;
    TreatPlace& operator=(const TreatPlace&) = delete;
    virtual ~TreatPlace();

    virtual void SetRect(int x, int y, int width, int height);
    // The hand cursor while the point is over the place or over its item's opaque pixels.
    virtual void OnMouseMove(int x, int y);
    // Whether the screen point lies in the rectangle, edges included.
    virtual bool Contains(int x, int y);
    // The rectangle's top-left corner on the screen.
    virtual void GetPosition(int& x, int& y);
    virtual void GetSize(int& width, int& height);
    // The heroine puts an item down: false when the place is disabled, the machine does not
    // take the item, or the place holds an item the new one cannot be stacked onto; the
    // caller then keeps the item. On success the place owns it (a stacked cake is destroyed,
    // its layers now the held cake's).
    virtual bool Put(Treat* newItem);
    // The heroine takes the item away: null while a machine other than an oven works.
    virtual Treat* Take();
    virtual Treat* GetTreat();
    virtual void DeleteTreat();
    // Places an item without checks, update or sound, destroying the one held (null empties
    // the place).
    virtual void SetTreat(Treat* newItem);
    virtual void SetEnabled(bool enable);
    virtual bool IsEnabled();
    // Put for the machines themselves: no enabled check, no scale reset, no sound.
    virtual bool PutSilently(Treat* newItem);
    virtual void DrawTreat(Graphics* g);
    // Stands the item on the bottom edge, centred, on the screen.
    void Position(Treat& treat);

    int x;
    int y;
    int width;
    int height;
    float scale;
    std::unique_ptr<Treat> item;
    Equipment* owner;
    bool enabled = true;

private:
    bool Place(Treat* newItem, bool audible);
};

} // namespace Kite
