/*
 * As a new expression starts, it removes every sibling under the same holder that carries this
 * component.
 */
#include "content/feedback/ExpressionQueue.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

void ExpressionQueue::Start() {
    const Transform* holder = transform()->parent();
    if (!holder) return;
    // Gathered first, so the walk by child index is over before anything is destroyed.
    std::vector<GameObject*> older;
    for (int i = 0; i < holder->childCount(); ++i) {
        GameObject* sibling = holder->GetChild(i)->gameObject();
        if (sibling != gameObject() && sibling->GetComponent<ExpressionQueue>()) older.push_back(sibling);
    }
    for (GameObject* sibling : older) {
        sibling->SetActive(false);
        Object::Destroy(sibling);
    }
}
