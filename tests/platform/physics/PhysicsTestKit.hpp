/*
 * Builds the boxes and records the messages that the physics tests compare with. Objects made with
 * the same log write to one list, so the order of its lines is the order in which messages reached
 * all of them. The caller owns that list and has to keep it alive while messages can still arrive.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

// Writes every physics and pointer message its object gets as "<object> <message> <other>".
struct MessageLog : MonoBehaviour {
    std::vector<std::string>* lines = nullptr;
    void Note(const std::string& what, Collider* other) {
        // With a null other, as for the pointer messages, the line ends after the message, as in
        // "Near down".
        lines->push_back(gameObject()->name + " " + what + (other ? " " + other->gameObject()->name : ""));
    }
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }
    void OnCollisionEnter(Collider* other) override { Note("hit", other); }
    void OnCollisionExit(Collider* other) override { Note("part", other); }
    void OnMouseDown() override { Note("down", nullptr); }
    void OnMouseUp() override { Note("up", nullptr); }
};

inline GameObject* MakeBox(const std::string& name, Vector3 position, std::vector<std::string>* log = nullptr,
                           bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->isTrigger = trigger;
    // Note writes through lines unchecked, so an object without a log gets no MessageLog at all.
    if (log) go->AddComponent<MessageLog>()->lines = log;
    return go;
}

inline Rigidbody* MakeKinematic(GameObject* go) {
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    return rb;
}

// Only whole lines count: "Unit enter Zone" does not match "Unit enter Zone2".
inline int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}
