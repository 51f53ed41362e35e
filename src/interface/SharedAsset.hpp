#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"

// A data asset that lives outside every scene for the whole run, so components of any scene
// that refer to it (through a Ref) see one value. Made and owned by SharedAssets.
class SharedAsset : public Object {
public:
    std::string name;

    std::string GetName() const override { return name; }
    // Called when the asset is made and each time it is loaded again.
    virtual void OnEnable() {}
};

// Owner and lookup of the run's shared data assets, by kind and name.
class SharedAssets {
public:
    // The asset of this kind and name, made (and enabled) on first use.
    template <class T>
    static T* Get(const std::string& name) {
        for (auto& asset : All())
            if (asset->name == name)
                if (auto* typed = dynamic_cast<T*>(asset.get())) return typed;
        auto made = std::make_unique<T>();
        made->name = name;
        T* result = made.get();
        All().push_back(std::move(made));
        result->OnEnable();
        return result;
    }
    // Loads every asset again (as a fresh start of the run's data would): each is enabled anew.
    static void EnableAll() {
        for (auto& asset : All()) asset->OnEnable();
    }
    static void ResetForTesting() { All().clear(); }

private:
    static std::vector<std::unique_ptr<SharedAsset>>& All() {
        static std::vector<std::unique_ptr<SharedAsset>> assets;
        return assets;
    }
};
