#pragma once
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Kiv_BuyButton;
class Transform;

// A purchase the full board refused is not silent: the button shakes and a short notice over the
// shop says why. The purchase itself still does nothing.
class FullBoardNotice : public MonoBehaviour {
public:
    static constexpr const char* kText = "Board full";

    Ref<Transform> notices;  // the overlay layer of short messages
    float shakeSeconds = 0.35f;

private:
    struct Watched {
        Ref<Kiv_BuyButton> button;
        int purchases = 0;     // at the last look
        bool clicked = false;  // this frame
        float shaking = 0;     // seconds of shake left
        Vector2 rest;          // its place when still
    };
    std::vector<Watched> buttons_;

public:
    FullBoardNotice() = default;
    FullBoardNotice(const FullBoardNotice&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    void Refused(Watched& watched);
};
