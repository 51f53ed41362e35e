#include "platform/physics/world/FatBoxRefits.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/world/BulletScene.hpp"
#include "platform/physics/world/WorldTables.hpp"

namespace {
constexpr float kFatMargin = 0.05f;
constexpr float kLeadSteps = 20.0f;
constexpr float kMaxLead = 1.0f;
// Refits ahead of time: a box is refitted early only once it has held this many steps, and
// leaves the line when it has not moved out of its box for this long (it stopped or slowed).
// Below the average refits per step, nothing is moved forward: a few refits make no spike, and
// a small world keeps the very same broadphase history.
constexpr std::uint32_t kMinEarlyAge = 4;
constexpr std::uint32_t kForgetAge = 4 * static_cast<std::uint32_t>(kLeadSteps);
constexpr float kSpreadFromRate = 8.0f;
constexpr float kRateWeight = 1.0f / 16.0f;
}  // namespace

void FatBoxRefits::FitCollider(ColliderProxy& p, bool force, Vector3 motion) {
    p.motion = motion;
    if (FitProxy(p.object.get(), p.minBounds, p.maxBounds, motion, force, p.fatMin, p.fatMax))
        NoteFit(static_cast<int>(&p - tables_.colliders.data()), false, p.serial, motion, p.fitStep);
}

void FatBoxRefits::FitGroup(BodyProxy& b, bool force) {
    b.refit = false;
    if (!b.group || b.members.empty()) return;
    const HotCollider& first = tables_.hot[static_cast<std::size_t>(b.members.front())];
    Vector3 lo = first.center - first.extents, hi = first.center + first.extents;
    for (int m : b.members) {
        const HotCollider& h = tables_.hot[static_cast<std::size_t>(m)];
        lo = Vector3::Min(lo, h.center - h.extents);
        hi = Vector3::Max(hi, h.center + h.extents);
    }
    const int slot = static_cast<int>(&b - tables_.bodies.data());
    if (FitProxy(b.group.get(), lo, hi, b.motion, force, b.fatMin, b.fatMax))
        NoteFit(slot, true, 0, b.motion, b.fitStep);
}

bool FatBoxRefits::FitProxy(btCollisionObject* object, const Vector3& lo, const Vector3& hi, const Vector3& motion,
                            bool force, Vector3& fatMin, Vector3& fatMax) {
    if (!force && lo.x >= fatMin.x && lo.y >= fatMin.y && lo.z >= fatMin.z && hi.x <= fatMax.x && hi.y <= fatMax.y &&
        hi.z <= fatMax.z)
        return false;
    const Vector3 room(kFatMargin, kFatMargin, kFatMargin);
    fatMin = lo - room;
    fatMax = hi + room;
    for (int i = 0; i < 3; ++i) {
        const float lead = std::clamp(motion[i] * kLeadSteps, -kMaxLead, kMaxLead);
        if (lead > 0) fatMax[i] += lead;
        else if (lead < 0) fatMin[i] += lead;
    }
    bullet_.SetBounds(object, fatMin, fatMax);
    return true;
}

void FatBoxRefits::NoteFit(int slot, bool group, std::uint32_t serial, const Vector3& motion, std::uint32_t& fitStep) {
    fitStep = steps_;
    ++fitsThisStep_;
    if (motion.x == 0 && motion.y == 0 && motion.z == 0) return;
    fitLine_.push_back({slot, group ? 0u : serial, steps_});
}

void FatBoxRefits::SpreadRefits() {
    const int forced = fitsThisStep_;
    int budget = fitRate_ >= kSpreadFromRate ? static_cast<int>(std::ceil(fitRate_)) - forced : 0;
    while (fitLineHead_ < fitLine_.size()) {
        const FitEntry e = fitLine_[fitLineHead_];
        ColliderProxy* p = e.serial ? &tables_.colliders[static_cast<std::size_t>(e.slot)] : nullptr;
        BodyProxy* b = e.serial ? nullptr : &tables_.bodies[static_cast<std::size_t>(e.slot)];
        const bool current = p ? p->serial == e.serial && p->object && p->fitStep == e.step
                               : b->group && !b->members.empty() && b->fitStep == e.step;
        const std::uint32_t age = steps_ - e.step;
        if (current && age <= kForgetAge && (budget <= 0 || age < kMinEarlyAge)) break;
        ++fitLineHead_;
        if (!current || age > kForgetAge) continue;
        --budget;
        if (p) FitCollider(*p, true, p->motion);
        else FitGroup(*b, true);
    }
    // The line is read from its head; what lies before it goes once it is half the line.
    if (fitLineHead_ > 64 && fitLineHead_ * 2 > fitLine_.size()) {
        fitLine_.erase(fitLine_.begin(), fitLine_.begin() + static_cast<std::ptrdiff_t>(fitLineHead_));
        fitLineHead_ = 0;
    }
    // Only the refits the moves forced count: early ones that preempt forced ones lower the
    // average, and so their own budget, rather than feeding it.
    fitRate_ += (static_cast<float>(forced) - fitRate_) * kRateWeight;
    refitsLastStep_ = fitsThisStep_;
    fitsThisStep_ = 0;
    ++steps_;
}
