/*
 * Switches the layers off in each frame that finds a panel active in the hierarchy, and on again
 * once none is.
 */
#include "content/feedback/QuietUnderPanels.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

bool QuietUnderPanels::AnyPanelOpen() const {
    for (const Ref<GameObject>& panel : panels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void QuietUnderPanels::LateUpdate() {
    const bool shown = !AnyPanelOpen();
    // SetActive is called only on a change, not every frame.
    for (const Ref<GameObject>& layer : layers)
        if (layer && layer->activeSelf() != shown) layer->SetActive(shown);
}

void QuietUnderPanels::Inspect(Inspector& in) {
    in.Field("panels", panels);
    in.Field("layers", layers);
}
