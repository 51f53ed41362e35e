/*
 * Builds the tutorial level on top of the ordinary playable scene, then adds the lessons as a list
 * of hint blocks, each created inactive. Build fills the controller's block list before it calls
 * AddCircuitTour, which takes the last entry, unchecked for an empty list, and makes that hint
 * give way to the tour. The tour's steps come from the same Block helper as the lessons but hang
 * under their own object, outside the lessons' holder. StartingFunds, TutorialWiring and the
 * tour's components share one separate helper object.
 */
#include "content/scenes/TutorialScene.hpp"

#include <string>

#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/data/ContentData.hpp"
#include "content/flow/CircuitTour.hpp"
#include "content/flow/HintAfterStart.hpp"
#include "content/flow/LastTowerHold.hpp"
#include "content/flow/StartingFunds.hpp"
#include "content/flow/TutorialWiring.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/UiKit.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace {
// What one hint shows. The text is always used, but arrowX counts only with pointAtShop and marker
// only with worldMarker.
struct BlockSpec {
    std::string hint;
    bool pointAtShop = false;  // an arrow over a shop button
    float arrowX = -355;       // the battery's; the lamp's is 0
    bool worldMarker = false;
    Vector3 marker;  // world point the marker floats over
};

// Builds one hint block and returns it inactive, so whoever shows the hint has to activate it. The
// screen part goes under a Hint child and the world marker under the block itself. HintAfterStart
// is given both, since switching one off would leave the other as it was.
GameObject* Block(Transform* parent, const std::string& name, const BlockSpec& spec) {
    GameObject* block = WorldKit::Object({.name = name, .parent = parent, .active = false});
    GameObject* hint = WorldKit::Object({.name = "Hint", .parent = block->transform()});
    hint->layer = 5;
    hint->AddComponent<Canvas>()->sortingOrder = 3;
    auto* waits = block->AddComponent<HintAfterStart>();
    waits->hint = hint;
    GameObject* panel = UiKit::Panel({.name = "Panel",
                                      .parent = hint->transform(),
                                      .anchor = {0.5f, 1},
                                      .position = {0, -320},
                                      .size = {1000, 140}},
                                     Color(0.05f, 0.08f, 0.2f, 0.85f))
                            ->gameObject();
    // A hint never catches presses: the player acts on what lies under it.
    panel->GetComponent<Graphic>()->raycastTarget = false;
    UiKit::Label({.name = "Text", .parent = panel->transform(), .stretch = true}, {.text = spec.hint, .fontSize = 46});
    // Anchored to the middle of the bottom edge, so arrowX is a sideways shift from the screen's
    // centre: 0 stays on it and -355 goes left.
    if (spec.pointAtShop)
        UiKit::Label({.name = "Arrow",
                      .parent = hint->transform(),
                      .anchor = {0.5f, 0},
                      .position = {spec.arrowX, 300},
                      .size = {160, 140}},
                     {.text = "▼", .fontSize = 120, .color = Color(1, 0.9f, 0.3f, 1)});
    if (spec.worldMarker) {
        GameObject* marker = WorldKit::Object(
            {.name = "Marker", .parent = block->transform(), .position = spec.marker});
        waits->marker = marker;
        // The stem is one unit tall at y 3.4, so it runs from 2.9 to 3.9 and ends below the ball's
        // centre at 4.2. The marker therefore hovers over its point and leaves room for what
        // stands there.
        WorldKit::Mesh(marker, {.shape = PrimitiveType::Sphere,
                                .color = Color(1, 0.9f, 0.3f, 1),
                                .position = {0, 4.2f, 0},
                                .scale = {0.6f, 0.6f, 0.6f},
                                .name = "Ball"});
        WorldKit::Mesh(marker, {.shape = PrimitiveType::Box,
                                .color = Color(1, 0.9f, 0.3f, 1),
                                .position = {0, 3.4f, 0},
                                .scale = {0.2f, 1.0f, 0.2f},
                                .name = "Stem"});
    }
    return block;
}
// After the merge lesson: the circuit beside the board, one hint at a time. The tutorial's last
// hint ("Destroy the tower!") waits while the tour is up, and comes back after it.
void AddCircuitTour(TutorialScene::Result& r, Transform* parent, GameObject* lessons) {
    // The first socket of each kind is read without a check, so the circuit must have at least one
    // battery socket and one lamp socket.
    const CircuitBuilder::Result& circuit = r.level.circuit;
    const Vector3 battery = circuit.batterySockets[0]->transform()->position();
    const Vector3 lamp = circuit.lampSockets[0]->transform()->position();
    // The first step points between the two kinds of socket: at the battery's x and the mean z.
    // With a battery at z 2 and a lamp at z 6 the marker goes to z 4.
    const BlockSpec steps[CircuitTour::kSteps] = {
        {.hint = "The circuit: its sockets take batteries and lamps",
         .worldMarker = true,
         .marker = {battery.x, 0, (battery.z + lamp.z) * 0.5f}},
        {.hint = "A battery in the green socket powers the lamps", .worldMarker = true, .marker = battery},
        {.hint = "Lit lamps earn money: buy a LAMP for a socket",
         .pointAtShop = true,
         .arrowX = 0,
         .worldMarker = true,
         .marker = lamp},
    };
    GameObject* tourObject = WorldKit::Object({.name = "CircuitTour", .parent = parent, .active = false});
    auto* tour = lessons->AddComponent<CircuitTour>();
    tour->tour = tourObject;
    for (int i = 0; i < CircuitTour::kSteps; ++i)
        tour->steps.emplace_back(Block(tourObject->transform(), "Step_" + std::to_string(i), steps[i]));
    for (Kiv_Slot* socket : circuit.batterySockets) tour->batterySockets.emplace_back(socket);
    for (Kiv_Slot* socket : circuit.lampSockets) tour->lampSockets.emplace_back(socket);
    lessons->AddComponent<LastTowerHold>()->tour = tour;
    GameObject* last = r.tutorial->tutBlocks.back().get();
    if (auto* waits = last ? last->GetComponent<HintAfterStart>() : nullptr) waits->giveWayTo = tourObject;
}
}  // namespace

