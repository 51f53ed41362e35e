#include "content/feedback/GameMoments.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/feedback/OverlaySparks.hpp"
#include "content/feedback/PartPunch.hpp"
#include "content/feedback/TowerCollapse.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "interface/UIController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
enum Clip { kSold, kMerge, kDock, kKill, kTowerDown, kHit, kFanfare, kFail };
// A new effect cuts the one playing, so a sound plays only over one of no higher rank: the
// last tower's fall, noticed a frame after the win, must not cut the fanfare short.
constexpr int kRank[] = {1, 1, 1, 0, 2, 1, 3, 3};
}  // namespace

void GameMoments::Start() {
    // The scene builds its shop, sockets and towers once; looking them up every frame cost a
    // walk over every component of a busy battle, several times a frame.
    for (Kiv_BuyButton* button : scene()->FindObjectsOfType<Kiv_BuyButton>(true)) buttons_.emplace_back(button);
    for (Kiv_Slot* socket : scene()->FindObjectsOfType<Kiv_Slot>(true)) sockets_.emplace_back(socket);
    for (Zun_EnemyTower* tower : scene()->FindObjectsOfType<Zun_EnemyTower>(true)) {
        enemyTowers_.emplace_back(tower);
        towerPlaces_.push_back(tower->transform()->position());
    }
    purchases_ = Purchases();
    docked_ = Docked();
    towers_ = Towers();
    Merged();
    SettleNewlyDocked();
    if (GameController::Instance) money_ = GameController::Instance->currentMoney;
}

void GameMoments::Play(int clip, float volume) {
    Qor_AudioManager* a = audio.get();
    if (!a) return;
    const AudioSource* channel = a->effects.get();
    if (channel && channel->isPlaying() && kRank[clip] < playingRank_) return;
    playingRank_ = kRank[clip];
    const Qor_AudioManager::Clip clips[] = {a->soldClip,  a->splashClip,    a->stampClip,         a->dipOutClip,
                                            a->steamClip, a->steamPuffClip, a->levelCompleteClip, a->confettiClip};
    a->PlayEffect(clips[clip], volume);
}

int GameMoments::Purchases() const {
    int total = 0;
    for (const Ref<Kiv_BuyButton>& button : buttons_)
        if (button && !button->lifecycle().destroyRequested) total += button->purchases();
    return total;
}

int GameMoments::Docked() const {
    int total = 0;
    for (const Ref<Kiv_Slot>& socket : sockets_)
        if (socket && !socket->lifecycle().destroyRequested) total += socket->slotted ? 1 : 0;
    return total;
}

int GameMoments::Towers() const {
    int standing = 0;
    for (const Ref<Zun_EnemyTower>& tower : enemyTowers_)
        if (tower && !tower->lifecycle().destroyRequested) ++standing;
    return standing;
}

// A part that has risen a level since the last look was just merged. The scene lists its parts
// in creation order, as the last look saw them, so one pass along both lists pairs them up.
Kiv_Part* GameMoments::Merged() {
    Kiv_Part* merged = nullptr;
    std::size_t next = 0;
    seenNow_.clear();
    scene()->ForEachOfType<Kiv_Part>(
        [&](Kiv_Part* part) {
            // Parts gone since the last look are passed over; one the last look did not see is new.
            while (next < parts_.size() && (!parts_[next].part || parts_[next].part->lifecycle().destroyRequested))
                ++next;
            if (next < parts_.size() && parts_[next].part.get() == part) {
                if (part->partLevel > parts_[next].level) merged = part;
                ++next;
            }
            seenNow_.push_back({part, part->partLevel});
        },
        true);
    std::swap(parts_, seenNow_);
    return merged;
}

