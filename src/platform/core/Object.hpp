#pragma once
#include <cstdint>
#include <span>
#include <string>

class GameObject;
class Component;

// Base of everything the scene graph can refer to. Each object owns a slot in a handle table;
// `Ref<T>` keeps (slot, generation) and so reads as absent once the object is freed.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own id
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    virtual std::string GetName() const { return {}; }

    // Deferred destruction (carried out near the end of the frame, or of the first frame `delay`
    // scaled seconds later). Destroying a game object destroys its children; destroying a
    // component removes it from its object.
    static void Destroy(Object* object, float delay = 0.0f);
    // Right now, skipping the deferral; for the engine and for tests.
    static void DestroyImmediate(Object* object);

    // Copies `original` (a template or a scene object) and its children into the scene.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, class Transform* parent,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(const GameObject* original, const struct Vector3& position,
                                   const struct Quaternion& rotation, class Transform* parent = nullptr);
    template <class T>
    static T* Instantiate(const T* originalComponent, class Transform* parent = nullptr);
    // As Instantiate at a place, but the objects in `leftOut` (of the original's hierarchy, not
    // the original itself) stay out of the copy with all below them; refs in the copy to
    // anything left out read as absent. For a copy that would throw those parts away at once.
    static GameObject* InstantiateWithout(const GameObject* original, std::span<const GameObject* const> leftOut,
                                          const struct Vector3& position, const struct Quaternion& rotation);

    // Handle-table access used by Ref.
    std::uint32_t HandleIndex() const { return handleIndex_; }
    std::uint32_t HandleGeneration() const { return handleGeneration_; }
    static Object* Lookup(std::uint32_t index, std::uint32_t generation) {
        return index < handleSlotCount_ && handleSlots_[index].generation == generation ? handleSlots_[index].object
                                                                                        : nullptr;
    }

    struct HandleSlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    // The handle table's slots as Lookup reads them, inline: every Ref read goes through it.
    // Kept by Object.cpp, which owns the table.
    static inline const HandleSlot* handleSlots_ = nullptr;
    static inline std::uint32_t handleSlotCount_ = 0;

    void Register();
    int instanceId_ = 0;
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};
