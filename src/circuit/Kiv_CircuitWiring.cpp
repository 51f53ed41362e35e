/*
 * Keeps a socket's emitter path, the income estimate and a held lamp in step with the part in the
 * socket, mostly by polling. Update first looks for the estimate if there is none yet, then reads
 * the held part once and gives that same part to the registration and to the battery logic. The
 * estimate asks for samples through a listener, which OnDestroy takes off again together with the
 * registered part.
 */
#include "circuit/Kiv_CircuitWiring.hpp"

#include "board/Kiv_Part.hpp"
#include "circuit/IncomeRateCalculator.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Collider.hpp"

void Kiv_CircuitWiring::Awake() {
    // A copied socket starts unwired: the subscription and registration are the original's.
    estimator = nullptr;
    samplesListener_ = 0;
    registeredPart = nullptr;
    runningLevel = 0;
    if (!socket) socket = GetComponent<Kiv_Slot>();
    // Inactive children are searched too, and the first emitter found wins; junction paths among
    // them are passed over.
    if (!emitter)
        for (Kiv_ElectricPath* path : GetComponentsInChildren<Kiv_ElectricPath>(true))
            if (path->type == ElectricPathType::Emitter) {
                emitter = path;
                break;
            }
}

Kiv_Part* Kiv_CircuitWiring::heldPart() const {
    const Kiv_Slot* s = socket.get();
    return s && s->slotted ? s->slottedPart.get() : nullptr;
}

void Kiv_CircuitWiring::Update() {
    ListenForSamples();
    Kiv_Part* held = heldPart();
    Register(held);
    FollowBattery(held);
}

void Kiv_CircuitWiring::FollowBattery(Kiv_Part* held) {
    Kiv_ElectricPath* path = emitter.get();
    if (!path) return;
    if (held && held->type == Kiv_PartType::Soldier) {
        // Levels past the top run as the top level, the highest the shots have a colour for.
        const int level = Mathf::Clamp(held->partLevel, 1, Kiv_ElectricPath::kTopLevel);
        // UpdateElectricity destroys the running shots and starts afresh, so it must not be called
        // every frame. A battery going from level 10 to 12 clamps to 10 both times and leaves the
        // shots circling.
        if (!path->hasStarted || level != runningLevel) {
            path->UpdateElectricity(level);
            runningLevel = level;
        }
    } else if (path->hasStarted || runningLevel != 0) {
        path->ToggleElectricity(false);
        runningLevel = 0;
    }
}

void Kiv_CircuitWiring::Register(Kiv_Part* held) {
    IncomeRateCalculator* income = estimator.get();
    if (held == registeredPart.get()) return;
    if (income) {
        if (Kiv_Part* old = registeredPart.get()) income->RemoveSlot(old);
        if (held) income->AddSlot(held);
    }
    registeredPart = held;
}

void Kiv_CircuitWiring::ListenForSamples() {
    if (estimator || !IncomeRateCalculator::Instance) return;
    estimator = IncomeRateCalculator::Instance;
    Ref<Kiv_CircuitWiring> self = this;
    samplesListener_ = estimator->OnCollectShotTimes.AddListener([self] {
        if (!self || !self->estimator) return;
        const Kiv_ElectricPath* path = self->emitter.get();
        // A path that is off or has no travel time adds nothing, so a zero never enters the
        // samples from here.
        if (path && path->hasStarted && path->travelTimePerShot > 0)
            self->estimator->shotTimes.push_back(path->travelTimePerShot);
    });
    // A part that was registered before the estimator turned up is handed over now.
    if (Kiv_Part* part = registeredPart.get()) estimator->AddSlot(part);
}

void Kiv_CircuitWiring::OnTriggerEnter(Collider* other) {
    if (!other->CompareTag("Shot")) return;
    Kiv_Part* held = heldPart();
    if (held && held->type == Kiv_PartType::Lamp) held->SetIllumination(true);
}

void Kiv_CircuitWiring::OnDestroy() {
    // Undoes what ListenForSamples and Register did; without an estimate neither had anything to
    // attach to.
    if (IncomeRateCalculator* income = estimator.get()) {
        income->OnCollectShotTimes.RemoveListener(samplesListener_);
        if (Kiv_Part* part = registeredPart.get()) income->RemoveSlot(part);
    }
}

void Kiv_CircuitWiring::Inspect(Inspector& in) {
    in.Field("socket", socket);
    in.Field("emitter", emitter);
}
