/*
 * Each late tick rotates part of the way from the present rotation to the one facing the target.
 */
#include "kit/motion/LookAtScript.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/time/Time.hpp"

void LookAtScript::LateUpdate() {
    if (!m_Target) return;
    const Vector3 towards = m_Target->transform()->position() - transform()->position();
    // At the target's exact position there is no direction to face, so the rotation stays.
    if (towards.sqrMagnitude() == 0) return;
    const Quaternion facing = Quaternion::LookRotation(towards);
    // Speed 10 and a 0.02 s frame cover a fifth of the remaining angle, so the turn eases out.
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), facing, m_Speed * Time::deltaTime()));
}

void LookAtScript::Inspect(Inspector& in) {
    in.Field("m_Target", m_Target);
    in.Field("m_Speed", m_Speed);
}
