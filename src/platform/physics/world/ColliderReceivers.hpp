#pragma once

class Collider;
class GameObject;

// What the messages of a collider's pairs need: the collider, its object and its body's object
// when that is another.
struct ColliderReceivers {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    GameObject* beside = nullptr;
};
