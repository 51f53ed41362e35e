/*
 * Manages a renderer's material slots and works out its world-space box. sharedMaterials holds
 * what each slot uses, ownCopies_ the copies made here, and a slot counts as own only while both
 * hold the same pointer. material() and materials() go through OwnMaterial, which copies when they
 * differ; sharedMaterial() only reads.
 */
#include "platform/render/Renderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

// ownCopies_ is not copied: if it were, the new renderer would take the original's copy for its
// own and recolour both.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterials(other.sharedMaterials),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      highlight(other.highlight) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(material));
    else sharedMaterials.front() = std::move(material);
    // Forgetting the copy makes the new material count as shared, so the next material() call
    // copies it.
    if (!ownCopies_.empty()) ownCopies_.front().reset();
}

Material* Renderer::OwnMaterial(std::size_t slot) {
    if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
    if (ownCopies_.size() < sharedMaterials.size()) ownCopies_.resize(sharedMaterials.size());
    // Taken after the resize, which may move the elements and leave an earlier reference dangling.
    std::shared_ptr<Material>& current = sharedMaterials[slot];
    // Code may assign sharedMaterials directly, so the copy is recognised by pointer.
    if (!current || current != ownCopies_[slot]) {
        auto copy = current ? std::make_shared<Material>(*current) : std::make_shared<Material>();
        copy->name = (current ? current->name : std::string("Default-Material")) + " (Instance)";
        current = copy;
        ownCopies_[slot] = copy;
    }
    return current.get();
}

Material* Renderer::material() { return OwnMaterial(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> own;
    // An empty list still counts as one slot, matching material(), which creates slot 0 on demand.
    const std::size_t count = sharedMaterials.empty() ? 1 : sharedMaterials.size();
    for (std::size_t i = 0; i < count; ++i) own.push_back(OwnMaterial(i));
    return own;
}

bool Renderer::HasOwnMaterial(int slot) const {
    const auto s = static_cast<std::size_t>(slot);
    // A negative slot became a huge number above and fails the size checks; the null test keeps
    // two empty pointers from matching as an own copy.
    return s < ownCopies_.size() && s < sharedMaterials.size() && ownCopies_[s] && sharedMaterials[s] == ownCopies_[s];
}

Bounds Renderer::bounds() const {
    const Bounds local = LocalBounds();
    const Transform* t = transform();
    if (!t) return local;
    const Matrix4x4 m = t->localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds world(m.MultiplyPoint(lo), Vector3::zero());
    // Rotation can make any corner the outermost, so all eight are included. Bits 1, 2 and 4 pick
    // the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(
            m.MultiplyPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    return world;
}

void Renderer::Inspect(Inspector& in) {
    std::vector<std::string> names;
    for (const auto& m : sharedMaterials) names.push_back(m ? m->name : std::string());
    in.Field("materials", names);
    in.Field("sortingOrder", sortingOrder);
    in.Field("highlight", highlight);
    // Reads the shared material, because material() would make a copy just by being inspected.
    if (auto m = sharedMaterial()) in.Field("color", m->color());
}
