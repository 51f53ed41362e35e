#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

// A kind of component that some pass of the frame visits (the audio sources, the mesh
// renderers, the components with an Update). Every scene keeps the components of each kind it
// is asked about in a list of their own, so a pass need not look at every component. Kinds are
// made once, as statics of the code that walks them.
class ComponentKind {
public:
    using Test = bool (*)(const Component&);
    static constexpr int kMaxKinds = 32;

    // `perClass`: the test's answer depends only on the component's class, so it is worked out
    // once per class.
    explicit ComponentKind(Test test, bool perClass = true);
    ComponentKind(const ComponentKind&) = delete;
    ComponentKind& operator=(const ComponentKind&) = delete;

    bool Matches(const Component& component) const {
        const Component::TypeRecord* type = component.typeRecord();
        if (!perClass_ || !type) return test_(component);
        const std::uint32_t bit = std::uint32_t{1} << index_;
        if (!(type->kindsKnown & bit)) {
            if (test_(component)) type->kindsMatched |= bit;
            type->kindsKnown |= bit;
        }
        return (type->kindsMatched & bit) != 0;
    }
    int index() const { return index_; }
    bool perClass() const { return perClass_; }

    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    // The components of class T and its subclasses: one kind per class asked for, made the
    // first time it is.
    template <class T>
    static const ComponentKind& Of() {
        static const ComponentKind kind{&IsA<T>};
        return kind;
    }

private:
    Test test_;
    bool perClass_;
    int index_;
};
