#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/cloth/Cloth.hpp"

// Switches the cloth on its object between looser and stiffer states by pinning vertices
// (maxDistance 0) and changing a few of the cloth's settings. Scenes call its operations.
class ClothHandler : public MonoBehaviour {
public:
    ClothHandler() = default;
    ClothHandler(const ClothHandler&) = default;

    void ApplyCut();
    void ApplyFabric();
    void ResetCoefficients();
    // Timed routines, started by the caller.
    Routine StiffenFabric();
    Routine StiffenBottomFabric();
    Routine StiffenTopFabric();

    void OnEnable() override;

private:
    // Spreads a stiffening pass over frames: resumes on the next frame.
    static RoutineWait Yield();
    float ColliderHeight() const;

    Ref<Cloth> cloth;
    std::vector<ClothSkinningCoefficient> initialPoints;
};
