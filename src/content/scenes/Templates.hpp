#pragma once
#include <memory>
#include "platform/math/Vector3.hpp"

#include "platform/core/Ref.hpp"

class GameObject;
class Material;

// The game's template objects (prefabs), built in code from primitives once per engine and kept
// in the engine's template store. Every scene copies from the same set.
class Templates {
public:
    struct Set {
        Ref<GameObject> battery;  // also the soldier unit
        Ref<GameObject> lamp;
        Ref<GameObject> transformer;
        Ref<GameObject> enemy;
        Ref<GameObject> shot;
        Ref<GameObject> floatingText;      // praise and blame words
        Ref<GameObject> staticExpression;  // fixed-place praise
        Ref<GameObject> cashPopup;
        std::shared_ptr<Material> enemyColor;  // shared by every enemy; the towers recolour it
    };

    // The current engine's set, built on first use.
    static const Set& Get();

    // From the top of the screen, in overlay pixels: the middle of the band the floating words
    // take, clear of the HUD and of the hint banner below it.
    static constexpr float kFloatingBandY = -480;

    static constexpr float kPartBoxHeight = 2.6f;  // a docked part's top stands over a socket's volume
    static constexpr Vector3 kPartBoxSize{1.3f, kPartBoxHeight, 1.3f};  // the parts' trigger box
};
