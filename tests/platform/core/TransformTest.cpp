/*
 * Checks how local and world placement are derived from each other through the parent chain, and
 * how reparenting, sibling order, path lookup and activity behave. The tests share a Fixture whose
 * parent is moved, turned and scaled, so a step that is skipped or applied in the wrong order
 * gives a visibly different result. The expected positions can be worked out by hand: scale first,
 * then rotate, then add the parent's position.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
// Compares by the angle between the rotations with a small tolerance, since rounding rules out an
// exact match of components.
bool Near(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 1e-3f; }

struct Fixture {
    Engine engine;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Fixture() {
        engine.NewScene("Test");
        parent = GameObject::Create("Parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
        parent->transform()->SetLocalScale({2, 2, 2});
        child = GameObject::Create("Child", parent->transform());
        child->transform()->SetLocalPosition({0, 0, 1});
        child->transform()->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
        child->transform()->SetLocalScale({1, 3, 1});
    }
};
}  // namespace

TEST(Transform, WorldValuesComeThroughTheParents) {
    Fixture f;
    Transform* t = f.child->transform();
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
    EXPECT_EQ((Vector3{12, 0, 0}), t->position());  // forward of a 90° yaw is +x, scaled by 2
    EXPECT_TRUE(Near(Quaternion::Euler({0, 90, 30}), t->rotation()));
    EXPECT_EQ((Vector3{2, 6, 2}), t->lossyScale());
    EXPECT_EQ((Vector3{12, 0, 0}), f.parent->transform()->TransformPoint({0, 0, 1}));
    EXPECT_EQ((Vector3{0, 0, 1}), f.parent->transform()->InverseTransformPoint({12, 0, 0}));

    f.parent->transform()->SetLocalPosition({0, 5, 0});  // moving the parent moves the child
    EXPECT_EQ((Vector3{2, 5, 0}), t->position());
    t->SetPosition({0, 5, 4});
    // The same steps undone in reverse: (0, 5, 4) less the parent's (0, 5, 0) is (0, 0, 4),
    // turning back by 90° gives (-4, 0, 0), and halving gives (-2, 0, 0).
    EXPECT_EQ((Vector3{-2, 0, 0}), t->localPosition());
    t->SetRotation(Quaternion::identity());
    // To face along the world axes the child has to cancel its parent's yaw of 90°.
    EXPECT_TRUE(Near(Quaternion::Euler({0, -90, 0}), t->localRotation()));
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Fixture f;
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetLocalPosition({0, 0, -5});
    Transform* t = f.child->transform();
    const Vector3 world = t->position();
    const Quaternion worldRotation = t->rotation();

    // By default the world placement is kept and the local values are recomputed. Other is neither
    // turned nor scaled, so the local position is just the difference: (12, 0, 0) less (0, 0, -5)
    // is (12, 0, 5).
    t->SetParent(other->transform());
    EXPECT_EQ(world, t->position());
    EXPECT_TRUE(Near(worldRotation, t->rotation()));
    EXPECT_EQ((Vector3{2, 6, 2}), t->lossyScale());
    EXPECT_EQ((Vector3{12, 0, 5}), t->localPosition());

    // With false the local values stay and the world ones change: (12, 0, 5) doubles to (24, 0,
    // 10), the yaw turns it to (10, 0, -24), and adding (10, 0, 0) gives (20, 0, -24).
    t->SetParent(f.parent->transform(), false);
    EXPECT_EQ((Vector3{12, 0, 5}), t->localPosition());
    EXPECT_EQ((Vector3{20, 0, -24}), t->position());

    // A null parent makes the child a root of the scene, again with its world position kept.
    t->SetParent(nullptr);
    EXPECT_EQ(nullptr, t->parent());
    EXPECT_EQ((Vector3{20, 0, -24}), t->position());
    EXPECT_EQ(3u, SceneManager::GetActiveScene().GetRootGameObjects().size());  // Parent, Other, Child
}

TEST(Transform, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Fixture f;
    Transform* p = f.parent->transform();
    GameObject* b = GameObject::Create("B", p);
    GameObject* c = GameObject::Create("C", p);
    // Reads the children afresh on each call and puts a space after each name, hence the trailing
    // space in the expected strings.
    auto names = [&] {
        std::string s;
        for (Transform* t : p->children()) s += t->gameObject()->name + " ";
        return s;
    };
    EXPECT_EQ("Child B C ", names());
    EXPECT_EQ(2, c->transform()->GetSiblingIndex());
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ("C Child B ", names());
    c->transform()->SetAsLastSibling();
    EXPECT_EQ("Child B C ", names());
    // An index past the end is clamped, so with three children 99 puts B at index 2.
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ("Child C B ", names());
    EXPECT_EQ(b->transform(), p->GetChild(2));
    EXPECT_EQ(3, p->childCount());
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    Fixture f;
    Transform* t = f.parent->transform();
    t->SetLocalEulerAngles({-90, -45, 370});
    const Vector3 e = t->localEulerAngles();
    for (float v : {e.x, e.y, e.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 360.0f);
    }
    // The angles read back may be a different triple from the one set, such as 10 for 370, so the
    // rotations are compared and not the numbers.
    EXPECT_TRUE(Near(Quaternion::Euler({-90, -45, 370}), Quaternion::Euler(e)));
    t->SetEulerAngles({0, 270, 0});
    EXPECT_NEAR(270.0f, t->eulerAngles().y, 1e-3f);
}

TEST(Transform, FindByPathAndActiveInHierarchy) {
    Fixture f;
    GameObject* hand = GameObject::Create("Hand", f.child->transform());
    // A path given to a transform starts below it and leaves out its own name, unlike
    // GameObject::Find, where the root's name comes first.
    EXPECT_EQ(hand->transform(), f.parent->transform()->Find("Child/Hand"));
    EXPECT_EQ(nullptr, f.parent->transform()->Find("Child/Foot"));
    EXPECT_EQ(hand, GameObject::Find("Parent/Child/Hand"));
    EXPECT_EQ(nullptr, GameObject::Find("Child/Hand"));  // paths start at a root
    EXPECT_EQ("Parent/Child/Hand", hand->Path());

    f.parent->SetActive(false);
    // Switching the parent off leaves the hand's own flag as it was; only the combined state
    // changes.
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(hand->activeInHierarchy());
    EXPECT_EQ(hand, GameObject::Find("Parent/Child/Hand"));  // finding by path sees inactive objects
}

TEST(Transform, MovingUnderAnInactiveParentSwitchesTheObjectOff) {
    struct Watch : MonoBehaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Fixture f;
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    auto* w = GameObject::Create("Mover")->AddComponent<Watch>();
    // Adding the component to an active object has already enabled it once. This move disables it
    // without touching its own flags, and moving it back out enables it a second time.
    w->transform()->SetParent(sleeping->transform());
    EXPECT_FALSE(w->isActiveAndEnabled());
    EXPECT_EQ(1, w->disables);
    w->transform()->SetParent(nullptr);
    EXPECT_TRUE(w->isActiveAndEnabled());
    EXPECT_EQ(2, w->enables);
}
