#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Fixed-place expressions all appear on one spot, and a quick run of merges makes several at
// once: the newest takes the spot and the older ones leave, so two words never lie over each
// other.
class ExpressionQueue : public MonoBehaviour {
public:
    ExpressionQueue() = default;
    ExpressionQueue(const ExpressionQueue&) = default;

    void Start() override;
};
