#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Kiv_Part;
class Kiv_Slot;
class MeshRenderer;

// While the player drags a part, the parts it would merge with (same kind and level, below the
// highest level, on the board or held in a socket) glow, so the player sees where to drop it.
class MergeHints : public MonoBehaviour {
public:
    MergeHints() = default;
    MergeHints(const MergeHints&) = default;

    void Start() override;
    void LateUpdate() override;

private:
    static bool Dragged(const Kiv_Part* part);
    void Candidates(std::vector<Kiv_Part*>& out) const;
    void Light(Kiv_Part* part);
    void Clear();

    std::vector<Ref<Kiv_Slot>> sockets_;  // the scene builds them once
    std::vector<Ref<MeshRenderer>> lit_;
};
