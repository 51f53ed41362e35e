/*
 * Each frame it compares every sign with the offer test and toggles those that differ; a purchase
 * passes the same test again, so pressing a sign whose zone is no longer on offer does nothing.
 */
#include "content/flow/ZoneOffer.hpp"

#include "circuit/Kiv_Zone.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

bool ZoneOffer::IsOffered(int index) const {
    if (index < 0 || index >= static_cast<int>(zones.size()) || !zones[index]) return false;
    if (zones[index]->unlocked()) return false;
    return index == 0 || (zones[index - 1] && zones[index - 1]->unlocked());
}

void ZoneOffer::Update() {
    // A sign without a matching zone fails the test and is hidden.
    for (int i = 0; i < static_cast<int>(signs.size()); ++i)
        if (GameObject* sign = signs[i].get(); sign && sign->activeSelf() != IsOffered(i))
            sign->SetActive(IsOffered(i));
}

void ZoneOffer::Buy(int index) {
    if (IsOffered(index)) zones[index]->CheckUnlockStatus();
}

void ZoneOffer::Inspect(Inspector& in) {
    int offered = -1;
    for (int i = 0; i < static_cast<int>(zones.size()) && offered < 0; ++i)
        if (IsOffered(i)) offered = i;
    in.Field("offered", offered);
}
