/*
 * Sells upgrade steps and keeps a level and a next price per type, mirrored in PlayerPrefs. A
 * progress load announced by GameController leads to LoadData, which fills both arrays and then
 * tells the listeners of OnDataLoaded; without a GameController, Start does the load itself. A
 * sale in Upgrade charges the current price, raises the level, derives the next price, stores the
 * result and then announces it. The arrays are indexed by the numeric value of UpgradeType, so the
 * enum, the arrays and the key lookups must stay in step.
 */
#include "battle/UpgradeController.hpp"

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// Loading and saving walk this list, so a type left out of it would be neither read nor stored.
constexpr UpgradeType kTypes[] = {UpgradeType::FireRate, UpgradeType::Health, UpgradeType::Speed};
int Index(UpgradeType type) { return static_cast<int>(type); }
}  // namespace

const char* UpgradeController::TypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::FireRate: return "FireRate";
        case UpgradeType::Health: return "Health";
        case UpgradeType::Speed: return "Speed";
    }
    return "?";
}

const char* UpgradeController::LevelKey(UpgradeType type) {
    switch (type) {
        case UpgradeType::FireRate: return StoredKeys::kFireRateLevel;
        case UpgradeType::Health: return StoredKeys::kHealthLevel;
        case UpgradeType::Speed: return StoredKeys::kSpeedLevel;
    }
    return "";
}

const char* UpgradeController::PriceKey(UpgradeType type) {
    switch (type) {
        case UpgradeType::FireRate: return StoredKeys::kFireRatePrice;
        case UpgradeType::Health: return StoredKeys::kHealthPrice;
        case UpgradeType::Speed: return StoredKeys::kSpeedPrice;
    }
    return "";
}

// Each price grows from the one before it, already rounded: at 2.2, a price of 20 becomes 44, and
// 44 gives 96.8, which becomes 97.
int UpgradeController::NextPrice(int price, float multiplier) {
    float product = multiplier * static_cast<float>(price);
    float rounded = std::nearbyint(product);  // the default rounding mode: ties to even
    // Converting a float outside the int range is undefined, so the limits are tested first. The
    // negated comparison also sends NaN here, since NaN fails every ordering test.
    if (!(rounded < 2147483648.0f)) return INT_MAX;
    if (rounded < -2147483648.0f) return INT_MIN;
    return static_cast<int>(rounded);
}

// With 30 levels, level 30 gives 29 / 29 = 1 and level 0, the state before the first load, is
// clamped up to 0. A single level would divide by zero, hence the early return.
float UpgradeController::LevelFraction(int level, int maxLevel) {
    if (maxLevel == 1) return 0.0f;
    return Mathf::Clamp01(static_cast<float>(level - 1) / static_cast<float>(maxLevel - 1));
}

void UpgradeController::Awake() {
    Instance = this;
    if (GameController::Instance) {
        // The listener holds a Ref and tests it on each call, so a load announced after this
        // component is gone does nothing.
        Ref<UpgradeController> self = this;
        GameController::Instance->OnLevelLoad.AddListener([self] {
            if (self) self->LoadData();
        });
        listening_ = true;
    } else {
        Debug::LogError("UpgradeController: no GameController in the scene before it; upgrades load on their own");
    }
}

void UpgradeController::Start() {
    // Without a progress load to follow, the levels would stay 0 for the whole scene.
    if (!listening_ && !loadedOnce_) LoadData();
}

void UpgradeController::OnDestroy() {
    // A newer controller may already have taken the slot; its registration must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

int UpgradeController::GetUpgradeLevel(UpgradeType upgradeType) const { return upgradeLevels[Index(upgradeType)]; }

int UpgradeController::GetUpgradePrice(UpgradeType upgradeType) const { return upgradePrices[Index(upgradeType)]; }

// Missing keys fall back to level 1 and the starting price, so a first run needs no setup. Both
// arrays are complete before OnDataLoaded fires, and listeners can read any type.
void UpgradeController::LoadData() {
    for (UpgradeType type : kTypes) {
        int level = PlayerPrefs::GetInt(LevelKey(type), 1);
        if (level < 1) {
            Debug::LogError(std::string("UpgradeController: stored ") + LevelKey(type) + " below 1, using 1");
            level = 1;
        }
        upgradeLevels[Index(type)] = level;
    }
    for (UpgradeType type : kTypes) {
        int price = PlayerPrefs::GetInt(PriceKey(type), startingPrices[Index(type)]);
        // A negative price would pay the player for a sale.
        if (price < 0) {
            Debug::LogError(std::string("UpgradeController: stored ") + PriceKey(type) +
                            " below 0, using the starting price");
            price = startingPrices[Index(type)];
        }
        upgradePrices[Index(type)] = price;
    }
    loadedOnce_ = true;
    OnDataLoaded.Invoke();
}

void UpgradeController::SaveData() {
    for (UpgradeType type : kTypes) PlayerPrefs::SetInt(LevelKey(type), upgradeLevels[Index(type)]);
    for (UpgradeType type : kTypes) PlayerPrefs::SetInt(PriceKey(type), upgradePrices[Index(type)]);
}

// Refuses at the maximum level, without a GameController, or when the balance is below the price;
// a balance equal to the price is enough.
void UpgradeController::Upgrade(UpgradeType upgradeType) {
    const int i = Index(upgradeType);
    const std::string name = TypeName(upgradeType);
    if (upgradeLevels[i] >= MaxUpgradeLevel) {
        Debug::Log(name + " is already at max level!");
        return;
    }
    GameController* gc = GameController::Instance.get();
    if (!gc || gc->secondCurrency < upgradePrices[i]) {
        Debug::Log("Not enough currency to upgrade " + name + "!");
        return;
    }
    // The charge must come before the price is replaced below, or the player would pay for the
    // following step.
    gc->UpdateSecondCurrency(-upgradePrices[i], MoneyChange::Cause::Upgrade);
    upgradeLevels[i] += 1;
    upgradePrices[i] = NextPrice(upgradePrices[i], priceMultiplier);
    Debug::Log("Upgraded " + name + " to level " + std::to_string(upgradeLevels[i]) + "! New price: " +
               std::to_string(upgradePrices[i]) + ", Remaining currency: " + std::to_string(gc->secondCurrency));
    // Storing precedes the announcement, so listeners run when the new level and price are already
    // written.
    SaveData();
    gc->SaveGameData();
    OnUpgradeComplete.Invoke(upgradeType, upgradeLevels[i]);
}

void UpgradeController::Inspect(Inspector& in) { in.Field("MaxUpgradeLevel", MaxUpgradeLevel); }
