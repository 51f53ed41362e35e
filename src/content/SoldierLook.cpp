#include "content/SoldierLook.hpp"

#include <string>
#include <vector>

#include "board/Kiv_Part.hpp"
#include "content/SoldierModels.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"

void SoldierLook::Start() {
    // Only a fired copy runs on its agent; a battery on the board or in a socket keeps it off.
    const NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!agent || !agent->enabled()) return;
    int level = 1;
    if (const Kiv_Part* part = GetComponent<Kiv_Part>()) level = part->partLevel;
    std::vector<GameObject*> boardLook;
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->name.rfind("Lvl_", 0) == 0 || child->name == "LevelText") boardLook.push_back(child);
    }
    for (GameObject* child : boardLook) {
        child->SetActive(false);
        Object::Destroy(child);
    }
    SoldierModels::Build(transform(), level);
}
