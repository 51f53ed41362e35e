#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/time/EngineSystem.hpp"

class GameObject;

// Delivers the pointer to screen controls before the world sees it.
//
// Hit test: canvases from the highest sortingOrder down (ties: the later one first); inside a
// canvas, what is drawn last is hit first (children over their parent, later siblings over
// earlier ones). Only objects active in the hierarchy count, and only those with an enabled
// ray-cast target graphic, Button or Joystick whose rectangle holds the pointer. A press on a
// control sets Input::pressTakenByControl, so world colliders do not get it.
//
// Who hears it: the hit object and its ancestors, up to and including the nearest one with a
// Button or Joystick; if there is none up to the canvas, up to the nearest one with a behaviour
// (MonoBehaviour); if there is none either, the hit object alone. The last object of that
// chain is the handler. Every enabled component of the chain gets OnPointerDown on the press,
// OnPointerUp on the release (wherever it happens) and then OnPointerClick if the release is
// over the same handler. So a label on a button clicks the button, and an image relay inside a
// panel hears presses on its own labels.
class UISystem : public EngineSystem {
public:
    void DeliverPointer() override;
    void OnSceneUnloading(Scene&) override { pressed_.clear(); }

    // The control under a screen pixel in the active scene, or none.
    static GameObject* ControlAt(Vector2 pixel);
    // The objects that hear a hit on `hit`, from it up to its handler.
    static std::vector<GameObject*> ChainFor(GameObject* hit);
    static GameObject* HandlerFor(GameObject* hit);
    enum class ClickResult {
        Clicked,
        NotActive,        // missing or inactive: nothing was sent
        NotAControl,      // nothing on the overlay there takes a press: nothing was sent
        NotInteractable,  // its button is switched off: the messages went, onClick did not
    };
    // Presses and releases `control` at once, through the same messages as a tap on it. Only
    // what a finger could press counts: an object under an overlay canvas whose chain holds a
    // control or a ray-cast graphic. A world object is no control, so a script that clicks one
    // hears so instead of a click that did nothing.
    static ClickResult Click(GameObject* control);

    // The handler of the press being held, or none.
    GameObject* pressed() const;

private:
    using Chain = std::vector<Ref<GameObject>>;
    static Chain MakeChain(GameObject* hit);
    static void SendDown(const Chain& chain);
    static void SendUp(const Chain& chain, bool click);
    void DragHeld(Vector2 pixel) const;

    Chain pressed_;
};
