/*
 * Writes one entry of the list into the material's base colour at the start; an empty list is
 * logged as an error and leaves the colour alone.
 */
#include "kit/visual/RandomColor.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/Debug.hpp"

void RandomColor::Start() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    if (colors.empty()) {
        Debug::LogError("RandomColor on " + gameObject()->name + " has no colours to pick from");
        return;
    }
    // Used as an index without a further check, so it must stay below the list's size.
    const int pick = Random::Range(0, static_cast<int>(colors.size()));
    renderer->material()->SetColor("_BaseColor", colors[static_cast<std::size_t>(pick)]);
}

void RandomColor::Inspect(Inspector& in) { in.Field("colors", colors); }
