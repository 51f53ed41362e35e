#pragma once

class GameObject;

// The fill of a health bar (the base's and every tower's): it slides left and shrinks along its
// local x as health is lost. The numbers are bound to the bar's geometry in the scenes.
struct HealthBarFill {
    static constexpr float kEmptyX = -7.5f;    // fill position when empty
    static constexpr float kFullScale = 3.0f;  // fill x scale when full

    // Shows `hp` of `maxHp`; a max of 0 shows a full bar. An absent fill is skipped.
    static void Show(GameObject* fill, int hp, int maxHp);
};
