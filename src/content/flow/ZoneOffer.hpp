#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Kiv_Zone;

// Offers the circuit's zones for sale one at a time, in their unlock order: a zone's sign shows
// only while it is locked and every zone before it is open. The save file keeps only the count
// of open zones and opens the first ones, so selling them out of order would lose a purchase.
class ZoneOffer : public MonoBehaviour {
public:
    std::vector<Ref<Kiv_Zone>> zones;
    std::vector<Ref<GameObject>> signs;  // one per zone: its unlock control

    ZoneOffer() = default;
    ZoneOffer(const ZoneOffer&) = default;

    void Update() override;
    void Inspect(Inspector& in) override;

    // The sign's press: buys the zone if it is the one on offer.
    void Buy(int index);
    bool IsOffered(int index) const;
};
