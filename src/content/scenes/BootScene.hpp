#pragma once

// Scene 0: the settings object with the LevelLoader, a camera and a title. Once the publisher
// kit is ready the progress controller goes on to the tutorial or the last level entered.
class BootScene {
public:
    static void Build();
};
