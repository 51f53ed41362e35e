#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Kiv_Part;
class TextLabel;

// A bin on the board: a part released inside it is destroyed and a fixed refund for its kind
// is paid back, whatever its level.
class Kiv_Bin : public MonoBehaviour {
public:
    static constexpr float kRefundShownSeconds = 1.0f;

private:
    bool canDiscard = false;
    Ref<Kiv_Part> toDiscardPart;

public:
    Ref<GameObject> incomeFX;
    Ref<TextLabel> incomeFXTxt;

    Kiv_Bin() = default;
    Kiv_Bin(const Kiv_Bin&) = default;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void Inspect(Inspector& in) override;

    static int RefundFor(const Kiv_Part& part);
    // The part was let go over the bin, as its position at the release shows: it is discarded in
    // this frame's update even if the trigger has not heard of it yet (a quick flick).
    void TakeReleased(Kiv_Part* part);

private:
    void DisableFX();
};
