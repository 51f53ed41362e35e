/*
 * Derives the overlay's scale from the current input's screen size and finds the canvas that
 * governs an object.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"

Vector2 Canvas::screenSize() const {
    const Input& in = Input::Current();
    return {static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)};
}

float Canvas::scaleFactor() const {
    const Vector2 screen = screenSize();
    // A host that has not sized its window yet must not make every rectangle infinite.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // For example, 1080 x 2400 gives min(1, 1.25) = 1, leaving 480 spare units of height.
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    // Walks on to the top after a match, so the outermost canvas wins; a null object gives null.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::Inspect(Inspector& in) { in.Field("sortingOrder", sortingOrder); }
