#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.hpp"

// The untyped part of a Ref; Instantiate re-points recorded refs through it.
class RefBase {
public:
    Object* GetObject() const { return generation_ ? Object::Lookup(index_, generation_) : nullptr; }
    void Reset(const Object* object) {
        index_ = object ? object->HandleIndex() : 0;
        generation_ = object ? object->HandleGeneration() : 0;
    }

protected:
    friend class Instantiation;
    RefBase() = default;
    explicit RefBase(const Object* object) { Reset(object); }
    RefBase(const RefBase& other);  // records itself while an Instantiate is copying
    RefBase& operator=(const RefBase&) = default;

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 means "none"
};

// A weak handle to a scene object or component: compares false once its target is destroyed.
// The only way one scene object keeps hold of another across frames.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(const Ref& other) = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other) {}
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return static_cast<T*>(GetObject()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The typed view of another kind of object, or none when it is not of that kind.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
};

template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
    return a.GetObject() == b.GetObject();
}
