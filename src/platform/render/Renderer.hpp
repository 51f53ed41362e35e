#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/render/Material.hpp"

// Something drawn with materials. Materials are shared assets; material() gives this renderer a
// copy of its own on first access (and from then on sharedMaterial() is that copy too), so
// recolouring one renderer leaves the asset and every other renderer unchanged. A copied
// renderer (Instantiate) shares the same material objects as its original until it asks for
// its own.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::vector<std::shared_ptr<Material>> sharedMaterials;  // slot 0 is "the" material
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;    // larger draws later within the same queue
    bool highlight = false;  // drawn glowing (a pulse toward white), e.g. the parts a dragged part can merge with

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of slot 0 (made from the shared one, or a fresh white material).
    Material* material();
    // Own copies of every slot.
    std::vector<Material*> materials();
    bool HasOwnMaterial(int slot = 0) const;

    // World-space box around what is drawn.
    virtual Bounds bounds() const;
    bool isVisible() const { return isActiveAndEnabled(); }

    void Inspect(Inspector& in) override;

protected:
    // The drawn local-space box; a point at the origin by default.
    virtual Bounds LocalBounds() const { return Bounds(); }

private:
    Material* OwnMaterial(std::size_t slot);
    // Per slot: the copy this renderer made, its own for as long as sharedMaterials holds it. A
    // copied renderer starts with none, sharing its original's materials.
    std::vector<std::shared_ptr<Material>> ownCopies_;
};
