#pragma once
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/PrimitiveType.hpp"

class BoxCollider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class TextLabel;
class Transform;

// Creation descriptions for the world objects of the game's scenes (designated initialisers).
struct ObjectDesc {
    std::string name = "Object";
    Transform* parent = nullptr;
    Vector3 position;  // local to the parent
    Vector3 euler;     // local, degrees
    Vector3 scale = Vector3::one();
    int layer = 0;
    std::string tag = "Untagged";
    bool active = true;
};

struct MeshDesc {
    PrimitiveType shape = PrimitiveType::Box;
    Color color = Color::white();
    Vector3 position;  // of the mesh's own child, local to the object
    Vector3 scale = Vector3::one();
    Vector3 euler;
    std::string name = "Mesh";
    bool shadows = true;
};

struct BoxColliderDesc {
    Vector3 size = Vector3::one();
    Vector3 center;
    bool isTrigger = false;
};

struct BodyDesc {
    bool isKinematic = true;
    bool useGravity = false;
    int constraints = 0;
};

struct LabelDesc {
    std::string name = "Label";
    std::string text;
    Vector3 position;     // local to the parent
    float fontSize = 10;  // 10 is one world unit tall
    Color color = Color::white();
    bool faceCamera = true;
    bool bold = true;
};

struct EffectDesc {
    std::string name = "FX";
    Color color = Color::white();
    int burst = 12;
    float lifetime = 0.5f;
    float speed = 4;
    float size = 0.3f;
    Vector3 position;
};

// Small builders shared by the scene builders: objects, primitive meshes, colliders, labels,
// effects and health bars.
class WorldKit {
public:
    static GameObject* Object(const ObjectDesc& desc);
    // A child carrying the shape, so the object's own scale stays free for the game's logic.
    static MeshRenderer* Mesh(GameObject* object, const MeshDesc& desc);
    static BoxCollider* Box(GameObject* object, const BoxColliderDesc& desc);
    static Rigidbody* Body(GameObject* object, const BodyDesc& desc);
    static TextLabel* Label(GameObject* parent, const LabelDesc& desc);
    static ParticleSystem* Effect(GameObject* parent, const EffectDesc& desc);
    // A bar that empties towards its left end as the game moves and scales its fill: the fill
    // stands at x 0 with x scale 3 when full and at −7.5 with scale 0 when empty, which a
    // 5-unit box centred on the fill draws as a bar fixed at its left end. Returns the fill.
    static GameObject* HealthBar(GameObject* parent, Vector3 position, float worldLength, Color fill);
};