void GameMoments::TowerFell() {
    Play(kTowerDown, 0.9f);
    // A fallen tower may be gone already: its rubble goes down where it was last seen standing.
    for (std::size_t i = 0; i < enemyTowers_.size(); ++i) {
        const Zun_EnemyTower* tower = enemyTowers_[i].get();
        if (tower && !tower->lifecycle().destroyRequested) continue;
        if (towerPlaces_[i].y > -100) TowerCollapse::Play(towerPlaces_[i]);
        towerPlaces_[i] = {0, -1000, 0};
    }
    UIController* ui = UIController::Instance.get();
    GameController* gc = GameController::Instance.get();
    if (!ui || !gc) return;
    ui->SpawnExpressionPositive();
    const int earned = gc->currentMoney - money_;
    Camera* camera = Camera::main();
    const Text* label = ui->totalMoneyTxt.get();
    if (earned <= 0 || !camera || !label) return;
    // The popup flies in screen pixels, from the lanes' far edge to the money counter.
    const Vector2 from = camera->WorldToScreenPixel({1, 0, 10});
    const Vector2 to = RectTransform::Of(label->gameObject())->ScreenRect().center();
    ui->StartCoroutine(ui->SpawnPositiveCash(earned, {from.x, from.y, 0}, {to.x, to.y, 0}, 1.0f));
}

void GameMoments::LateUpdate() {
    const int purchases = Purchases();
    if (purchases > purchases_) Play(kSold, 0.7f);
    purchases_ = purchases;

    if (Kiv_Part* merged = Merged()) {
        Play(kMerge, 0.8f);
        Pop(merged);
        if (UIController::Instance) UIController::Instance->SpawnStaticExpressionPositive(true);
    }
    const int docked = Docked();
    if (docked > docked_) Play(kDock, 0.8f);
    docked_ = docked;
    SettleNewlyDocked();

    if (const Zun_BattleController* battle = Zun_BattleController::Instance.get()) {
        if (battle->GetEnemiesDefeated() > defeated_) Play(kKill, 0.5f);
        defeated_ = battle->GetEnemiesDefeated();
        // The battleground travels between areas: the towers' places are taken while they stand.
        for (std::size_t i = 0; i < enemyTowers_.size(); ++i)
            if (const Zun_EnemyTower* tower = enemyTowers_[i].get(); tower && !tower->lifecycle().destroyRequested)
                towerPlaces_[i] = tower->transform()->position();
        const int towers = Towers();
        if (towers < towers_) TowerFell();
        towers_ = towers;
        const int hp = battle->GetHp();
        if (hp_ >= 0 && hp < hp_ && battle->isLevelActive) {
            Play(kHit, 0.8f);
            // Blame words at most every two seconds, or a swarm would bury the screen.
            if (Time::time() - lastHitShown_ > 2 && UIController::Instance) {
                lastHitShown_ = Time::time();
                UIController::Instance->SpawnExpressionNegative();
            }
        }
        hp_ = hp;
        if (!ended_ && battle->IsBattleStarted() && !battle->isLevelActive) {
            ended_ = true;
            Play(hp > 0 ? kFanfare : kFail, 1.0f);
        }
    }
    if (GameController::Instance) money_ = GameController::Instance->currentMoney;
}

void GameMoments::Pop(Kiv_Part* part) {
    PartPunch::Play(part->gameObject(), PartPunch::Kind::Pop);
    const Camera* camera = Camera::main();
    if (!effects || !camera) return;
    const Vector2 at = camera->WorldToScreenPixel(part->transform()->position());
    OverlaySparks::Flash(effects.get(), {at.x, at.y, 0}, 380, Color(1, 0.97f, 0.75f, 1));
}

void GameMoments::SettleNewlyDocked() {
    wasSlotted_.resize(sockets_.size(), false);
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
        const Kiv_Slot* socket = sockets_[i].get();
        const bool slotted = socket && socket->slotted && socket->slottedPart;
        if (slotted && !wasSlotted_[i]) PartPunch::Play(socket->slottedPart->gameObject(), PartPunch::Kind::Settle);
        wasSlotted_[i] = slotted;
    }
}

void GameMoments::Inspect(Inspector& in) {
    in.Field("audio", audio);
    in.Field("effects", effects);
}
