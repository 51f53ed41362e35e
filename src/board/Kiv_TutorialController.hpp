#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"

class GameObject;

// Walks a new player through the tutorial blocks, one shown at a time. Purchases, docking and
// merging move it on (each at its own block index); "TutorialDone" is stored after the last.
class Kiv_TutorialController : public MonoBehaviour {
public:
    static inline Ref<Kiv_TutorialController> Instance;
    static constexpr int kLevelSceneAfterTutorial = 2;

    std::vector<Ref<GameObject>> tutBlocks;
    int tutIndex = 0;
    std::vector<SceneEvent<int>> tutBlockStarted;  // one per block; their number is the block count
    std::vector<SceneEvent<int>> tutBlockEnded;

    Kiv_TutorialController() = default;
    Kiv_TutorialController(const Kiv_TutorialController&) = default;

    void Awake() override;
    void Start() override;
    void Inspect(Inspector& in) override;

    // Both act on `tutIndex` alone; the argument is ignored.
    void OnBlockStarted(int ignored);
    void OnBlockEnded(int ignored);

    int BlockCount() const { return static_cast<int>(tutBlockStarted.size()); }

private:
    GameObject* Block(int index) const;
};
