#include "interface/PopupSpawner.hpp"

#include <string>
#include <vector>

#include "interface/UIController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Random.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Text.hpp"

namespace {
// A copy of `original` under the holder, or none (with an error line) when the scene lacks one.
Text* CopyUnderHolder(const Ref<GameObject>& original, const Ref<Transform>& holder, GameObject** made = nullptr) {
    if (!original || !holder) {
        Debug::LogError("UIController has no expression template or holder");
        return nullptr;
    }
    GameObject* copy = Object::Instantiate(original.get(), holder.get());
    if (made) *made = copy;
    Text* label = copy->GetComponentInChildren<Text>(true);
    if (!label) Debug::LogError(copy->GetName() + " has no text label");
    return label;
}

// An empty list is a scene mistake: the copy keeps its template's text or colour.
template <class T>
const T* Pick(const std::vector<T>& list, int index, const char* what) {
    if (list.empty()) {
        Debug::LogError(std::string("UIController has no ") + what);
        return nullptr;
    }
    return &list[static_cast<std::size_t>(Mathf::Clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

int Count(const auto& list) { return static_cast<int>(list.size()); }

// A uniform index in [0, end); an empty range gives 0.
int RandomIndex(int end) { return Random::Range(0, end > 0 ? end : 0); }
}  // namespace

void PopupSpawner::SpawnExpressionPositive(UIController& ui) {
    if (ui.expressionStaticHolder && ui.expressionStaticHolder->childCount() > 0) return;
    Text* label = CopyUnderHolder(ui.expressionTxtPositive, ui.expressionStaticHolder);
    if (!label) return;
    const auto& words = ui.expressionTextsPositive;
    if (const auto* word = Pick(words, RandomIndex(Count(words)), "praise words")) label->text = *word;
    // The last colour of the list is kept for the fixed-place praise.
    const auto& colors = ui.expressionColors;
    if (const auto* color = Pick(colors, RandomIndex(Count(colors) - 1), "praise colours")) label->color = *color;
}

void PopupSpawner::SpawnExpressionNegative(UIController& ui) {
    Text* label = CopyUnderHolder(ui.expressionTxtPositive, ui.expressionStaticHolder);
    if (!label) return;
    const auto& words = ui.expressionTextsNegative;
    if (const auto* word = Pick(words, RandomIndex(Count(words)), "blame words")) label->text = *word;
    label->color = Color::red();
}

int PopupSpawner::SpawnStaticExpression(UIController& ui, bool isPerfect, int perfectCounter) {
    GameObject* copy = nullptr;
    Text* label = CopyUnderHolder(ui.expressionStaticTxt, ui.expressionStaticHolder, &copy);
    if (!copy) return perfectCounter;
    if (!isPerfect) {
        if (label) {
            const auto& words = ui.expressionTextsPositive;
            if (const auto* word = Pick(words, RandomIndex(Count(words)), "praise words")) label->text = *word;
            const auto& colors = ui.expressionColors;
            if (const auto* color = Pick(colors, RandomIndex(Count(colors)), "praise colours")) label->color = *color;
        }
        return 0;
    }
    // Past the last perfect word the run keeps showing it.
    if (label) {
        if (const auto* word = Pick(ui.expressionPerfectTexts, perfectCounter, "perfect words")) label->text = *word;
        if (const auto* color = Pick(ui.expressionPerfectColors, perfectCounter, "perfect colours"))
            label->color = *color;
    }
    if (auto* animator = copy->GetComponentInChildren<Animator>(true)) animator->Play("ExpStatic_AppearPerfect");
    return perfectCounter + 1;
}

Routine PopupSpawner::FlyCash(Ref<GameObject> original, Ref<Transform> holder, int amount, Vector3 startPos,
                              Vector3 endPos, float rate, int limit, bool red) {
    if (rate <= 0) {
        // Such a popup would never arrive and would stay on the screen until the scene ends.
        Debug::LogError("A cash popup needs a positive speed");
        co_return;
    }
    if (holder && holder->childCount() > limit) co_return;
    GameObject* made = nullptr;
    Text* label = CopyUnderHolder(original, holder, &made);
    if (!made) co_return;
    Ref<GameObject> popup = made;
    made->transform()->SetPosition(startPos);
    if (label) {
        label->text = "$" + NumberFormat::Plain(amount);
        if (red) label->color = Color::red();
    }
    float t = 0;
    while (true) {
        if (!popup) co_return;
        t += Time::deltaTime() * rate;
        const float c = Mathf::Clamp01(t);
        popup->transform()->SetPosition(startPos + (endPos - startPos) * c);
        // Grows to 1.0 over the first half, then restarts from 0.75 and shrinks to nothing.
        const float scale = t < 0.5f ? 0.5f + (1.5f - 0.5f) * c : 1.5f + (0.0f - 1.5f) * c;
        popup->transform()->SetLocalScale({scale, scale, scale});
        co_await WaitForNextFrame();
        if (t >= 1) {
            if (popup) Object::Destroy(popup.get());
            co_return;
        }
    }
}
