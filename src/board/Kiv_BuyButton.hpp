#pragma once
#include "board/Kiv_Part.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Button;
class Text;

// A shop button for one kind of part: enabled while the player can afford it; a press puts a
// level-1 part on the board, takes the price and raises it for the next purchase.
class Kiv_BuyButton : public MonoBehaviour {
public:
    Kiv_PartType type = Kiv_PartType::Soldier;
    Ref<Button> button;
    int cost = 0;
    int incrementAmount = 50;

private:
    int baseCost = 0;  // the starting price of this scene
public:
    Ref<Text> costTxt;

private:
    int clicks = 0;  // purchases made with this button in this scene

public:
    Kiv_BuyButton() = default;
    Kiv_BuyButton(const Kiv_BuyButton&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    void OnButtonPress();
    void UpdateCost();

    int purchases() const { return clicks; }
};
