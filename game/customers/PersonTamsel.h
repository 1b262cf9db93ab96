#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/customers/CarryOffset.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ParticleTrailOwner.h"
#include "game/toolkit/PathNetwork.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

class Graphics;
class MemoryImage;
class ParticalEffect;
class PyroEffects;
class Treat;
class Zozu;

// The heroine on the shop floor: a cell-image object that walks the shop's walk-path network,
// carries one treat at a time on a plate, pauses with idle animations and wears shoes drawn over
// her feet, which set her speed and a particle effect. In the equipment shop she stands still
// for display (showcase).
//
// Her twenty animations, and her shoes', share one numbering: 0 to 7 walking in the eight
// directions (0 east, counting anticlockwise), 8 and 9 the two idles, and the same plus 10 while
// she carries a treat. Poses 0 to 9 (the direction while walking, 8 while standing) index the
// tables of where the treat and the plate sit.
class PersonTamsel : public Dulcetta3HelperLib::ImageObjectCell, public ParticleTrailOwner
{
public:
    static constexpr int kAnimationCount = 20;
    static constexpr int kCarryingOffset = 10;
    static constexpr int kIdlePose = 8;
    static constexpr int kSecondIdlePose = 9;
    static constexpr int kPoseCount = 10;
    // The snap radius of her own walk graph, squared: 250 pixels.
    static constexpr int kSnapRadiusSquared = 62500;

    PersonTamsel();
    ~PersonTamsel() override;

    // --- Her files ---
    // The outfit's body animations from folder + "/tamsel_config.xml" and its sort offset.
    bool LoadConfig(std::string folder);
    bool ApplyConfig(const tinyxml2::XMLDocument& document);
    // The outfit's treat and plate offsets, plate picture, idle wait and start node; her
    // animation state starts again.
    bool LoadPlateConfig(std::string folder);
    bool ApplyPlateConfig(const tinyxml2::XMLDocument& document);
    // The shoes of an animation description file; false for an empty path without touching
    // the shoes.
    bool LoadShoesAnimation(std::string path);
    bool ApplyShoesAnimation(const tinyxml2::XMLDocument& document);

    // --- Set-up ---
    // Deletes the held treat, the shoes and the plate and puts her back to plain speed, the
    // default frame rate, start node 0, out of showcase, without a walk graph.
    void DropAllTreats();
    // Builds her walk graph and stands her on the default node.
    void PlaceAtDefaultPoint(std::vector<Point> positions, std::vector<std::vector<int>> adjacency);
    // Kinds 1 to 5 set the speed level and the shoe effect that goes with it; every kind
    // releases the trail.
    void ShowEffect(uint8_t kind);
    // The shoes blink on a screen of shoe level 2.
    void ApplyScreenMode();
    // Her special idle state: the shoes blink from their first phase.
    void SwitchShoeBlinkOn();
    void StartIdleWait();
    void StartIdleAnimation();
    // Places her for the animation of that index and applies its frame rate; nothing for an
    // index without an offset. The cell shown at the call gives her size.
    void ApplyAnimationOffset(int index);
    // Re-arms her own sparkle emitter (the red shoes). Nothing draws it.
    virtual void RestartSparkles();

    // --- Carrying ---
    // Takes the object into her hands, owning it from then on, when it is a treat, she holds
    // nothing and she is not in showcase; false (the caller keeps the object) otherwise.
    bool PickUpTreat(Dulcetta3HelperLib::ImageObject* object);
    // Hands the held treat over; null when empty-handed.
    std::unique_ptr<Treat> TakeHeldTreat();
    void DeleteHeldTreat();
    // The held treat when it is a cake; null otherwise.
    Zozu* GetHeldZozu();

    // --- Walking ---
    // -1 while walking; else the node nearest her centre within the snap radius, or -1.
    int GetCurrentNode();
    // The listed node nearest to `from` along the walk graph, the first on ties; `from` for an
    // empty list.
    int FindNearestNodeOf(int from, const std::vector<int>& nodes);
    bool WalkToPoint(int x, int y);
    // Walks the shortest path to the node; false, changing nothing, while walking, in
    // showcase, away from every node, or for her own node or one that does not exist.
    bool WalkToNode(int node);
    // The node's position; (0, 0) for an index outside the network.
    static Point GetNodePosition(const Dulcetta3HelperLib::PathNetwork& network, int index);

