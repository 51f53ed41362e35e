#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

// A part resting in a socket is drawn larger as the camera rises for the circuit zones: the
// board grows with the framing, the sockets do not, and from the highest camera a docked part
// would stand too small to tell its kind and level. Only its look (the level models) grows, from
// its feet and from its side towards the screen's edge, so that a part in a socket at the edge
// (the first lamp's stands there) grows inwards and stays in sight. Its box, which decides drops,
// merges and the soldiers fired from it, keeps its size.
class DockedLook : public MonoBehaviour {
public:
    // The camera height up to which a docked part reads at its own size: the framing of two zones.
    static constexpr float kOwnSizeHeight = 29.5f;

    DockedLook() = default;
    // A copy (a fired soldier) collects its own models, if it has any.
    DockedLook(const DockedLook& other) : MonoBehaviour(other) {}

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    // How much larger a docked part is drawn with the main camera at `cameraHeight`.
    static float FactorAt(float cameraHeight);

private:
    struct Model {
        Ref<GameObject> object;
        Vector3 position, scale;  // as the part was built
    };
    struct Growth {
        float factor = 1;
        float shift = 0;  // along x, in the part's space: towards the screen's middle
        bool operator==(const Growth&) const = default;
    };
    Growth Wanted() const;

    std::vector<Model> models_;
    Growth applied_;
};
