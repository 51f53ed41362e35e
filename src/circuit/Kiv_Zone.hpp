#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class GameObject;
class SpriteRenderer;
class TextLabel;

// One lockable area of the circuit: bought once with money, then shown open for the rest of the
// scene. Its unlock control is tinted by whether the player can afford it.
class Kiv_Zone : public MonoBehaviour {
public:
    Ref<GameObject> lockedPanel;    // shown while locked; holds the unlock control
    Ref<GameObject> unlockedPanel;  // shown once open
    int cost = 0;
    Ref<TextLabel> priceTxt;
    Ref<SpriteRenderer> unlockBtnBg;
    Color canUnlockClr;  // the control when the player has at least `cost`
    Color lockClr;       // the control otherwise
private:
    bool isOpen = false;  // an open zone is never sold again

public:
    Kiv_Zone() = default;
    Kiv_Zone(const Kiv_Zone&) = default;

    void Awake() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    void CheckUnlockStatus();
    void UnlockZone();

    bool unlocked() const { return isOpen; }
};
