#pragma once
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/time/Routine.hpp"

class GameObject;
class Transform;
class UIController;

// The floating texts and cash popups of the screen overlay. Every copy goes under the
// controller's expression holder, whose child count also caps how many may exist at once.
// UIController's popup operations hand their work to these.
class PopupSpawner {
public:
    // A praise word, only while the holder is empty.
    static void SpawnExpressionPositive(UIController& ui);
    // A blame word in red, whatever the holder holds.
    static void SpawnExpressionNegative(UIController& ui);
    // A fixed-place praise, or the next word of the run of perfect words; returns the run's new
    // length (0 after a plain praise).
    static int SpawnStaticExpression(UIController& ui, bool isPerfect, int perfectCounter);

    // A "$" text that flies from `startPos` to `endPos` in 1/`rate` seconds of game time, growing
    // and then shrinking; it shows nothing when the holder already has more than `limit`
    // children.
    static Routine FlyCash(Ref<GameObject> original, Ref<Transform> holder, int amount, Vector3 startPos,
                           Vector3 endPos, float rate, int limit, bool red);
};
