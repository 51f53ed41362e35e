/*
 * Checks which colliders hear trigger enter, stay and exit messages, in what order and at which
 * physics step. The small tests place a few boxes that write into a shared log, advance one step
 * at a time and compare the lines word for word. The crowd tests move many boxes about and compare
 * the pairs the messages imply with a brute-force overlap test of the shapes. The rule behind them
 * is that a pair needs a trigger, a body and two different owners, and that leaving the world is
 * silent while moving apart is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PhysicsTestKit.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/world/PhysicsWorld.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Lines = std::vector<std::string>;

// Fixed step = frame step, so every frame runs exactly one physics step.
struct Triggers : ::testing::Test {
    Engine engine;
    // Boxes are given its address and write their lines here as messages arrive.
    Lines log;
    void SetUp() override {
        engine.NewScene("Test");
        Time::SetFixedDeltaTime(1.0f / 60);
    }
    Lines Step() {
        // Clearing first means the result holds the messages of this step alone.
        log.clear();
        engine.Frame(1.0f / 60);
        return log;
    }
};

// One step on, turning back at the edges of a square board `half` from its middle.
void MoveBouncing(Transform* t, Vector3& velocity, float half) {
    const Vector3 p = t->position() + velocity;
    // The turn affects the next move; this one still goes to p. With half = 12 and a speed of
    // 0.05, a box may stand at 12.03 and be back at 11.98 one step later.
    if (std::fabs(p.x) > half) velocity.x = -velocity.x;
    if (std::fabs(p.z) > half) velocity.z = -velocity.z;
    t->SetPosition(p);
}
}  // namespace

TEST_F(Triggers, KinematicBodyEntersStaysAndLeavesAStaticTrigger) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* mover = MakeBox("Mover", {5, 0, 0}, &log);
    MakeKinematic(mover);
    // Out of reach, so the later enter is known to come from the move.
    EXPECT_TRUE(Step().empty());

    mover->transform()->SetPosition({0.5f, 0, 0});
    // The order of the two lines is checked too.
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    EXPECT_EQ(Step(), (Lines{"Zone stay Mover", "Mover stay Zone"}));
    EXPECT_EQ(Step(), (Lines{"Zone stay Mover", "Mover stay Zone"}));

    mover->transform()->SetPosition({5, 0, 0});
    // The exit comes once, in the first step without overlap, and then nothing more.
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, StayComesOncePerPhysicsStepNotPerFrame) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeKinematic(MakeBox("Mover", {0.2f, 0, 0}, &log));
    // Uses up the enter message, so that what follows can be stays.
    Step();
    log.clear();
    Time::SetFixedDeltaTime(1.0f / 30);
    // Six frames of 1/60 cover 0.1 s, which holds three steps of 1/30. Step() is no use here, as
    // it would clear the log before each frame.
    for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(CountOf(log, "Zone stay Mover"), 3);
}

TEST_F(Triggers, CollidersWithoutABodyNeverReport) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeBox("Wall", {0.5f, 0, 0}, &log);
    MakeBox("OtherZone", {-0.5f, 0, 0}, &log, true);
    // The boxes overlap and two are triggers, but no Rigidbody is involved. The second step shows
    // that no stay follows either.
    EXPECT_TRUE(Step().empty());
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, SolidKinematicPairsDoNotReport) {
    MakeKinematic(MakeBox("A", {0, 0, 0}, &log));
    MakeKinematic(MakeBox("B", {0.5f, 0, 0}, &log));
    // Overlapping with bodies is not enough; at least one side must be a trigger.
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, TwoTriggersReportWhenOneHasABody) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeKinematic(MakeBox("Probe", {0.5f, 0, 0}, &log, true));
    // Although both sides are triggers, each gets one message and not two.
    EXPECT_EQ(Step(), (Lines{"Zone enter Probe", "Probe enter Zone"}));
}

TEST_F(Triggers, DisabledReceiversStillGetMessages) {
    MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<MessageLog>()->SetEnabled(false);
    // Made without a log, so just the zone's line can show up. Disabling its message component
    // must not silence it.
    MakeKinematic(MakeBox("Mover", {0.5f, 0, 0}));
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover"}));
}

TEST_F(Triggers, TheBodysObjectAlsoGetsItsChildCollidersMessages) {
    GameObject* root = GameObject::Create("Unit");
    // The root has a body and a log but no collider of its own, so a line of its own can come only
    // through its child.
    root->AddComponent<MessageLog>()->lines = &log;
    MakeKinematic(root);
    MakeBox("Sensor", {0, 0, 0}, &log, true, root->transform());
    MakeBox("Zone", {0.5f, 0, 0}, &log, false);
    // The zone has no body of its own; the sensor belongs to the unit's body.
    EXPECT_EQ(Step(), (Lines{"Sensor enter Zone", "Unit enter Zone", "Zone enter Sensor"}));
}

TEST_F(Triggers, CollidersOfOneBodyNeverPairUp) {
    GameObject* root = MakeBox("Unit", {0, 0, 0}, &log);
    MakeKinematic(root);
    MakeBox("Sensor", {0, 0, 0}, &log, true, root->transform());
    // The sensor lies right on the unit's solid, but both belong to the same body.
    EXPECT_TRUE(Step().empty());
}

// A dynamic body's solids are its compound's children and its triggers objects of their own, but
// they are still one body: a sensor on the body's own object or on a child, lying on the body's
// solids, meets only what is not the body (here a wall beside the sensor).
TEST_F(Triggers, ADynamicBodysTriggersNeverPairWithItsOwnSolids) {
    GameObject* cart = MakeBox("Cart", {0, 0, 0}, &log);
    // A second collider on the same object, so the cart is both solid and trigger.
    cart->AddComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    // Keeps the cart level, so that the overlap with the wall lasts into the second step.
    rb->useGravity = false;
    MakeBox("Sensor", {0.8f, 0, 0}, &log, true, cart->transform());
    MakeBox("Wheel", {-0.8f, 0, 0}, &log, false, cart->transform());
    // The sensor ends at x = 1.3 and the wall begins at 1.25, so the sensor alone reaches it. The
    // Cart line is the body's object hearing its child's message.
    MakeBox("Wall", {1.75f, 0, 0}, &log);
    EXPECT_EQ(Step(), (Lines{"Sensor enter Wall", "Cart enter Wall", "Wall enter Sensor"}));
    EXPECT_EQ(Step(), (Lines{"Sensor stay Wall", "Cart stay Wall", "Wall stay Sensor"}));
    ASSERT_NE(rb->bulletBody(), nullptr) << "the body is simulated";
}

TEST_F(Triggers, DeactivatingOrDestroyingGivesNoExit) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* a = MakeBox("A", {0.3f, 0, 0}, &log);
    GameObject* b = MakeBox("B", {-0.3f, 0, 0}, &log);
    MakeKinematic(a);
    MakeKinematic(b);
    Step();
    a->SetActive(false);
    // Destroy waits until the frame ends, so b may still take part in the next step. That is why
    // the log is cleared after it.
    Object::Destroy(b);
    engine.Frame(1.0f / 60);  // b goes at the end of this frame
    log.clear();
    EXPECT_TRUE(Step().empty());

    // Back in the world, it is a new arrival.
    a->SetActive(true);
    // An enter, not a stay: the old pair was forgotten while A was away.
    EXPECT_EQ(Step(), (Lines{"Zone enter A", "A enter Zone"}));
}

TEST_F(Triggers, DisablingTheColliderTakesItOutWithoutAnExit) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* a = MakeBox("A", {0.3f, 0, 0}, &log);
    MakeKinematic(a);
    Step();
    // Here just the collider goes; the object and its body stay active.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(Step().empty());
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Step(), (Lines{"Zone enter A", "A enter Zone"}));
}

TEST_F(Triggers, ResizingATriggerBoxTakesEffectAtTheNextStep) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<BoxCollider>();
    MakeKinematic(MakeBox("Mover", {2, 0, 0}, &log));
    EXPECT_TRUE(Step().empty());
    // Written straight to the fields, so the change has to be noticed by the next step. The zone
    // now spans -2 to 2 and the mover begins at 1.5.
    zone->size = {4, 1, 1};
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    // Moves the zone's span to -5 to -1, clear of the mover, without touching its transform.
    zone->center = {-3, 0, 0};
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(Triggers, TurningATriggerSolidEndsItsTriggerPairs) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<BoxCollider>();
    MakeKinematic(MakeBox("Mover", {0.5f, 0, 0}, &log));
    Step();
    // The boxes still overlap, but two solids make no trigger pair. Since both are still in the
    // world, they get an exit, unlike a disabled collider.
    zone->isTrigger = false;
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(Triggers, AddingABodyLaterMakesAPairReport) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* crate = MakeBox("Crate", {0.5f, 0, 0}, &log);
    EXPECT_TRUE(Step().empty());
    MakeKinematic(crate);
    EXPECT_EQ(Step(), (Lines{"Zone enter Crate", "Crate enter Zone"}));
    // Removed at once rather than at the end of the frame, so the next step already sees the crate
    // without a body.
    Object::DestroyImmediate(crate->GetComponent<Rigidbody>());
    // Without its body the pair no longer counts; both are still there, so they hear it end.
    EXPECT_EQ(Step(), (Lines{"Zone exit Crate", "Crate exit Zone"}));
}

TEST_F(Triggers, ScaleAndSpheresCount) {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->isTrigger = true;
    ball->AddComponent<MessageLog>()->lines = &log;
    MakeKinematic(MakeBox("Mover", {1.5f, 0, 0}, &log));
    EXPECT_TRUE(Step().empty());
    // The mover's near face is at x = 1. At scale 1 the ball falls short of it, and tripled it
    // reaches past.
    ball->transform()->SetLocalScale({3, 3, 3});
    EXPECT_EQ(Step(), (Lines{"Ball enter Mover", "Mover enter Ball"}));
}

TEST_F(Triggers, AReceiverDestroyingTheOtherSideStopsItsMessages) {
    struct Destroyer : MonoBehaviour {
        // Destroys the other side in the middle of delivery, while the mover's own half of the
        // pair may still be due.
        void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->gameObject()); }
    };
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, nullptr, true);
    zone->AddComponent<Destroyer>();
    GameObject* mover = MakeBox("Mover", {0.5f, 0, 0}, &log);
    MakeKinematic(mover);
    // The raw pointer cannot tell that its object is gone, while the Ref turns false.
    Ref<GameObject> moverRef = mover;
    // The zone has no log, so an empty result means the destroyed mover was sent nothing.
    EXPECT_TRUE(Step().empty());
    EXPECT_FALSE(moverRef);
    EXPECT_TRUE(Step().empty());
}

// A crowd of sensors and bodies wandering over zones, step after step: the messages must match
// what the shapes themselves say, however the world keeps its pairs between steps.
TEST_F(Triggers, ACrowdGetsExactlyThePairsItsShapesMake) {
    // Keeps the touching set purely from messages and checks their sequence: an enter must be new,
    // and a stay or exit must name a collider already in the set.
    struct Tally : MonoBehaviour {
        std::set<const Collider*> touching;
        int enters = 0, stays = 0, exits = 0;
        void OnTriggerEnter(Collider* other) override {
            EXPECT_TRUE(touching.insert(other).second) << gameObject()->name;
            ++enters;
        }
        void OnTriggerStay(Collider* other) override {
            EXPECT_TRUE(touching.count(other)) << gameObject()->name;
            ++stays;
        }
        void OnTriggerExit(Collider* other) override {
            EXPECT_EQ(touching.erase(other), 1u) << gameObject()->name;
            ++exits;
        }
    };
    struct Member {
        GameObject* object;
        Collider* collider;
        Tally* tally;
        // Says whether the object has a Rigidbody. Dynamic members have one too, but the
        // simulation moves them and not the test.
        bool body;
        bool dynamic;
        Vector3 velocity;
    };
    // A fixed seed makes each run play out alike, so a failing step can be reproduced. Adding or
    // reordering random calls changes the whole run.
    Random::InitState(11);
    std::vector<Member> crowd;
    auto add = [&](const std::string& name, bool trigger, bool body, float speed, bool dynamic = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)});
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        box->size = {Random::Range(0.5f, 2.0f), 1, Random::Range(0.5f, 2.0f)};
        const float heading = Random::Range(0.0f, 6.28f);
        const Vector3 velocity = Vector3(std::cos(heading), 0, std::sin(heading)) * speed;
        if (dynamic) {
            Rigidbody* rb = go->AddComponent<Rigidbody>();
            rb->useGravity = false;
            // Speeds are per step, while a body's velocity is per second at 60 steps: 0.1 becomes
            // 6.
            rb->SetVelocity(velocity * 60.0f);
        } else if (body) {
            MakeKinematic(go);
        }
        crowd.push_back({go, box, go->AddComponent<Tally>(), body, dynamic, velocity});
    };
    for (int i = 0; i < 12; ++i) add("Zone" + std::to_string(i), true, false, 0);
    for (int i = 0; i < 25; ++i) add("Probe" + std::to_string(i), true, true, Random::Range(0.02f, 0.3f));
    for (int i = 0; i < 25; ++i) add("Walker" + std::to_string(i), false, true, Random::Range(0.02f, 0.3f));
    // Pushed about by the walkers, these also turn, so not every pair is of aligned boxes.
    for (int i = 0; i < 6; ++i) add("Crate" + std::to_string(i), false, true, 0.1f, true);

    // Leaving the world sends no exit: the others simply stop counting the one that left.
    auto forget = [&](const Collider* gone) {
        // Must run before the collider is destroyed, as a later collider could reuse its address
        // and be taken for the old one.
        for (Member& m : crowd) m.tally->touching.erase(gone);
    };
    for (int step = 0; step < 240; ++step) {
        // Happens at steps 10, 30, 50 and so on, twelve times in the run.
        if (step % 20 == 10) {
            // A zone and a probe leave for good and zones take their places in the world (the
            // world reuses their slots), and one more probe leaves or comes back.
            for (const std::string kind : {"Zone", "Probe"}) {
                // Tests for a name prefix and takes the oldest match. Replacements are named
                // ZoneZone10 or ZoneProbe10, so both count as zones later. Probes drop from 25 by
                // one each time and do not run out.
                auto it = std::find_if(crowd.begin(), crowd.end(),
                                       [&](const Member& m) { return m.object->name.rfind(kind, 0) == 0; });
                forget(it->collider);
                Object::DestroyImmediate(it->object);
                crowd.erase(it);
                add("Zone" + kind + std::to_string(step), true, false, 0);
            }
            // Pointers into the crowd stay valid only while it does not grow, so they are gathered
            // after the zones are added.
            std::vector<Member*> probes;
            for (Member& m : crowd)
                if (m.object->name.rfind("Probe", 0) == 0) probes.push_back(&m);
            Member& probe = *probes[static_cast<std::size_t>(step / 20) % probes.size()];
            forget(probe.collider);
            // The pairs are forgotten on both sides, because switching off sends no exit. When the
            // probe returns, its enters are new again.
            probe.tally->touching.clear();
            probe.collider->SetEnabled(!probe.collider->enabled());
        }
        for (Member& m : crowd) {
            if (m.dynamic) continue;
            Vector3 p = m.object->transform()->position() + m.velocity;
            if (std::fabs(p.x) > 7) m.velocity.x = -m.velocity.x;
            if (std::fabs(p.z) > 7) m.velocity.z = -m.velocity.z;
            // At steps 49, 99 and so on the kinematic members land somewhere unrelated, so pairs
            // must be right after a long leap as well as after small moves.
            if (step % 50 == 49 && m.body) p = {Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)};  // a jump
            m.object->transform()->SetPosition(p);
        }
        Step();
        for (const Member& m : crowd) {
            std::set<const Collider*> expected;
            for (const Member& o : crowd) {
                const bool inWorld = m.collider->enabled() && o.collider->enabled();
                // The full reporting rule: both enabled, two different members, at least one
                // trigger and at least one body.
                const bool reports = inWorld && &o != &m && (m.collider->isTrigger || o.collider->isTrigger) &&
                                     (m.body || o.body);
                // Shapes are read after the step, so the messages must reflect where pushed crates
                // ended up.
                if (reports && ColliderShape::Overlap(m.collider->WorldShape(), o.collider->WorldShape()))
                    expected.insert(o.collider);
            }
            // Stops at the first mismatch, since later steps would just repeat its effects.
            ASSERT_EQ(m.tally->touching, expected) << m.object->name << " at step " << step;
        }
    }
    int enters = 0, exits = 0;
    for (const Member& m : crowd) enters += m.tally->enters, exits += m.tally->exits;
    // Guards against a run so quiet that empty sets matched empty sets.
    EXPECT_GT(enters, 100);
    EXPECT_GT(exits, 100);
}

// Units made together at one speed outgrow their broadphase room together; the world refits
// some of them early so that no step refits the whole crowd, and the pairs stay exact meanwhile.
TEST_F(Triggers, ACrowdMadeTogetherIsRefittedOverManyStepsWithExactPairs) {
    struct Count : MonoBehaviour {
        std::set<const Collider*> touching;
        void OnTriggerEnter(Collider* other) override { touching.insert(other); }
        void OnTriggerExit(Collider* other) override { touching.erase(other); }
    };
    struct Unit {
        Transform* transform;
        Collider* collider;
        Count* count;
        Vector3 velocity;
    };
    Random::InitState(5);
    constexpr float kHalf = 12.0f;
    std::vector<Unit> crowd;
    for (int i = 0; i < 400; ++i) {
        // Made as triggers and given bodies, so overlap alone decides whether two units report.
        GameObject* go = MakeBox("Unit" + std::to_string(i),
                                 {Random::Range(-kHalf, kHalf), 0, Random::Range(-kHalf, kHalf)}, nullptr, true);
        MakeKinematic(go);
        const float heading = Random::Range(0.0f, 6.28f);
        crowd.push_back({go->transform(), go->GetComponent<Collider>(), go->AddComponent<Count>(),
                         Vector3(std::cos(heading), 0, std::sin(heading)) * 0.05f});
    }
    PhysicsWorld& world = PhysicsSystem::Find()->world();
    int most = 0, total = 0;
    // The first 60 steps are left out of the count, giving the crowd made in one go time to spread
    // its refits.
    constexpr int kSettle = 60, kSteps = 150;
    for (int step = 0; step < kSteps; ++step) {
        for (Unit& u : crowd) MoveBouncing(u.transform, u.velocity, kHalf);
        Step();
        if (step >= kSettle) {
            most = std::max(most, world.refitsLastStep());
            total += world.refitsLastStep();
        }
        // The pair check compares 400 units with each other, so it runs on one step in five. The
        // refit counts above are taken before this skip.
        if (step % 5 != 4) continue;
        for (const Unit& u : crowd) {
            std::set<const Collider*> expected;
            const ColliderShape shape = u.collider->WorldShape();
            for (const Unit& o : crowd)
                if (&o != &u && ColliderShape::Overlap(shape, o.collider->WorldShape())) expected.insert(o.collider);
            ASSERT_EQ(u.count->touching, expected) << u.transform->gameObject()->name << " at step " << step;
        }
    }
    const float average = static_cast<float>(total) / (kSteps - kSettle);
    // Makes sure refits do happen, or an even spread would mean nothing.
    EXPECT_GT(average, 10.0f);
    // With an average of 20, no counted step may refit more than 60. A crowd refitting together
    // would give a peak far above that.
    EXPECT_LE(static_cast<float>(most), 3.0f * average) << "average " << average;
}

TEST_F(Triggers, AKinematicBodysSolidAndSensorEachKeepTheirOwnPairs) {
    GameObject* unit = MakeBox("Unit", {0, 0, 0}, &log);
    MakeKinematic(unit);
    GameObject* sensor = MakeBox("Sensor", {0, 0, 0}, &log, true, unit->transform());
    // Reaches 1.5 from the centre where the solid reaches 0.5, so the two colliders touch
    // different things.
    sensor->GetComponent<BoxCollider>()->size = {3, 1, 3};
    MakeBox("Wall", {1.2f, 0, 0}, &log);         // reaches the sensor only, and is solid
    MakeBox("Zone", {-0.8f, 0, 0}, &log, true);  // reaches both
    Lines first = Step();
    // Six different lines come once. Unit enter Zone comes twice: for the unit's own solid, and
    // for the sensor, whose messages the body's object also hears.
    EXPECT_EQ(first.size(), 8u);
    for (const char* line : {"Sensor enter Wall", "Wall enter Sensor", "Unit enter Wall", "Zone enter Unit",
                             "Zone enter Sensor", "Sensor enter Zone"})
        EXPECT_EQ(CountOf(first, line), 1) << line;
    EXPECT_EQ(CountOf(first, "Unit enter Zone"), 2);

    unit->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(CountOf(Step(), "Zone exit Sensor"), 1);
    // Alone again on its body, the solid carries on by itself.
    Object::DestroyImmediate(sensor);
    // The wall is out of the solid's reach, so just the zone's pair returns.
    unit->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step(), (Lines{"Unit enter Zone", "Zone enter Unit"}));
    // And a new sensor joins it.
    MakeBox("Sensor2", {0, 0, 0}, &log, true, unit->transform())->GetComponent<BoxCollider>()->size = {3, 1, 3};
    Lines joined = Step();
    EXPECT_EQ(CountOf(joined, "Sensor2 enter Wall"), 1);
    EXPECT_EQ(CountOf(joined, "Sensor2 enter Zone"), 1);
    // The solid's old pair carries on while the new sensor's pair starts. The single Unit enter
    // Zone is the sensor's message passed to the body's object.
    EXPECT_EQ(CountOf(joined, "Unit stay Zone"), 1);
    EXPECT_EQ(CountOf(joined, "Unit enter Zone"), 1);
}

// Units of a solid and a sensor of another size on one kinematic body, moving through zones and
// each other, sensors dropped and given back on the way: every collider keeps exactly the pairs its
// shape makes, whether its body's colliders are swept together or one by one. (A unit's own object
// also hears its sensor's messages, so the units' pairs are checked from the other side.)
TEST_F(Triggers, UnitsWithSensorsGetExactlyThePairsTheirShapesMake) {
    struct Count : MonoBehaviour {
        std::set<const Collider*> touching;
        void OnTriggerEnter(Collider* other) override { EXPECT_TRUE(touching.insert(other).second); }
        void OnTriggerExit(Collider* other) override { EXPECT_EQ(touching.erase(other), 1u); }
    };
    struct Part {
        GameObject* object;
        Collider* collider;
        // Null for a unit's own solid, which still serves as the other side when expected pairs
        // are worked out.
        Count* count;
        bool body;
    };
    struct Unit {
        Transform* transform;
        Vector3 velocity;
        GameObject* sensor;
    };
    Random::InitState(3);
    constexpr float kHalf = 6.0f;
    auto spot = [] { return Vector3(Random::Range(-kHalf, kHalf), 0, Random::Range(-kHalf, kHalf)); };
    std::vector<Part> parts;
    std::vector<Unit> units;
    auto addPart = [&](GameObject* go, bool body, bool counted = true) {
        parts.push_back({go, go->GetComponent<Collider>(), counted ? go->AddComponent<Count>() : nullptr, body});
    };
    auto addSensor = [&](Unit& u) {
        // As a child of the unit it moves along with it and belongs to its body.
        u.sensor = MakeBox("Sensor", u.transform->position(), nullptr, true, u.transform);
        u.sensor->GetComponent<BoxCollider>()->size = {Random::Range(0.5f, 2.5f), 1, Random::Range(0.5f, 2.5f)};
        addPart(u.sensor, true);
    };
    for (int i = 0; i < 8; ++i) addPart(MakeBox("Zone" + std::to_string(i), spot(), nullptr, true), false);
    for (int i = 0; i < 4; ++i) addPart(MakeBox("Wall" + std::to_string(i), spot()), false);
    for (int i = 0; i < 40; ++i) {
        GameObject* go = MakeBox("Unit" + std::to_string(i), spot());
        MakeKinematic(go);
        addPart(go, true, false);
        const float heading = Random::Range(0.0f, 6.28f);
        units.push_back({go->transform(), Vector3(std::cos(heading), 0, std::sin(heading)) * 0.08f, nullptr});
        // Three units in four start with a sensor, so bodies with one collider and with two are
        // mixed from the start.
        if (i % 4 != 3) addSensor(units.back());
    }
    for (int step = 0; step < 120; ++step) {
        // Steps 7, 22, 37 and so on go through the units in turn. Units 3 and 7 begin without a
        // sensor and gain one; the others reached lose theirs.
        if (step % 15 == 7) {
            // A unit loses its sensor (no exit for it: the others just forget it) or gets one.
            Unit& u = units[static_cast<std::size_t>(step / 15) % units.size()];
            if (u.sensor) {
                const Collider* gone = u.sensor->GetComponent<Collider>();
                // The part is dropped while its collider pointer is still good, before the object
                // is destroyed.
                parts.erase(
                    std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.collider == gone; }));
                for (Part& p : parts)
                    if (p.count) p.count->touching.erase(gone);
                Object::DestroyImmediate(u.sensor);
                u.sensor = nullptr;
            } else {
                addSensor(u);
            }
        }
        // Moving the units is enough, since the sensors ride along.
        for (Unit& u : units) MoveBouncing(u.transform, u.velocity, kHalf);
        Step();
        for (const Part& m : parts) {
            if (!m.count) continue;
            std::set<const Collider*> expected;
            for (const Part& o : parts) {
                // A sensor overlaps its own unit's solid for as long as it exists, so pairs on one
                // Rigidbody have to be left out.
                const bool sameBody = m.body && o.body &&
                                      m.collider->attachedRigidbody() == o.collider->attachedRigidbody();
                const bool reports = &o != &m && !sameBody && (m.collider->isTrigger || o.collider->isTrigger) &&
                                     (m.body || o.body);
                if (reports && ColliderShape::Overlap(m.collider->WorldShape(), o.collider->WorldShape()))
                    expected.insert(o.collider);
            }
            // For a sensor the set must hold what it touches itself, whatever its unit's solid
            // touches.
            ASSERT_EQ(m.count->touching, expected) << m.object->name << " at step " << step;
        }
    }
}
