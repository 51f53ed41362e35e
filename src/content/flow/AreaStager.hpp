#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// The towers of later areas stand ready but out of play (inactive) until the battle reaches
// their area: a soldier crashing into a tower of an area not yet fought would take it off a
// list the battle has not opened, and that area could then never be cleared.
class AreaStager : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> areaRoots;  // one per area, in order

    AreaStager() = default;
    AreaStager(const AreaStager&) = default;

    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    void Stage();
};
