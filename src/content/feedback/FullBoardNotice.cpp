/*
 * Notices a refused purchase by comparing, not by being told. Start records each buy button with
 * its purchase count and adds a click listener that only raises a flag. LateUpdate then checks
 * whether a click left the count unchanged on a full grid, and if so Refused starts the shake and
 * posts the notice. The shake itself is played out in LateUpdate over the following frames.
 */
#include "content/feedback/FullBoardNotice.hpp"

#include <cmath>

#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "content/feedback/OverlaySparks.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

void FullBoardNotice::Start() {
    for (Kiv_BuyButton* buy : scene()->FindObjectsOfType<Kiv_BuyButton>(true)) {
        buttons_.push_back({buy, buy->purchases(), false, 0, RectTransform::Of(buy->gameObject())->anchoredPosition});
        Button* control = buy->button.get();
        if (!control) continue;
        const Ref<FullBoardNotice> self = this;
        // The listener keeps an index, not a pointer: buttons_ may move its entries as it grows.
        const std::size_t index = buttons_.size() - 1;
        control->onClick.AddListener([self, index] {
            if (self && index < self->buttons_.size()) self->buttons_[index].clicked = true;
        });
    }
}

void FullBoardNotice::LateUpdate() {
    const Kiv_GridController* grid = Kiv_GridController::Instance.get();
    for (Watched& watched : buttons_) {
        Kiv_BuyButton* buy = watched.button.get();
        if (!buy) continue;
        // A click that bought nothing while every cell is taken: the board refused it.
        const bool refused = watched.clicked && buy->purchases() == watched.purchases && grid &&
                             grid->UsedSlots() >= grid->MaxSlots();
        // Cleared every frame, refused or not, so a click is judged once, against the count of the
        // frame before.
        watched.clicked = false;
        watched.purchases = buy->purchases();
        if (refused) Refused(watched);
        if (watched.shaking <= 0) continue;
        watched.shaking -= Time::unscaledDeltaTime();
        const float left = std::max(watched.shaking, 0.0f) / shakeSeconds;
        // The swing fades as left falls from 1 to 0: halfway, 28 * 0.5 * sin(20) gives about 12.8.
        // The last step uses 0, which puts the button back exactly at rest.
        const float offset = watched.shaking > 0 ? 28 * left * std::sin(left * 40) : 0;
        RectTransform::Of(buy->gameObject())->anchoredPosition = watched.rest + Vector2{offset, 0};
    }
}

void FullBoardNotice::Refused(Watched& watched) {
    // Taken only when the button is still; during a shake its position includes the offset, and
    // repeated clicks would make it drift.
    if (watched.shaking <= 0) watched.rest = RectTransform::Of(watched.button->gameObject())->anchoredPosition;
    watched.shaking = shakeSeconds;
    Transform* layer = notices.get();
    if (!layer) return;
    // One notice at a time: a player tapping on keeps one message, not a pile of them.
    for (int i = 0; i < layer->childCount(); ++i)
        if (layer->GetChild(i)->gameObject()->name == "Notice") Object::Destroy(layer->GetChild(i)->gameObject());
    const Rect shop = RectTransform::Of(watched.button->gameObject())->ScreenRect();
    const Rect screen = RectTransform::Of(layer->gameObject())->ScreenRect();
    OverlaySparks::Notice(layer, {screen.center().x, shop.yMax() + shop.height * 0.45f, 0}, kText);
}

void FullBoardNotice::Inspect(Inspector& in) {
    in.Field("notices", notices);
    in.Field("shakeSeconds", shakeSeconds);
}