TutorialScene::Result TutorialScene::Build() {
    Result r;
    r.level = PlayableScene::Build(
        {.battle = ContentData::Current().tutorialBattle,
         .circuit = {.zonesForSale = 0},
         .hud = {.title = "VOLTLANE", .hint = "Welcome! Let's learn the lanes", .upgrades = false}});

    // Shared by blocks 1 and 4, because the second battery is to be dropped where the first one
    // was docked.
    const Vector3 firstSocket{SceneLayout::kStrip1X, 0, SceneLayout::kLaneZ};
    const BlockSpec blocks[kBlocks] = {
        {.hint = "Tap BATTERY to buy a battery", .pointAtShop = true},
        {.hint = "Drag the battery into a lane socket", .worldMarker = true, .marker = firstSocket},
        {.hint = "Your cannon fires soldiers. Watch them fight!"},
        {.hint = "Buy another battery", .pointAtShop = true},
        {.hint = "Drop it on the docked battery to merge", .worldMarker = true, .marker = firstSocket},
        {.hint = "Merged soldiers hit harder. Destroy the tower!",
         .worldMarker = true,
         .marker = {1.5f, 0, SceneLayout::kTowerZ}},
    };
    GameObject* tutorialObject = WorldKit::Object({.name = "Tutorial"});
    r.tutorial = tutorialObject->AddComponent<Kiv_TutorialController>();
    // The blocks wait under one holder, hidden until PLAY, so no hint covers the title.
    GameObject* hints = WorldKit::Object({.name = "Hints", .parent = tutorialObject->transform(), .active = false});
    // The push order is the lesson order, so the index in this list is the block number.
    for (int i = 0; i < kBlocks; ++i)
        r.tutorial->tutBlocks.push_back(Block(hints->transform(), "Block_" + std::to_string(i), blocks[i]));
    // Both lists get one entry per block, so an index means the same block in all three.
    r.tutorial->tutBlockStarted.resize(kBlocks);
    r.tutorial->tutBlockEnded.resize(kBlocks);

    GameObject* lessons = WorldKit::Object({.name = "TutorialHelpers"});
    lessons->AddComponent<StartingFunds>()->amount = ContentData::Current().tutorialStartingMoney;
    lessons->AddComponent<TutorialWiring>()->hints = hints;
    AddCircuitTour(r, tutorialObject->transform(), lessons);
    PlayableScene::AddHelpers(r.level);
    return r;
}
