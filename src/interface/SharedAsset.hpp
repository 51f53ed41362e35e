#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/time/Engine.hpp"

// A data asset that lives outside every scene for the whole run, so components of any scene
// that refer to it (through a Ref) see one value. Made by SharedAssets, owned by the engine.
class SharedAsset : public Object {
public:
    std::string name;

    std::string GetName() const override { return name; }
    // Called when the asset is made and each time it is loaded again.
    virtual void OnEnable() {}
};

// Lookup of the run's shared data assets, by kind and name, among the running engine's assets
// (so a second engine, or the next test's, starts with none).
class SharedAssets {
public:
    // The asset of this kind and name, made (and enabled) on first use.
    template <class T>
    static T* Get(const std::string& name) {
        auto& assets = Engine::Current().runAssets();
        for (auto& asset : assets)
            if (auto* typed = dynamic_cast<T*>(asset.get()); typed && typed->name == name) return typed;
        auto made = std::make_unique<T>();
        made->name = name;
        T* result = made.get();
        assets.push_back(std::move(made));
        result->OnEnable();
        return result;
    }
    // Loads every asset again (as a fresh start of the run's data would): each is enabled anew.
    static void EnableAll() {
        for (auto& asset : Engine::Current().runAssets())
            if (auto* shared = dynamic_cast<SharedAsset*>(asset.get())) shared->OnEnable();
    }
};
