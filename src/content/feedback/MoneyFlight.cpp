/*
 * Compares the money with the last frame's and, when it has grown, sends coins from the places
 * Sources finds to the counter. Each completed frame ends with Remember, which stores where the
 * enemies stand, so that the next one can still place an enemy that has vanished. A coin's landing
 * is kept as a time, apart from the coin object itself, and Land turns the times that have passed
 * into the bump and the tick.
 */
#include "content/feedback/MoneyFlight.hpp"

#include <algorithm>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/feedback/OverlaySparks.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

void MoneyFlight::Start() {
    for (Zun_EnemyTower* tower : scene()->FindObjectsOfType<Zun_EnemyTower>(true)) {
        towers_.emplace_back(tower);
        towerPlaces_.push_back(tower->transform()->position());
    }
    for (Kiv_Slot* socket : scene()->FindObjectsOfType<Kiv_Slot>(true)) sockets_.emplace_back(socket);
    // The baseline for the first comparison, so the money already held does not fly in as
    // earnings.
    if (GameController::Instance) money_ = GameController::Instance->currentMoney;
    Remember();
}

// Where this frame's money came from, in world points: what fell since the last look, else the
// lamps that are paying. A unit falls with no health left in the frame its money is counted; its
// object goes only later.
std::vector<Vector3> MoneyFlight::Sources() {
    std::vector<Vector3> from;
    for (const Seen& seen : enemies_)
        if (!seen.enemy || seen.enemy->lifecycle().destroyRequested || seen.enemy->hp <= 0) from.push_back(seen.at);
    for (std::size_t i = 0; i < towers_.size(); ++i)
        if (!towers_[i] || towers_[i]->lifecycle().destroyRequested || towers_[i]->hp <= 0) {
            from.push_back(towerPlaces_[i]);
            // Sunk below the cut at -100, so a fallen tower sends coins once. The entry stays in
            // the list because towers_ and towerPlaces_ share their indices.
            towerPlaces_[i] = {0, -1000, 0};
        }
    std::erase_if(from, [](const Vector3& p) { return p.y < -100; });
    // Lamps are looked at only when nothing fell, so a kill's reward is not shown as coming from a
    // lamp.
    if (!from.empty()) return from;
    for (const Ref<Kiv_Slot>& socket : sockets_) {
        const Kiv_Part* part = socket ? socket->slottedPart.get() : nullptr;
        if (part && part->type == Kiv_PartType::Lamp && part->incomeFXHolder && part->incomeFXHolder->activeSelf())
            from.push_back(part->transform()->position());
    }
    return from;
}

void MoneyFlight::Remember() {
    enemies_.clear();
    if (const Zun_BattleController* battle = Zun_BattleController::Instance.get())
        for (const Ref<Zun_EnemyUnitController>& enemy : battle->activeEnemyUnits)
            if (enemy) enemies_.push_back({enemy, enemy->transform()->position()});
}

void MoneyFlight::LateUpdate() {
    const GameController* gc = GameController::Instance.get();
    if (!gc) return;
    const int earned = gc->currentMoney - money_;
    // Taken over before the checks on camera and layer: earnings that cannot be shown are dropped,
    // not saved up for a later frame.
    money_ = gc->currentMoney;
    const Camera* camera = Camera::main();
    Transform* layer = effects.get();
    if (earned > 0 && camera && layer && counter) {
        const Vector2 landing = RectTransform::Of(counter->gameObject())->ScreenRect().center();
        const Vector3 to{landing.x, landing.y, 0};
        std::vector<Vector3> from = Sources();
        if (static_cast<int>(from.size()) > maxSources) from.resize(static_cast<std::size_t>(maxSources));
        for (const Vector3& world : from)
            for (int i = 0; i < coinsPerSource && layer->childCount() < maxCoins; ++i) {
                const Vector2 p = camera->WorldToScreenPixel(world);
                // With two coins per source, the offsets are -30 and 0 pixels and the delays 0 and
                // 0.08 seconds.
                const float spread = 30.0f * static_cast<float>(i - coinsPerSource / 2);
                const float delay = 0.08f * static_cast<float>(i);
                OverlaySparks::Coin(layer, {p.x + spread, p.y, 0}, to, delay);
                // Must match the tween's own delay and duration, on the same unscaled clock, or
                // the counter would bump before or after the coin arrives.
                landings_.push_back(Time::unscaledTime() + delay + OverlaySparks::kCoinSeconds);
            }
    }
    Land(Time::unscaledTime());
    // Has to follow Sources, which needs the positions of the frame before.
    Remember();
}

// The counter answers each coin: a bump of its size and, a few times a second at most, a tick.
void MoneyFlight::Land(float now) {
    const auto landed = std::erase_if(landings_, [now](float at) { return at <= now; });
    if (landed > 0) {
        bump_ = 1;
        if (audio && now - lastTick_ > 0.07f) {
            lastTick_ = now;
            audio->PlayEffect(audio->counterCashClip, 0.35f);
        }
    }
    // The step that brings the bump to 0 still writes the scale, so the counter ends at exactly 1
    // and is then left alone. For example, 0.045 seconds after a landing the bump is 0.75 and the
    // scale 1.165.
    if (!counter || bump_ <= 0) return;
    bump_ = std::max(0.0f, bump_ - Time::unscaledDeltaTime() / 0.18f);
    counter->transform()->SetLocalScale(Vector3::one() * (1 + 0.22f * bump_));
}

void MoneyFlight::Inspect(Inspector& in) {
    in.Field("effects", effects);
    in.Field("counter", counter);
    in.Field("coinsPerSource", coinsPerSource);
    in.Field("maxCoins", maxCoins);
}
