/*
 * Turns the pointer state of a frame into component messages, or simulates a tap through Click.
 * ControlAt finds the object under a pixel, ChainFor decides which of its ancestors listen, and
 * SendToComponents delivers each message. The chain is fixed at the press and kept in pressed_
 * until the release, so drags and the release go to the objects that heard the press, wherever the
 * pointer is by then.
 */
#include "platform/ui/UISystem.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
template <class T>
bool HasEnabled(const GameObject* object) {
    for (T* c : object->GetComponents<T>())
        if (c->enabled()) return true;
    return false;
}

bool IsControl(const GameObject* object) { return HasEnabled<Button>(object) || HasEnabled<Joystick>(object); }

bool CatchesPointer(const GameObject* object) {
    if (IsControl(object)) return true;
    for (Graphic* g : object->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    return false;
}

// The object's own rectangle is tested after its children, so a child that sticks out of its
// parent can still be hit there. Checking activeSelf is enough because the walk starts at an
// active canvas and stops at each inactive object on the way down.
GameObject* HitIn(GameObject* object, Vector2 pixel) {
    if (!object->activeSelf()) return nullptr;
    const auto& children = object->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitIn((*it)->gameObject(), pixel)) return hit;
    const RectTransform* rt = RectTransform::Of(object);
    if (rt && CatchesPointer(object) && rt->Contains(pixel)) return object;
    return nullptr;
}

// A canvas nested under another root is not listed by itself; HitIn reaches it as a child of that
// root.
bool IsOverlayRoot(const GameObject* object) {
    const Canvas* own = object->GetComponent<Canvas>();
    return own && Canvas::RootOf(object) == own;
}

void SendToComponents(GameObject* object, void (Component::*message)()) {
    if (!object || !object->activeInHierarchy()) return;
    // A handler may add or remove components; the snapshot keeps the walk safe.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components()) targets.emplace_back(c.get());
    // Each target is checked again just before its call, since an earlier handler may have
    // destroyed or disabled it. Components added during the walk do not hear this message.
    for (const auto& target : targets)
        if (target && !target->lifecycle().destroyRequested && target->isActiveAndEnabled()) (target.get()->*message)();
}
}  // namespace

GameObject* UISystem::ControlAt(Vector2 pixel) {
    std::vector<Canvas*> canvases;
    SceneManager::GetActiveScene().ForEachOfType<Canvas>([&](Canvas* c) {
        if (c->isActiveAndEnabled() && IsOverlayRoot(c->gameObject())) canvases.push_back(c);
    });
    // Later canvases are drawn over earlier ones of the same order.
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order in ties: canvases A(0), B(5), C(0) become
    // C, B, A and then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* c : canvases)
        if (GameObject* hit = HitIn(c->gameObject(), pixel)) return hit;
    return nullptr;
}

std::vector<GameObject*> UISystem::ChainFor(GameObject* hit) {
    std::vector<GameObject*> path;
    if (!hit) return path;
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        path.push_back(t->gameObject());
        if (IsOverlayRoot(t->gameObject())) break;
    }
    // For a label in a button in a panel, the path label, button, panel, canvas is cut to label,
    // button. A disabled Button does not end the chain.
    auto end = std::find_if(path.begin(), path.end(), IsControl);
    if (end == path.end())
        end = std::find_if(path.begin(), path.end(), [](const GameObject* o) { return HasEnabled<MonoBehaviour>(o); });
    if (end == path.end()) end = path.begin();
    path.erase(end + 1, path.end());
    return path;
}

GameObject* UISystem::HandlerFor(GameObject* hit) {
    auto chain = ChainFor(hit);
    return chain.empty() ? nullptr : chain.back();
}

// Holds Refs instead of raw pointers because a press outlives the frame, and its objects may be
// destroyed before the release.
UISystem::Chain UISystem::MakeChain(GameObject* hit) {
    Chain chain;
    for (GameObject* o : ChainFor(hit)) chain.emplace_back(o);
    return chain;
}

void UISystem::SendDown(const Chain& chain) {
    for (const auto& o : chain) SendToComponents(o.get(), &Component::OnPointerDown);
}

void UISystem::SendUp(const Chain& chain, bool click) {
    // The whole chain hears the release before the first click goes out; an object that a release
    // handler deactivates gets no click.
    for (const auto& o : chain) SendToComponents(o.get(), &Component::OnPointerUp);
    if (!click) return;
    for (const auto& o : chain) SendToComponents(o.get(), &Component::OnPointerClick);
}

GameObject* UISystem::pressed() const { return pressed_.empty() ? nullptr : pressed_.back().get(); }

void UISystem::DragHeld(Vector2 pixel) const {
    GameObject* handler = pressed();
    if (!handler || !handler->activeInHierarchy()) return;
    for (Joystick* stick : handler->GetComponents<Joystick>())
        if (stick->isActiveAndEnabled()) stick->Drag(pixel);
}

void UISystem::DeliverPointer() {
    Input& in = Input::Current();
    const Vector2 pixel = in.pointer();
    if (in.pointerDown()) {
        // A release the host never reported: end that press before starting this one.
        if (!pressed_.empty()) SendUp(std::exchange(pressed_, {}), false);
        if (GameObject* hit = ControlAt(pixel)) {
            in.pressTakenByControl = true;
            pressed_ = MakeChain(hit);
            SendDown(pressed_);
        }
    } else if (in.pointerHeld()) {
        DragHeld(pixel);
    }
    // Not an else branch, so a press and release reported in the same frame are both delivered.
    if (in.pointerUp() && !pressed_.empty()) {
        const Chain chain = std::exchange(pressed_, {});
        GameObject* handler = chain.back().get();
        // Judged before any release handler can move or hide things. Handlers are compared, not
        // hit objects, so pressing a button's label and releasing on its icon still clicks.
        const bool over = handler && HandlerFor(ControlAt(pixel)) == handler;
        SendUp(chain, over);
    }
}

// No hit test is made and pressed_ is left alone, so a covered control can be clicked and a held
// press goes on.
UISystem::ClickResult UISystem::Click(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return ClickResult::NotActive;
    const std::vector<GameObject*> path = ChainFor(control);
    if (!Canvas::RootOf(control) || std::none_of(path.begin(), path.end(), CatchesPointer))
        return ClickResult::NotAControl;
    const Chain chain = MakeChain(control);
    // Judged before the click, which may well hide the button it came from.
    const Button* button = chain.back()->GetComponent<Button>();
    const bool clickable = !button || button->IsInteractable();
    SendDown(chain);
    SendUp(chain, true);
    return clickable ? ClickResult::Clicked : ClickResult::NotInteractable;
}
