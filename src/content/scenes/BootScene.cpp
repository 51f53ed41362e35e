/*
 * Calls the shared builders for the settings, with their boot flag set, then for a tagged camera
 * with a dark blue background and a canvas whose one label is the title; it keeps no pointer to
 * what it made.
 */
#include "content/scenes/BootScene.hpp"

#include "content/scenes/SettingsBuilder.hpp"
#include "content/scenes/UiKit.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

void BootScene::Build() {
    SettingsBuilder::Build({.bootScene = true});
    GameObject* camera = WorldKit::Object(
        {.name = "MainCamera", .position = {0, 10, -10}, .euler = {45, 0, 0}, .tag = "MainCamera"});
    camera->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.07f, 0.12f, 1);
    GameObject* canvas = UiKit::Canvas("Splash", 0);
    UiKit::Label({.name = "Title", .parent = canvas->transform(), .size = {1000, 200}},
                 {.text = "VOLTLANE", .fontSize = 140, .color = Color(1, 0.85f, 0.3f, 1)});
}
