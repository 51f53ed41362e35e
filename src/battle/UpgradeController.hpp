#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/CallbackList.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

// Sells the three permanent battle upgrades for the second currency, keeps their levels and
// next prices in the key-value store, and announces loads and sales to whoever listens.
class UpgradeController : public MonoBehaviour {
public:
    // Values index the level and price arrays.
    enum class UpgradeType : std::int32_t { FireRate = 0, Health = 1, Speed = 2 };
    using UpgradeAction = std::function<void(UpgradeType, int)>;

    static inline Ref<UpgradeController> Instance;
    static inline CallbackList<UpgradeType, int> OnUpgradeComplete;  // type and new level, after a sale
    static inline CallbackList<> OnDataLoaded;                       // after every load

    int MaxUpgradeLevel = 30;

private:
    std::array<int, 3> upgradeLevels{0, 0, 0};      // 0 until the first load
    std::array<int, 3> upgradePrices{0, 0, 0};      // next step, in the second currency
    std::array<int, 3> startingPrices{20, 20, 20};  // scene configuration
    float priceMultiplier = 2.2f;                   // scene configuration

public:
    UpgradeController() = default;
    UpgradeController(const UpgradeController&) = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void Upgrade(UpgradeType upgradeType);
    int GetUpgradeLevel(UpgradeType upgradeType) const;
    int GetUpgradePrice(UpgradeType upgradeType) const;
    void SaveData();
    void LoadData();

    // Scene configuration of the private settings.
    void SetStartingPrices(std::array<int, 3> prices) { startingPrices = prices; }
    void SetPriceMultiplier(float multiplier) { priceMultiplier = multiplier; }

    static const char* TypeName(UpgradeType type);
    static const char* LevelKey(UpgradeType type);
    static const char* PriceKey(UpgradeType type);
    // The price after one step: the product in single precision, rounded half to even, kept
    // within a 32-bit integer.
    static int NextPrice(int price, float multiplier);
    // 0 at level 1, 1 at MaxUpgradeLevel and above; 0 when there is only one level.
    static float LevelFraction(int level, int maxLevel);

private:
    bool loadedOnce_ = false;
    bool listening_ = false;
};

using UpgradeType = UpgradeController::UpgradeType;
