#pragma once

class GameObject;
class Transform;

// The look of a fired soldier at each level, built from primitives: a trooper whose gear grows
// with the level (helmet, shoulder pads, a battery pack, a rifle, a visor, an antenna, a shield,
// a crest, a crown), who also grows in size and brightens. A player reads the level from the
// gear and the size, not from a badge.
class SoldierModels {
public:
    static constexpr int kLevels = 10;
    // The trooper of `level` (1 … kLevels) under `parent`, with an "Idle" and a "Run" animation.
    static GameObject* Build(Transform* parent, int level);

private:
    static GameObject* BuildTemplate(int level);
};
