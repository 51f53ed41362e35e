/*
 * Polls the mouse each frame: the secondary button shows, moves and hides the image, and the
 * primary button sets its scale.
 */
#include "kit/control/CursorScript.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

void CursorScript::Start() { ShowImage(false); }

// Switches the image rather than the object, so Update keeps running while the cursor is hidden.
void CursorScript::ShowImage(bool shown) {
    if (Image* image = GetComponent<Image>()) image->SetEnabled(shown);
}

void CursorScript::MoveToPointer() {
    const Vector3 pointer = Input::mousePosition();
    // Under a canvas the pixels must become an anchored position; otherwise they are used directly
    // as the position.
    if (RectTransform* rect = RectTransform::Of(gameObject()))
        rect->anchoredPosition = rect->AnchoredPositionFor(Vector2(pointer));
    else transform()->SetPosition(pointer);
}

void CursorScript::Update() {
    if (Input::GetMouseButtonDown(1)) {
        MoveToPointer();
        ShowImage(true);
    } else if (Input::GetMouseButton(1)) {
        MoveToPointer();
    } else if (Input::GetMouseButtonUp(1)) {
        ShowImage(false);
        transform()->SetLocalScale(Vector3(1, 1, 1));
    }
    // Kept apart from the chain above so both buttons can act in one frame.
    if (Input::GetMouseButtonDown(0)) transform()->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    else if (Input::GetMouseButtonUp(0)) transform()->SetLocalScale(Vector3(1, 1, 1));
}
