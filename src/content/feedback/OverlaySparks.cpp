/*
 * Builds each spark from flat UI pieces under the given layer and hands its motion to an
 * OverlayTween on the root object. The children follow the root's movement and scale, and the
 * tween destroys the whole spark at its end, so a caller must not count on the returned object
 * beyond that.
 */
#include "content/feedback/OverlaySparks.hpp"

#include <cmath>

#include "content/feedback/OverlayTween.hpp"
#include "content/scenes/UiKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
const Color kGold{1, 0.82f, 0.25f, 1};

Image* Sprite(Transform* parent, const std::string& name, const std::string& sprite, Vector2 size, Color color) {
    Image* image = UiKit::Panel({.name = name, .parent = parent, .size = size}, color);
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// Sets only the path and the time; what a caller leaves alone keeps the tween's defaults, such as
// fading to 0. The tween writes its own alpha into the graphics of the spark, so opacity is set
// through alphaFrom and alphaTo, not through a sprite's colour.
OverlayTween* Tween(GameObject* spark, Vector3 from, Vector3 to, float duration) {
    auto* tween = spark->AddComponent<OverlayTween>();
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    return tween;
}
}  // namespace

GameObject* OverlaySparks::Flash(Transform* layer, Vector3 at, float size, Color color) {
    GameObject* spark = Sprite(layer, "Flash", "disc", {size, size}, color)->gameObject();
    OverlayTween* tween = Tween(spark, at, at, 0.3f);
    tween->scaleFrom = 0.4f;
    tween->scaleTo = 1.6f;
    tween->alphaFrom = 0.9f;
    return spark;
}

// A ring of sparks that widens from the tap: the overlay draws filled discs only.
GameObject* OverlaySparks::Ring(Transform* layer, Vector3 at) {
    GameObject* spark = UiKit::Node({.name = "BoostRing", .parent = layer, .size = {240, 240}});
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        // Twelve dots stand 30 degrees apart; the fourth, at 90 degrees, sits at (0, 110). Scaling
        // the root from 0.3 to 1.6 widens the radius from 33 to 176 and enlarges the dots with it.
        const float a = 6.2831853f * static_cast<float>(i) / kDots;
        Image* dot = Sprite(spark->transform(), "Dot", "dot", {26, 26}, Color(0.6f, 0.95f, 1, 1));
        RectTransform::Of(dot->gameObject())->anchoredPosition = {110 * std::cos(a), 110 * std::sin(a)};
    }
    OverlayTween* tween = Tween(spark, at, at, 0.4f);
    tween->scaleFrom = 0.3f;
    tween->scaleTo = 1.6f;
    tween->alphaFrom = 0.95f;
    return spark;
}

GameObject* OverlaySparks::Coin(Transform* layer, Vector3 from, Vector3 to, float delay) {
    GameObject* spark = Sprite(layer, "Coin", "coin disc", {64, 64}, kGold)->gameObject();
    Sprite(spark->transform(), "Face", "disc", {44, 44}, Color(1, 0.93f, 0.55f, 1));
    UiKit::Label({.name = "Mark", .parent = spark->transform(), .size = {60, 60}},
                 {.text = "$", .fontSize = 40, .color = Color(0.7f, 0.45f, 0.05f, 1)});
    // MoneyFlight times its landings by the same constant, so the flight's length is changed there
    // and not here.
    OverlayTween* tween = Tween(spark, from, to, kCoinSeconds);
    tween->delay = delay;
    // With the slow start chosen below, half the time covers a quarter of the way, where the coin
    // is 120 pixels above the straight line; the full 160 come at half the way.
    tween->arc = 160;
    tween->scaleFrom = 1.2f;
    tween->scaleTo = 0.7f;
    tween->alphaFrom = 1;
    tween->alphaTo = 0.9f;
    tween->easeOut = false;
    return spark;
}

GameObject* OverlaySparks::SpeedLine(Transform* layer, Vector3 from, Vector3 to, float length) {
    // The bar is not turned towards its path: it stays upright whichever way it travels.
    GameObject* spark = Sprite(layer, "SpeedLine", "", {14, length}, Color(0.85f, 0.95f, 1, 1))->gameObject();
    OverlayTween* tween = Tween(spark, from, to, 0.25f);
    tween->alphaFrom = 0.8f;
    tween->easeOut = false;
    return spark;
}

GameObject* OverlaySparks::Notice(Transform* layer, Vector3 at, const std::string& text) {
    Image* backing = Sprite(layer, "Notice", "round panel", {520, 110}, Color(0.45f, 0.08f, 0.08f, 0.9f));
    UiKit::Label({.name = "Text", .parent = backing->transform(), .stretch = true},
                 {.text = text, .fontSize = 52, .color = Color(1, 0.9f, 0.85f, 1)});
    // Rises quickly and then settles: at half time it is 45 of the 60 pixels up and half faded.
    OverlayTween* tween = Tween(backing->gameObject(), at, at + Vector3{0, 60, 0}, 1.3f);
    tween->alphaFrom = 1;
    tween->alphaTo = 0;
    tween->easeOut = true;
    return backing->gameObject();
}
