/*
 * Builds a two-part body by hand, hips with a jointed leg below, and checks that a Ragdoll on a
 * separate object switches it between animated (kinematic bodies, trigger colliders) and limp. The
 * root is assigned before the first frame, and that frame brings the parts into the animated
 * state.
 */
#include <gtest/gtest.h>

#include "kit/physics/Ragdoll.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/joints/CharacterJoint.hpp"
#include "platform/time/Engine.hpp"

TEST(Ragdoll, StartsAnimatedAndGoesLimpOnActivation) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetPosition({0, 3, 0});
    hips->AddComponent<Rigidbody>();
    hips->AddComponent<BoxCollider>();
    GameObject* leg = GameObject::Create("Leg", hips->transform());
    leg->transform()->SetLocalPosition({0, -1, 0});
    leg->AddComponent<Rigidbody>();
    leg->AddComponent<BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
    leg->AddComponent<CharacterJoint>()->connectedBody = hips->GetComponent<Rigidbody>();
    // This stored part is inactive and already kinematic, so an activation that also reached
    // inactive children would show up as a changed flag.
    GameObject::Create("Stored", hips->transform())->SetActive(false);
    GameObject::Find("Hips/Stored")->AddComponent<Rigidbody>()->isKinematic = true;
    Ragdoll* ragdoll = GameObject::Create("Puppet")->AddComponent<Ragdoll>();
    ragdoll->root = hips;
    engine.Frame(1.0f / 60);
    for (GameObject* part : {hips, leg}) {
        EXPECT_TRUE(part->GetComponent<Rigidbody>()->isKinematic) << part->name;
        EXPECT_TRUE(part->GetComponent<BoxCollider>()->isTrigger) << part->name;
    }
    engine.RunFrames(5);
    EXPECT_EQ(hips->transform()->position(), Vector3(0, 3, 0));

    ragdoll->ActivateRagdoll();
    EXPECT_FALSE(hips->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(leg->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_TRUE(GameObject::Find("Hips/Stored")->GetComponent<Rigidbody>()->isKinematic);  // inactive: untouched
    engine.RunSeconds(0.5f);
    // Nothing lies below to stop the fall. Under a gravity of 9.81, half a second from rest covers
    // about 1.2 units, well past the 0.5 asked for here.
    EXPECT_LT(hips->transform()->position().y, 2.5f);
    ragdoll->DeactivateRagdoll();
    engine.RunFrames(5);
    EXPECT_TRUE(leg->GetComponent<Rigidbody>()->isKinematic);
}
