#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// Turns its object smoothly to face `m_Target`, after everything else has moved this frame.
class LookAtScript : public MonoBehaviour {
public:
    LookAtScript() = default;
    LookAtScript(const LookAtScript&) = default;

    Ref<GameObject> m_Target;
    float m_Speed = 10;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;
};
