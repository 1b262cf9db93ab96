/*
 * Keeps a front picture in step with a cake storage: moves, draws and updates go to the base first
 * and then to the front. RecordZozu lists a cake that already stands in a place, after setting its
 * stored scale.
 */
#include "game/shopfloor/Fridge.h"

#include "game/customers/Zozu.h"

namespace Kite {

namespace {

constexpr float kStoredScale = 0.85f;

} // namespace

Fridge::Fridge(int upgradeStep, int bindPoint)
    : CakeStorage(kEquipmentFridge, upgradeStep, bindPoint)
{
}

Fridge::~Fridge()
{
    storedCakes.Clear();
    front.Clear();
}

void Fridge::SetX(int x)
{
    CakeStorage::SetX(x);
    front.SetX(x + frontOffsetX);
}

void Fridge::SetY(int y)
{
    CakeStorage::SetY(y);
    front.SetY(y + frontOffsetY);
}

void Fridge::Draw(Graphics* g)
{
    CakeStorage::Draw(g);
    front.Draw(g);
}

void Fridge::Update(const Rect& viewport)
{
    CakeStorage::Update(viewport);
    front.Update(viewport);
}

void Fridge::AddImages(const std::vector<Image*>& images)
{
    if (images.empty())
        return;
    AddImage(images.front());
    // With one picture, or with three or more, the front gets none here.
    if (images.size() == 2)
        front.AddImage(images[1]);
}

void Fridge::SetDrawOffset(int dx, int dy)
{
    CakeStorage::SetDrawOffset(dx, dy);
    SetFrontOffset(dx, dy);
}

void Fridge::AddFrontImage(Image* image)
{
    front.AddImage(image);
}

void Fridge::SetFrontOffset(int dx, int dy)
{
    // This stores the offset only: the front moves to it at the next SetX or SetY.
    frontOffsetX = dx;
    frontOffsetY = dy;
}

bool Fridge::RecordZozu(Zozu* cake, int place)
{
    if (!cake) {
        storedCakes.ForgetFirstOfPlace(place);
        return false;
    }
    PrepareCake(*cake);
    storedCakes.RecordOnce(*cake, place);
    return true;
}

void Fridge::PrepareCake(Zozu& cake)
{
    cake.SetScale(kStoredScale);
}

} // namespace Kite
