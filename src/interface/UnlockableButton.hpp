#pragma once
#include "platform/core/MonoBehaviour.hpp"

// A shop control for cosmetic unlocks; it carries its kind and has no behaviour yet.
class UnlockableButton : public MonoBehaviour {
public:
    enum class UnlockableType { SprayColor = 0, Sticker = 1 };

    UnlockableType type = UnlockableType::SprayColor;

    UnlockableButton() = default;
    UnlockableButton(const UnlockableButton&) = default;

    void OnPointerClick() override {}
    void Inspect(Inspector& in) override;
};
