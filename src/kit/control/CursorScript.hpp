#pragma once
#include "platform/core/MonoBehaviour.hpp"

// A pointer cursor on a screen image: shown at the pointer while the secondary button is held,
// and pressed in (0.8 scale) while the primary button goes down.
class CursorScript : public MonoBehaviour {
public:
    CursorScript() = default;
    CursorScript(const CursorScript&) = default;

    void Start() override;
    void Update() override;

private:
    void MoveToPointer();
    void ShowImage(bool shown);
};
