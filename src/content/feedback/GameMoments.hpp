#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Kiv_BuyButton;
class Kiv_Part;
class Kiv_Slot;
class Zun_EnemyTower;
class Qor_AudioManager;
class Transform;

// Sounds and praise for the game's moments, noticed by watching the game's state each frame:
// a purchase, a merge (which pops, with a flash), a part seated in a socket (which settles), an enemy falling, a tower falling (it collapses, with a
// cash popup flying to the money), a hit on the base, the end of a level.
class GameMoments : public MonoBehaviour {
public:
    Ref<Qor_AudioManager> audio;
    Ref<Transform> effects;  // the overlay layer for the flash of a merge

    GameMoments() = default;
    GameMoments(const GameMoments&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    struct Seen {
        Ref<Kiv_Part> part;
        int level = 1;
    };
    void Play(int clip, float volume);
    Kiv_Part* Merged();
    void Pop(Kiv_Part* part);
    void SettleNewlyDocked();
    int Purchases() const;
    int Docked() const;
    int Towers() const;
    void TowerFell();

    std::vector<Seen> parts_;
    std::vector<Seen> seenNow_;  // kept for its storage
    std::vector<Ref<Kiv_BuyButton>> buttons_;
    std::vector<Ref<Kiv_Slot>> sockets_;
    std::vector<Ref<Zun_EnemyTower>> enemyTowers_;
    std::vector<Vector3> towerPlaces_;  // where each stood when last seen; below the world once fallen
    std::vector<bool> wasSlotted_;
    int purchases_ = 0;
    int docked_ = 0;
    int defeated_ = 0;
    int towers_ = 0;
    int hp_ = -1;
    int money_ = 0;
    int playingRank_ = 0;  // of the last effect played
    bool ended_ = false;
    float lastHitShown_ = -10;
};
