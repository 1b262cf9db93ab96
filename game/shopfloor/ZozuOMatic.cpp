/*
 * Runs a hovering helper that, once started, serves the shop floor at intervals and marks each
 * service with a ray. Update moves the rays, lamps and body first and calls Act while the robot is
 * active; Act counts the time and, when the shared counter is full, tries a menu, then the TV,
 * then a cookie. LinkEquipment has to run once the machines exist, because without them only menus
 * can be served. Hover derives the drawn position from baseX and baseY, which the position setters
 * maintain.
 */
#include "game/shopfloor/ZozuOMatic.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HandCursor.h"
#include "game/customers/Treat.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Microwave.h"
#include "game/shopfloor/TV.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kite {

namespace {

// The robot's own value of pi: its hovering path is computed with it.
constexpr double kPi = 3.1415;
constexpr int kFullHearts = 5;
constexpr int kChannels = 4;
// The rays' head speed (pixels a second), fade time (seconds) and strongest alpha.
constexpr float kRaySpeed = 4000.0f;
constexpr float kRayFadeTime = 0.2f;
constexpr uint8_t kRayAlpha = 70;
// The share of a small or big lamp's period spent lighting up, and of the antenna lamp's.
constexpr double kLampPeak = 0.3;
constexpr double kAntennaLampPeak = 0.2;

// Takes whole units off a phase until it is below `unit`.
float Wrap(float value, float unit)
{
    // A loop, so that a step larger than `unit` also ends in range; 1.003 with unit 1 becomes
    // about 0.003.
    while (value >= unit)
        value -= unit;
    return value;
}

// Rounds toward zero: 4.9 gives 4 and -4.9 gives -4.
int Truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

int ZozuOMatic::sUpdateCounter = 0;

ZozuOMatic::ZozuOMatic()
{
    // Each big lamp gets its own random start in hundredths, so the four do not blink as one.
    for (float& phase : bigLampPhases)
        phase = static_cast<float>(Rand() % 100) / 100.0f;
}

ZozuOMatic::~ZozuOMatic() = default;

void ZozuOMatic::SetPosition(int x, int y, bool setRect)
{
    // Hover rewrites mX and mY from the base on each update, so a position given to the base class
    // alone would be lost at the next one.
    baseX = x;
    baseY = y;
    ImageObjectSingle::SetPosition(x, y, setRect);
}

void ZozuOMatic::SetX(int x)
{
    baseX = x;
    ImageObjectSingle::SetX(x);
}

void ZozuOMatic::SetY(int y)
{
    baseY = y;
    ImageObjectSingle::SetY(y);
}

void ZozuOMatic::LinkEquipment()
{
    EquipmentManager* equipment = EquipmentManager::Instance();
    // The cast leaves null when the shop has no such machine, and the services test for that. The
    // pointers are not refreshed, so link again if the machines are replaced.
    tv = dynamic_cast<TV*>(equipment->GetEquipmentByType(kEquipmentTV));
    microwave = dynamic_cast<Microwave*>(equipment->GetEquipmentByType(kEquipmentMicrowave));
}

void ZozuOMatic::Start()
{
    // Stop leaves `used` set, so a robot whose time has run out cannot be started again.
    if (used || active)
        return;
    used = true;
    active = true;
}

void ZozuOMatic::Stop()
{
    active = false;
}

bool ZozuOMatic::IsOverRobot(int x, int y)
{
    return HitTestPixel(x, y, 0, mCurrentAnimation);
}

bool ZozuOMatic::OnMouseMove(int x, int y)
{
    if (!IsOverRobot(x, y))
        return false;
    ShowHandCursor();
    return true;
}

bool ZozuOMatic::OnClick(int x, int y)
{
    if (!IsOverRobot(x, y))
        return false;
    // The click counts as handled even when Start does nothing because the robot was already used.
    Start();
    return true;
}

// --- Update ---

void ZozuOMatic::Update(const Rect& viewport)
{
    ImageObjectSingle::Update(viewport);
    // Rays move before Act can add one, so a new ray is first advanced in the next update. Hover
    // also runs before Act, so that a ray starts from the robot's newest position.
    UpdateRays(viewport);
    AdvanceLampPhases();
    Hover();
    if (active)
        Act();
}

void ZozuOMatic::AdvanceLampPhases()
{
    // A small lamp's cycle takes about 100 updates, a big one's about 143 and the antenna lamp's
    // about 200.
    for (float& phase : smallLampPhases)
        phase = Wrap(phase + 0.01f, 1.0f);
    for (float& phase : bigLampPhases)
        phase = Wrap(phase + 0.007f, 1.0f);
    antennaLampPhase = Wrap(antennaLampPhase + 0.005f, 1.0f);
}

void ZozuOMatic::Hover()
{
    // Speeds are in degrees a second and an update counts as a hundredth of one: 60 turns the
    // angle by 0.6, a full circle in about 600 updates.
    wobbleAngle = Wrap(wobbleAngle + wobbleSpeed / 100.0f, 360.0f);
    swayAngle = Wrap(swayAngle + swaySpeed / 100.0f, 360.0f);
    const double wobble = wobbleAngle * kPi / 180.0;
    const double sway = swayAngle * kPi / 180.0;
    // Each term is truncated on its own.
    mX = static_cast<float>(Truncated(swayAmplitude * std::cos(sway)) +
                            Truncated(wobbleAmplitude * std::cos(wobble)) + baseX);
    // Only the wobble moves the robot vertically. With the default amplitudes and both angles at
    // 45 degrees, x is the base + 14 + 3 and y is the base + 3.
    mY = static_cast<float>(Truncated(wobbleAmplitude * std::sin(wobble)) + baseY);
}

// --- Serving ---

void ZozuOMatic::Act()
{
    if (activeTime >= activeTimeLimit) {
        Stop();
        return;
    }
    activeTime += 0.01f;
    // The counter keeps its value between runs: if 60 was left over, the first service comes after
    // 40 updates instead of 100.
    if (++sUpdateCounter < kUpdatesPerService)
        return;
    sUpdateCounter = 0;
    const std::deque<Customer*>& floorList = CustomerManager::Instance()->mFloor;
    // A snapshot, so the loops below stay valid if a service changes the floor list.
    const std::vector<Customer*> floor(floorList.begin(), floorList.end());
    // At most one service is done per turn. When none applies the turn is still spent, and the
    // next try comes a full count later.
    if (ServeMenu(floor) || ServeTV(floor))
        return;
    ServeCookie(floor);
}

bool ZozuOMatic::ServeMenu(const std::vector<Customer*>& floor)
{
    for (Customer* customer : floor) {
        // The first customer in floor order who qualifies gets the menu; the others wait for later
        // turns.
        if (customer->IsHeldRaw() || !customer->IsMenuPending())
            continue;
        customer->ForceMenu();
        ShootRayTo(customer->mX, customer->mY);
        return true;
    }
    return false;
}

bool ZozuOMatic::ServeTV(const std::vector<Customer*>& floor)
{
    if (tv == nullptr || floor.empty() || tv->IsWorking())
        return false;
    // What each channel is worth: the hearts its watchers miss.
    int scores[kChannels] = {};
    for (Customer* customer : floor) {
        const int preference = customer->GetTemplate().tvPreference;
        // The range test also protects the array index: preference 3 counts in scores[2], and
        // anything outside 1 to 4 has no vote.
        if (customer->IsHeldRaw() || preference < 1 || preference > kChannels)
            continue;
        scores[preference - 1] += kFullHearts - customer->GetHearts();
    }
    // The first of the best scores: the lowest channel wins a tie.
    const int channel = static_cast<int>(std::max_element(scores, scores + kChannels) - scores);
    // The channel is passed counted from 0. Two customers with 2 and 4 hearts who prefer 1 score 3
    // + 1 = 4; one with 1 heart who prefers 3 also scores 4, so index 0 is chosen. With no votes
    // it is 0 as well.
    tv->RequestWork(channel);
    ShootRayTo(tv->mX, tv->mY);
    return true;
}

void ZozuOMatic::ServeCookie(const std::vector<Customer*>& floor)
{
    if (microwave == nullptr || microwave->IsWorking())
        return;
    // Looks for the fewest hearts; the strict comparison keeps the earlier customer on a tie.
    Customer* candidate = nullptr;
    for (Customer* customer : floor)
        if (IsCookieCandidate(customer) &&
            (candidate == nullptr || customer->GetHearts() < candidate->GetHearts()))
            candidate = customer;
    if (candidate == nullptr)
        return;
    if (Treat* cookie = microwave->GetPlaceContent(0)) {
        // The treat must be offered before it is taken out, because it is destroyed at the end of
        // this block.
        candidate->TakeTreat(cookie);
        // Taken out of the microwave, which bakes again once it is empty; the cookie is gone
        // whatever the customer answered.
        std::unique_ptr<Treat> taken(microwave->GetTreat(0));
        ShootRayTo(candidate->mX, candidate->mY);
        return;
    }
    // Nothing is baked yet, so this turn just starts the microwave; a later one hands out the
    // cookie, to whoever is the best candidate then.
    microwave->StartWork(0);
    ShootRayTo(microwave->mX, microwave->mY);
}

bool ZozuOMatic::IsCookieCandidate(Customer* customer)
{
    switch (customer->GetState()) {
    case MENU:
    case EATING:
    case AWAY1:
    case AWAY2:
    case GONE:
        return false;
    default:
        break;
    }
    return customer->GetHearts() < kFullHearts && !customer->IsOrderComplete();
}

// --- Rays ---

void ZozuOMatic::ShootRayTo(float x, float y)
{
    // Starts at the hovering position, not at the base.
    ShootRay(mX, mY, x, y);
}

void ZozuOMatic::ShootRay(float x1, float y1, float x2, float y2)
{
    AddRay(std::make_shared<Dulcetta3HelperLib::TailEffect>(
        Point(static_cast<int>(x1), static_cast<int>(y1)),
        Point(static_cast<int>(x2), static_cast<int>(y2)), rayImage, kRaySpeed, kRayFadeTime,
        kRayAlpha, 255, 255, 255, this));
}

void ZozuOMatic::AddRay(std::shared_ptr<Dulcetta3HelperLib::TailEffect> ray)
{
    rays.push_back(std::move(ray));
}

void ZozuOMatic::UpdateRays(const Rect& viewport)
{
    bool anyFinished = false;
    for (const auto& ray : rays) {
        if (!ray->IsFinished())
            ray->Update(viewport);
        // Asked again after the update, so a ray that ends now is removed in this same pass.
        // Removal waits until the loop is over, because erasing inside it would invalidate the
        // iteration.
        anyFinished = anyFinished || ray->IsFinished();
    }
    if (anyFinished)
        RemoveFinishedRays();
}

void ZozuOMatic::RemoveFinishedRays()
{
    std::erase_if(rays, [](const auto& ray) { return ray->IsFinished(); });
}

void ZozuOMatic::DrawRays(Graphics* g)
{
    for (const auto& ray : rays)
        ray->Draw(g);
}

// --- Drawing ---

void ZozuOMatic::Draw(Graphics* g)
{
    // Later calls paint over earlier ones, so the lamps lie on the body and the rays on top of
    // everything.
    DrawUnder(g);
    ImageObjectSingle::Draw(g);
    DrawLamps(g);
    DrawAntennaLamp(g);
    DrawRays(g);
}

void ZozuOMatic::DrawUnder(Graphics*) {}

// With a peak of 0.3, phase 0.15 gives 0.15 * 255 / 0.3 = 127 on the way up, and 0.65 gives 0.35 *
// 255 / 0.7 = 127 on the way down. The peak must lie strictly between 0 and 1, or one of the
// divisions is by zero.
int ZozuOMatic::LampAlpha(float phase, double peak)
{
    // The phase is compared in its own precision and the alpha worked out in double, so that
    // a phase of exactly the peak gives 255 and the others their decimal value's alpha.
    if (phase <= static_cast<float>(peak))
        return static_cast<int>(phase * 255.0 / peak);
    return static_cast<int>((1.0 - phase) * 255.0 / (1.0 - peak));
}

void ZozuOMatic::DrawLamp(Graphics* g, Image* image, Point offset, int alpha)
{
    g->SetColor(Color(255, 255, 255, alpha));
    // Offsets count from the hovering position, so the lamps travel with the robot.
    g->DrawImage(image, static_cast<int>(mX) + offset.mX, static_cast<int>(mY) + offset.mY);
}

void ZozuOMatic::DrawLamps(Graphics* g)
{
    // Colorizing makes the alpha set in DrawLamp take effect. Afterwards it is switched off rather
    // than restored, and the colour stays that of the last lamp.
    g->SetColorizeImages(true);
    if (smallLampImage != nullptr)
        for (size_t n = 0; n < smallLampPhases.size(); ++n)
            DrawLamp(g, smallLampImage, smallLampOffsets[n],
                     LampAlpha(smallLampPhases[n], kLampPeak));
    if (bigLampImage != nullptr)
        for (size_t n = 0; n < bigLampPhases.size(); ++n)
            DrawLamp(g, bigLampImage, bigLampOffsets[n], LampAlpha(bigLampPhases[n], kLampPeak));
    g->SetColorizeImages(false);
}

void ZozuOMatic::DrawAntennaLamp(Graphics* g)
{
    if (antennaLampImage == nullptr)
        return;
    g->SetColorizeImages(true);
    DrawLamp(g, antennaLampImage, antennaLampOffset, LampAlpha(antennaLampPhase, kAntennaLampPeak));
    g->SetColorizeImages(false);
}

} // namespace Kite
