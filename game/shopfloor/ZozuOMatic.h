#pragma once

#include "framework/graphics/Point.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <array>
#include <memory>
#include <vector>

namespace Dulcetta3HelperLib {
class TailEffect;
} // namespace Dulcetta3HelperLib

namespace Kite {

class Customer;
class Microwave;
class TV;

// The hovering robot of the last level's special upgrade. It floats over its place with
// blinking lamps; once per level it can be switched on (a click on it, or the game screen's
// upgrade action), and for the next 40 seconds it serves the floor by itself once a second:
// a menu for a waiting customer, else the TV on the channel the waiting customers like best,
// else a cookie of the microwave for the least patient customer. A ray drawn from the robot to
// its target shows each service.
//
// The images are the image manager's; the TV and the microwave are the equipment manager's
// (linked once the shop is built); the rays are the robot's own.
class ZozuOMatic : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    // The most a robot is active, in seconds; it serves once a second of it.
    static constexpr float kActiveTimeLimit = 40.0f;
    // Updates between two services.
    static constexpr int kUpdatesPerService = 100;

    ZozuOMatic();
    ~ZozuOMatic() override;

    // The base position it hovers around is set with the position.
    using ImageObjectSingle::SetPosition;
    using ImageObjectSingle::SetX;
    using ImageObjectSingle::SetY;
    void SetPosition(int x, int y, bool setRect) override;
    void SetX(int x) override;
    void SetY(int y) override;

    // The main image, the lamps and the rays.
    void Draw(Graphics* g) override;
    // Rays, lamp phases and hovering, then a service step while active.
    void Update(const Rect& viewport) override;
    // The hand cursor over an opaque pixel of the robot.
    bool OnMouseMove(int x, int y) override;

    virtual void DrawLamps(Graphics* g);
    virtual void DrawAntennaLamp(Graphics* g);
    // Drawn under the robot; nothing by default.
    virtual void DrawUnder(Graphics* g);
    virtual void SetAntennaLampImage(Image* image) { antennaLampImage = image; }
    virtual void SetSmallLampImage(Image* image) { smallLampImage = image; }
    virtual void SetBigLampImage(Image* image) { bigLampImage = image; }
    virtual void SetRayImage(Image* image) { rayImage = image; }
    // One update of an active robot: its time runs out, or every 100th update of the class's
    // counter one service.
    virtual void Act();
    // The shop's TV and microwave; either none when the shop has none.
    virtual void LinkEquipment();
    // A robot works once per level: only one never used and not active starts.
    virtual void Start();
    // Switches the robot off; its one picture does not animate, so this is the image
    // object's stop too.
    void Stop() override;
    virtual void ShootRay(float x1, float y1, float x2, float y2);
    // A press on an opaque pixel starts the robot; true when it was on the robot.
    virtual bool OnClick(int x, int y);
    virtual void UpdateRays(const Rect& viewport);
    virtual void DrawRays(Graphics* g);
    // Not leaving or paid, not at full hearts, and something of its order still to serve.
    virtual bool IsCookieCandidate(Customer* customer);
    virtual void AddRay(std::shared_ptr<Dulcetta3HelperLib::TailEffect> ray);
    virtual void RemoveFinishedRays();

    // The lamp's alpha at a phase: rising linearly up to `peak`, then falling back to 0.
    static int LampAlpha(float phase, double peak);

    // The counter of updates shared by every robot: it runs only while a robot is active and
    // is never reset by a start.
    static int sUpdateCounter;

    int baseX = 0;
    int baseY = 0;
    bool active = false;
    std::array<float, 8> smallLampPhases{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    std::array<float, 4> bigLampPhases{};
    float antennaLampPhase = 0.0f;
    std::array<Point, 8> smallLampOffsets{Point(4, 56),  Point(8, 59),  Point(20, 63),
                                          Point(25, 63), Point(54, 63), Point(59, 63),
                                          Point(71, 59), Point(75, 56)};
    std::array<Point, 4> bigLampOffsets{Point(19, 30), Point(26, 31), Point(57, 30), Point(63, 29)};
    Point antennaLampOffset{10, 0};
    Image* antennaLampImage = nullptr;
    Image* smallLampImage = nullptr;
    Image* bigLampImage = nullptr;
    Image* rayImage = nullptr;
    float wobbleAmplitude = 5.0f;
    float wobbleSpeed = 60.0f; // degrees a second
    float swayAmplitude = 20.0f;
    float swaySpeed = 60.0f; // degrees a second
    float wobbleAngle = 0.0f;
    float swayAngle = 0.0f;
    TV* tv = nullptr;
    Microwave* microwave = nullptr;
    bool used = false;
    float activeTime = 0.0f;
    float activeTimeLimit = kActiveTimeLimit;
    std::vector<std::shared_ptr<Dulcetta3HelperLib::TailEffect>> rays;

private:
    // The services, the first that applies is performed; each answers whether it applied.
    bool ServeMenu(const std::vector<Customer*>& floor);
    bool ServeTV(const std::vector<Customer*>& floor);
    void ServeCookie(const std::vector<Customer*>& floor);
    void AdvanceLampPhases();
    void Hover();
    void DrawLamp(Graphics* g, Image* image, Point offset, int alpha);
    void ShootRayTo(float x, float y);
    bool IsOverRobot(int x, int y);
};

} // namespace Kite
