/*
 * Builds one socket from a SocketDesc: a root with the trigger volume, the Kiv_Slot and the touch
 * area, and two child tiles for the open and locked looks. Both tiles are created whatever the
 * starting state, with just one active, so the other look is ready to be switched on. The slot
 * receives pointers to both tiles, the price label and the effect.
 */
#include "content/scenes/SocketBuilder.hpp"

#include "board/Kiv_PartTouchArea.hpp"
#include "circuit/Kiv_CircuitWiring.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/TextLabel.hpp"

Kiv_Slot* SocketBuilder::Build(const SocketDesc& desc) {
    GameObject* object = WorldKit::Object({.name = desc.name, .parent = desc.parent, .position = desc.position});
    // Centre 1.25 and height 2.5 make the volume run from the floor at 0 up to 2.5. Its width of
    // 2.2 equals kSocketSpacing, so neighbours at that spacing meet edge to edge without
    // overlapping.
    WorldKit::Box(object, {.size = SceneLayout::kSocketVolumeSize,
                           .center = SceneLayout::kSocketVolumeCenter,
                           .isTrigger = true});
    WorldKit::Mesh(object, {.shape = PrimitiveType::Cylinder,
                            .color = Color(0.12f, 0.13f, 0.16f, 1),
                            .position = {0, 0.08f, 0},
                            .scale = {1.9f, 0.08f, 1.9f},
                            .name = "Base",
                            .shadows = false});
    auto* socket = object->AddComponent<Kiv_Slot>();
    socket->isUnlocked = desc.unlocked;
    socket->cost = desc.cost;
    // The socket's volume is its touch area too: a press on its ring picks up the part on it.
    object->AddComponent<Kiv_PartTouchArea>()->socket = socket;

    // Uses the same flag as isUnlocked, and the locked tile uses its opposite; if they disagreed,
    // a socket for sale would look open.
    GameObject* open = WorldKit::Object({.name = "Unlocked", .parent = object->transform(), .active = desc.unlocked});
    WorldKit::Mesh(open, {.shape = PrimitiveType::Cylinder,
                          .color = desc.tint,
                          .position = {0, 0.12f, 0},
                          .scale = {1.6f, 0.05f, 1.6f},
                          .name = "Ring",
                          .shadows = false});
    // As thick as the ring but 0.03 higher and narrower (1.2 against 1.6), so the tint shows as a
    // border around it.
    WorldKit::Mesh(open, {.shape = PrimitiveType::Cylinder,
                          .color = Color(0.1f, 0.12f, 0.15f, 1),
                          .position = {0, 0.15f, 0},
                          .scale = {1.2f, 0.05f, 1.2f},
                          .name = "Pad",
                          .shadows = false});
    socket->unlockedTile = open;

    GameObject* locked = WorldKit::Object({.name = "Locked", .parent = object->transform(), .active = !desc.unlocked});
    WorldKit::Mesh(locked, {.shape = PrimitiveType::Box,
                            .color = Color(0.35f, 0.35f, 0.38f, 1),
                            .position = {0, 0.25f, 0},
                            .scale = {1.5f, 0.3f, 1.5f},
                            .name = "Lid"});
    // Centred at 0.6 and 0.4 high, it starts at 0.4, which is the lid's top (0.25 plus half of
    // 0.3).
    WorldKit::Mesh(locked, {.shape = PrimitiveType::Box,
                            .color = Color(0.85f, 0.7f, 0.2f, 1),
                            .position = {0, 0.6f, 0.4f},
                            .scale = {0.5f, 0.4f, 0.2f},
                            .name = "Padlock"});
    socket->lockedTile = locked;
    socket->priceTxt = WorldKit::Label(locked, {.name = "Price",
                                                .text = "",
                                                .position = {0, 0.9f, -0.45f},
                                                .fontSize = 5.5f,
                                                .color = Color(1, 0.85f, 0.3f, 1)});
    // Hung on the root, so hiding either tile doesn't hide the spark.
    socket->onSlotFX = WorldKit::Effect(object,
                                        {.name = "SlotFX", .color = desc.tint, .burst = 18, .position = {0, 0.5f, 0}});
    if (desc.wired) object->AddComponent<Kiv_CircuitWiring>();
    return socket;
}