    void Update(const Rect& viewport) override;
    void Draw(Graphics* graphics) override;

    // Her sparkle trail is never switched on; it would follow her own cell.
    bool IsTrailOn() override { return false; }
    Dulcetta3HelperLib::ImageObjectCell* GetTrailSource() override { return this; }

    // --- Set by the scene, the game screen and the shop ---
    void SetLightningFeet(bool on) { lightningFeet = on; }
    void SetLightningBonus(int percent) { lightningBonus = percent; }
    void SetShowcase(bool on) { showcase = on; }
    void SetDefaultPoint(uint8_t node) { defaultPoint = node; }
    void SetViewport(const Rect& area) { viewport = area; }
    void SetSpeedLevel(uint8_t level) { speedLevel = level; }

    // The offset of that index in a list, (0, 0, in front) when the list has none: data with
    // records left out gives shorter lists than her twenty animations.
    static CarryOffset OffsetAt(const std::vector<CarryOffset>& list, int index);

    std::vector<CarryOffset> treatOffsets; // by pose
    std::vector<CarryOffset> shoeOffsets;  // by shoe animation
    std::vector<CarryOffset> plateOffsets; // by pose
    std::vector<CarryOffset> animOffsets;  // by body animation, from her anchor
    std::vector<uint8_t> animFrameRates;   // by body animation, frames a second
    std::unique_ptr<Treat> heldTreat;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> shoes;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectSingle> plate;
    uint8_t speedLevel = 1;
    uint8_t defaultFrameRate = 12;
    Dulcetta3HelperLib::PathNetwork pathNetwork;
    uint8_t defaultPoint = 0;
    uint8_t idleWaitMin = 0;   // seconds
    uint8_t idleWaitRange = 0; // seconds
    Dulcetta3HelperLib::TimerCounter idleTimer;
    bool idlePending = false;
    int currentNode = 0;
    std::shared_ptr<PyroEffects> shoeEffect;
    std::shared_ptr<PyroEffects> trailEffect;
    bool shoeBlink = false;
    int blinkPhase = 0;
    Dulcetta3HelperLib::TimerCounter blinkTimer;
    bool showcase = false;
    bool lightningFeet = false;
    int lightningBonus = 0; // percent
    Rect viewport{0, 0, 800, 600};
    std::unique_ptr<ParticalEffect> sparkles;

private:
    // The carrying offset of her animation indices now.
    int CarryingOffset() const { return heldTreat ? kCarryingOffset : 0; }
    // The pose that indexes the carry tables: her direction while walking, else standing.
    int Pose() const;
    // Stops, shows the animation (when it exists), loops over all its frames, plays it and
    // places her for it.
    void PlayLooping(int index);
    // Puts an object she carries at her centre, lifted by its height, moved by the offset.
    void PlaceCarried(Dulcetta3HelperLib::ImageObject& object, int x, int y);
    // The treat and the plate as she stands holding them.
    void PlaceCarriedThings();
    void UpdateCarried(const Rect& area);
    void UpdateShoes(const Rect& area);
    // Puts the shoes under her centre, moved by (x, y).
    void PlaceShoes(int x, int y);
    // The step of one leg of a walk and the frame rate of it, for the speed level now.
    int WalkStep() const;
    int WalkFrameRate(int base) const;
    void ReplaceTrail(int direction);
    // Loads an image of her files and keeps a share of it in `held`.
    static MemoryImage* LoadHeldImage(const std::string& path, const std::string& id,
                                      std::vector<std::shared_ptr<MemoryImage>>& held);

    // Shares of the images her cells, her shoes and her plate show.
    std::vector<std::shared_ptr<MemoryImage>> mBodyImages;
    std::vector<std::shared_ptr<MemoryImage>> mShoeImages;
    std::vector<std::shared_ptr<MemoryImage>> mPlateImages;
};

} // namespace Kite
