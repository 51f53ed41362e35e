#pragma once
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/TextAlignment.hpp"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

// Placement of an overlay object in its parent's rectangle, in reference pixels (1080 × 1920).
struct UiDesc {
    std::string name = "Ui";
    Transform* parent = nullptr;
    Vector2 anchor{0.5f, 0.5f};  // both anchors at this point of the parent
    Vector2 position;            // offset of the pivot from the anchor
    Vector2 size{200, 100};
    bool stretch = false;  // fill the parent instead
    bool active = true;
};

struct TextDesc {
    std::string text;
    int fontSize = 48;
    Color color = Color::white();
    bool bold = true;
    TextAlignment alignment = TextAlignment::Center;
};

struct ButtonDesc {
    Color color{0.2f, 0.45f, 0.9f, 1};
    std::string label;
    int fontSize = 44;
    Color disabled{0.45f, 0.45f, 0.5f, 1};
};

// Builders for the screen overlay: canvases, panels, labels and buttons.
class UiKit {
public:
    static GameObject* Canvas(const std::string& name, int sortingOrder);
    static GameObject* Node(const UiDesc& desc);
    static Image* Panel(const UiDesc& desc, Color color);
    // Labels never catch presses, so a label over a button leaves the press to the button.
    static Text* Label(const UiDesc& desc, const TextDesc& text);
    static Button* MakeButton(const UiDesc& desc, const ButtonDesc& button);
};
