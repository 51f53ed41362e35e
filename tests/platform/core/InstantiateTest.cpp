/*
 * Checks that copying an object tree gives an independent tree: Refs between members of the
 * original lead to their counterparts in the copy, while Refs to objects outside it are kept as
 * they are. Most of the tests copy one turret template, whose gun and barrel point at each other,
 * and compare the copy's Refs, callbacks and placement with the original. Template objects do not
 * wake when built, so the log starts with the callbacks of the first copy. Awake and OnEnable run
 * before Instantiate returns, and Start waits for the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

struct Barrel;

// Holds a Ref of each kind a copy has to deal with: to a component, to its own transform, to an
// outside object, in a vector, and inside an event listener. Callbacks are logged under the
// object's name, which tells a copy's root, with its "(Clone)" ending, from the template.
struct Gun : MonoBehaviour {
    // A plain pointer, so a copy writes to the same log as the object it was made from.
    Log* log = nullptr;
    Ref<Barrel> barrel;
    Ref<GameObject> target;  // outside the template
    Ref<Transform> self;
    std::vector<Ref<GameObject>> parts;
    SceneEvent<int> onFire;
    int fired = 0;
    explicit Gun(Log* into) : log(into) {}
    void Awake() override { log->push_back(gameObject()->name + ".Gun.Awake"); }
    void OnEnable() override { log->push_back(gameObject()->name + ".Gun.OnEnable"); }
    void Start() override { log->push_back(gameObject()->name + ".Gun.Start"); }
};

struct Barrel : MonoBehaviour {
    Log* log = nullptr;
    Ref<Gun> gun;
    explicit Barrel(Log* into) : log(into) {}
    void Awake() override { log->push_back(gameObject()->name + ".Barrel.Awake"); }
    void OnEnable() override { log->push_back(gameObject()->name + ".Barrel.OnEnable"); }
};

// Builds a template with the Gun on its root, the barrel as child 0 and an inactive spare as child
// 1. The tests rely on this child order when they look up counterparts with GetChild.
struct Fixture {
    // Comes before engine so that it outlives the components the engine tears down.
    Log log;
    Engine engine;
    GameObject* target = nullptr;
    GameObject* tmpl = nullptr;
    Gun* gun = nullptr;
    Barrel* barrel = nullptr;
    Fixture() {
        engine.NewScene("Test");
        target = GameObject::Create("Target");
        tmpl = GameObject::CreateTemplate("Turret");
        tmpl->SetTag("Enemy");
        tmpl->layer = 3;
        gun = tmpl->AddComponent<Gun>(&log);
        GameObject* barrelObject = GameObject::Create("Barrel", tmpl->transform());
        barrel = barrelObject->AddComponent<Barrel>(&log);
        GameObject* spare = GameObject::Create("Spare", tmpl->transform());
        spare->AddComponent<Barrel>(&log);
        // An inactive child lets the tests see that a copy keeps the switched-off state and that
        // its callbacks wait for activation.
        spare->SetActive(false);
        gun->barrel = barrel;
        gun->target = target;
        gun->self = tmpl->transform();
        // Two entries lie inside the template and one outside, so a copied vector must come out
        // with a mix of changed and unchanged Refs.
        gun->parts = {barrelObject, spare, target};
        barrel->gun = gun;
        // The listener catches the gun as a Ref rather than a raw pointer, so that copying can
        // re-point it like a field.
        gun->onFire.AddListener([g = Ref<Gun>(gun)](int n) { g->fired += n; });
    }
};
}  // namespace

TEST(Instantiate, RefsInsideTheCopyPointIntoItAndOutsideRefsStay) {
    Fixture f;
    GameObject* copy = Object::Instantiate(f.tmpl);
    ASSERT_NE(nullptr, copy);
    // The ending goes on the root's name alone; the children keep theirs, as the
    // "Barrel.Barrel.Awake" entries in a later test show.
    EXPECT_EQ("Turret(Clone)", copy->name);
    EXPECT_EQ("Enemy", copy->tag());
    EXPECT_EQ(3, copy->layer);
    auto* gun = copy->GetComponent<Gun>();
    ASSERT_NE(nullptr, gun);
    ASSERT_EQ(2, copy->transform()->childCount());
    GameObject* barrelObject = copy->transform()->GetChild(0)->gameObject();
    GameObject* spare = copy->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(barrelObject->GetComponent<Barrel>(), gun->barrel.get());
    EXPECT_EQ(gun, barrelObject->GetComponent<Barrel>()->gun.get());
    EXPECT_EQ(copy->transform(), gun->self.get());
    EXPECT_EQ(f.target, gun->target.get());
    EXPECT_EQ((std::vector<Ref<GameObject>>{barrelObject, spare, f.target}), gun->parts);
    // Fires the copy's event to find out which gun its listener holds: the 2 must land on the
    // copy, and the template's count must stay at 0.
    gun->onFire.Invoke(2);
    EXPECT_EQ(2, gun->fired);
    EXPECT_EQ(0, f.gun->fired);
    // The template is untouched.
    EXPECT_EQ(f.barrel, f.gun->barrel.get());
    EXPECT_EQ(f.gun, f.barrel->gun.get());
}

TEST(Instantiate, EachCopyOfOneTemplatePointsIntoItself) {
    Fixture f;
    std::vector<GameObject*> copies;
    // The copies are all made before the first check, so a Ref that leaked from one copying into
    // the next would be seen to point into a sibling.
    for (int i = 0; i < 3; ++i) copies.push_back(Object::Instantiate(f.tmpl));
    for (GameObject* copy : copies) {
        auto* gun = copy->GetComponent<Gun>();
        EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Barrel>(), gun->barrel.get());
        EXPECT_EQ(copy->transform(), gun->self.get());
        EXPECT_EQ(f.target, gun->target.get());
    }
}

TEST(Instantiate, CallbacksOfTheCopyRunInsideTheCallAndStartLater) {
    Fixture f;
    GameObject* copy = Object::Instantiate(f.tmpl);
    // A component gets its Awake and OnEnable together, and the parent's pair comes before the
    // child's. The spare is inactive, so it adds nothing yet.
    EXPECT_EQ((Log{"Turret(Clone).Gun.Awake", "Turret(Clone).Gun.OnEnable", "Barrel.Barrel.Awake",
                   "Barrel.Barrel.OnEnable"}),
              f.log);
    GameObject* spare = copy->transform()->GetChild(1)->gameObject();
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_TRUE(copy->activeSelf());
    f.log.clear();
    f.engine.Frame(kFrame);
    // Just one entry, because Barrel has no Start of its own.
    EXPECT_EQ((Log{"Turret(Clone).Gun.Start"}), f.log);
    f.log.clear();
    spare->SetActive(true);
    EXPECT_EQ((Log{"Spare.Barrel.Awake", "Spare.Barrel.OnEnable"}), f.log);
}

TEST(Instantiate, DisabledComponentsAndInactiveRootsKeepTheirState) {
    Fixture f;
    f.gun->SetEnabled(false);
    GameObject* copy = Object::Instantiate(f.tmpl);
    EXPECT_FALSE(copy->GetComponent<Gun>()->enabled());
    // A disabled component still gets Awake, but no OnEnable. Its state does not affect the barrel
    // below it.
    EXPECT_EQ((Log{"Turret(Clone).Gun.Awake", "Barrel.Barrel.Awake", "Barrel.Barrel.OnEnable"}), f.log);

    f.log.clear();
    // With the root switched off nothing in the copy is active, so no callback runs at all, not
    // even Awake.
    f.tmpl->SetActive(false);
    GameObject* sleeping = Object::Instantiate(f.tmpl);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(Log{}, f.log);
}

TEST(Instantiate, ACopyOfASceneObjectIsRePointedToo) {
    Fixture f;
    GameObject* first = Object::Instantiate(f.tmpl);
    // Passing a component copies the whole object it sits on, children included, and returns the
    // matching component of the copy.
    Gun* second = Object::Instantiate(first->GetComponent<Gun>());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("Turret(Clone)(Clone)", second->gameObject()->name);
    EXPECT_EQ(second->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Barrel>(),
              second->barrel.get());
    EXPECT_EQ(f.target, second->target.get());
}

TEST(Instantiate, PlacementAndParentRules) {
    Fixture f;
    f.tmpl->transform()->SetLocalPosition({1, 2, 3});
    f.tmpl->transform()->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalPosition({10, 0, 0});
    // With an offset of (10, 0, 0) and a scale of 2, world = 10 + 2 * local on x and 2 * local on
    // y and z. The expected positions below follow from this.
    holder->transform()->SetLocalScale({2, 2, 2});
    // A scene object under the holder, to copy from: its world placement is (12, 0, 0).
    GameObject* placed = GameObject::Create("Placed", holder->transform());
    placed->transform()->SetLocalPosition({1, 0, 0});
    // Turns about another axis than the template's 90 degrees, so a rotation that was added
    // instead of replaced would be noticed.
    const Quaternion given = Quaternion::Euler({0, 0, 45});

    struct Case {
        const char* what;
        GameObject* copy;
        Transform* parent;
        Vector3 position;
        Vector3 localPosition;
    };
    // By default the template's (1, 2, 3) is read as local to the new parent, giving (12, 4, 6) in
    // the world. With true it stays the world position, so local x is (1 - 10) / 2 = -4.5. A given
    // position is in world space even with a parent: (10, 2, 0) becomes local (0, 1, 0). A scene
    // child copied without a parent keeps its world position, so its local x goes from 1 to 12.
    const std::vector<Case> cases{
        {"template", Object::Instantiate(f.tmpl), nullptr, {1, 2, 3}, {1, 2, 3}},
        {"under a parent, local",
         Object::Instantiate(f.tmpl, holder->transform()),
         holder->transform(),
         {12, 4, 6},
         {1, 2, 3}},
        {"under a parent, world",
         Object::Instantiate(f.tmpl, holder->transform(), true),
         holder->transform(),
         {1, 2, 3},
         {-4.5f, 1, 1.5f}},
        {"given placement", Object::Instantiate(f.tmpl, Vector3{5, 5, 5}, given), nullptr, {5, 5, 5}, {5, 5, 5}},
        {"given placement and parent",
         Object::Instantiate(f.tmpl, Vector3{10, 2, 0}, given, holder->transform()),
         holder->transform(),
         {10, 2, 0},
         {0, 1, 0}},
        {"scene child, no parent", Object::Instantiate(placed), nullptr, {12, 0, 0}, {12, 0, 0}},
    };
    for (const Case& c : cases) {
        Transform* t = c.copy->transform();
        EXPECT_EQ(c.parent, t->parent()) << c.what;
        EXPECT_EQ(c.position, t->position()) << c.what << " " << t->position().x << "," << t->position().y;
        EXPECT_EQ(c.localPosition, t->localPosition()) << c.what;
    }
    // Rotations are compared by the angle between them, which leaves room for rounding. The
    // indexes refer to the order of cases: 0 keeps the template's turn, while 3 and 4 take the
    // given one.
    EXPECT_TRUE(Quaternion::Angle(Quaternion::Euler({0, 90, 0}), cases[0].copy->transform()->rotation()) < 1e-3f);
    EXPECT_TRUE(Quaternion::Angle(given, cases[3].copy->transform()->rotation()) < 1e-3f);
    EXPECT_TRUE(Quaternion::Angle(given, cases[4].copy->transform()->rotation()) < 1e-3f);
}

TEST(Instantiate, ARefToAFreedObjectStaysAbsentEvenWhenItsSlotIsReused) {
    struct Holder : MonoBehaviour {
        Ref<GameObject> gone;
        Ref<GameObject> kept;
    };
    Engine engine;
    engine.NewScene("Test");
    GameObject* tmpl = GameObject::CreateTemplate("Box");
    auto* holder = tmpl->AddComponent<Holder>();
    GameObject* doomed = GameObject::Create("Doomed", tmpl->transform());
    // Read before the object is freed, as the pointer can't be used afterwards.
    const std::uint32_t doomedSlot = doomed->HandleIndex();
    holder->gone = doomed;
    Object::DestroyImmediate(doomed);
    // New objects inside the template until one takes the freed slot (the next one, as it is).
    GameObject* reuser = nullptr;
    // Misses stay in the template as further children, so slots they took are not handed out
    // again. The limit of 64 keeps the loop finite if the slot does not come back.
    for (int i = 0; i < 64 && !reuser; ++i) {
        GameObject* made = GameObject::Create("Made", tmpl->transform());
        if (made->HandleIndex() == doomedSlot) reuser = made;
    }
    // Without a reused slot the checks below would prove nothing, so the test stops here.
    ASSERT_NE(nullptr, reuser);
    holder->kept = reuser;

    GameObject* copy = Object::Instantiate(tmpl);
    auto* copied = copy->GetComponent<Holder>();
    // gone and kept now share a slot number but not an object. A copy that matched Refs by slot
    // alone would turn gone into a Ref to the copy of the new child.
    EXPECT_FALSE(copied->gone);
    ASSERT_TRUE(copied->kept);
    EXPECT_NE(reuser, copied->kept.get());
    EXPECT_EQ(copy->transform(), copied->kept->transform()->parent());
    EXPECT_FALSE(holder->gone);
}

TEST(Instantiate, ACopyMayInstantiateFromItsAwake) {
    // The inner copy is made while the outer one wakes; each must be re-pointed into itself.
    struct Link : MonoBehaviour {
        Ref<Link> partner;
        Ref<GameObject> spawnOnAwake;
        Ref<GameObject> spawned;
        void Awake() override {
            // What was spawned is stored in the copy, so the test can reach the inner copy through
            // it. The inner links have no spawnOnAwake, which ends the nesting after one level.
            if (spawnOnAwake) spawned = Object::Instantiate(spawnOnAwake.get());
        }
    };
    Engine engine;
    engine.NewScene("Test");
    GameObject* inner = GameObject::CreateTemplate("Inner");
    auto* innerA = inner->AddComponent<Link>();
    auto* innerB = GameObject::Create("B", inner->transform())->AddComponent<Link>();
    innerA->partner = innerB;
    innerB->partner = innerA;
    GameObject* outer = GameObject::CreateTemplate("Outer");
    auto* outerA = outer->AddComponent<Link>();
    auto* outerB = GameObject::Create("B", outer->transform())->AddComponent<Link>();
    outerA->partner = outerB;
    outerB->partner = outerA;
    // The inner template lies outside the outer one, so the outer copy's Ref still leads to the
    // template itself when its Awake runs.
    outerA->spawnOnAwake = inner;

    GameObject* copy = Object::Instantiate(outer);
    auto* a = copy->GetComponent<Link>();
    auto* b = copy->transform()->GetChild(0)->GetComponent<Link>();
    // The outer pair is checked after the inner copying has come and gone, so it shows that the
    // nested call did not disturb the outer one's Refs.
    EXPECT_EQ(b, a->partner.get());
    EXPECT_EQ(a, b->partner.get());
    ASSERT_TRUE(a->spawned);
    EXPECT_EQ("Inner(Clone)", a->spawned->name);
    auto* innerCopyA = a->spawned->GetComponent<Link>();
    auto* innerCopyB = a->spawned->transform()->GetChild(0)->GetComponent<Link>();
    EXPECT_EQ(innerCopyB, innerCopyA->partner.get());
    EXPECT_EQ(innerCopyA, innerCopyB->partner.get());
    EXPECT_EQ(innerB, innerA->partner.get());
}

TEST(Instantiate, ACopyWithoutSomeChildrenLeavesThemAndEveryRefToThemOut) {
    Fixture f;
    // The barrel holds the only Barrel the gun points at; a child under it goes with it.
    GameObject* sight = GameObject::Create("Sight", f.barrel->transform());
    // parts now holds barrel, spare, target and sight. The sight is not named in leftOut and drops
    // out through its parent.
    f.gun->parts.push_back(sight);
    const GameObject* leftOut[] = {f.barrel->gameObject()};
    f.log.clear();
    GameObject* copy = Object::InstantiateWithout(f.tmpl, leftOut, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_EQ(1, copy->transform()->childCount());
    GameObject* spare = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ("Spare", spare->name);
    EXPECT_EQ(Vector3(1, 2, 3), copy->transform()->position());
    auto* gun = copy->GetComponent<Gun>();
    EXPECT_FALSE(gun->barrel);
    EXPECT_EQ(copy->transform(), gun->self.get());
    EXPECT_EQ(f.target, gun->target.get());
    // Refs to left-out objects become null in place instead of being erased, so the vector keeps
    // its four entries and their positions.
    EXPECT_EQ((std::vector<Ref<GameObject>>{nullptr, spare, f.target, nullptr}), gun->parts);
    // Nothing left out wakes; the rest wakes as in any copy.
    EXPECT_EQ((Log{"Turret(Clone).Gun.Awake", "Turret(Clone).Gun.OnEnable"}), f.log);
    // The original keeps all it had.
    EXPECT_EQ(f.barrel, f.gun->barrel.get());
    EXPECT_EQ(2, f.tmpl->transform()->childCount());
    EXPECT_EQ(sight, f.gun->parts.back().get());
}
