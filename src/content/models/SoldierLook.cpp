#include "content/models/SoldierLook.hpp"

#include <string>
#include <vector>

#include "battle/Zun_StripController.hpp"
#include "board/Kiv_Part.hpp"
#include "content/models/SoldierModels.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
// A cannon need not copy what the soldier would throw away as it starts.
std::vector<const GameObject*> LeftBehindByFiredCopy(const GameObject& part) {
    const std::vector<GameObject*> look = SoldierLook::BoardLook(part);
    return {look.begin(), look.end()};
}

const bool kFiredCopiesLeaveBoardLook = (Zun_StripController::unitLeavesBehind = LeftBehindByFiredCopy, true);
}  // namespace

std::vector<GameObject*> SoldierLook::BoardLook(const GameObject& part) {
    std::vector<GameObject*> look;
    if (!part.GetComponent<SoldierLook>()) return look;
    const Transform* root = part.transform();
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i)->gameObject();
        if (child->name.rfind("Lvl_", 0) == 0 || child->name == "LevelText") look.push_back(child);
    }
    return look;
}

void SoldierLook::Start() {
    (void)kFiredCopiesLeaveBoardLook;
    // Only a fired copy runs on its agent; a battery on the board or in a socket keeps it off.
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!agent || !agent->enabled()) return;
    int level = 1;
    if (const Kiv_Part* part = GetComponent<Kiv_Part>()) level = part->partLevel;
    // A copy fired by a strip comes without its board look; one made any other way still has it.
    for (GameObject* child : BoardLook(*gameObject())) {
        child->SetActive(false);
        Object::Destroy(child);
    }
    SoldierModels::Build(transform(), level);
}
