/*
 * Stores surface settings in one map per kind of value, keyed by property name. Other names for
 * the same setting are resolved before the maps are touched: ColorKey folds them for colours, and
 * IsMainTexture diverts offset and scale to the public fields. The getters search without
 * inserting, so reading an unknown property does not make HasProperty report it.
 */
#include "platform/render/Material.hpp"

namespace {
const std::string kBaseColor = "_BaseColor";
}

Material::Material(std::string materialName, Color baseColor) : name(std::move(materialName)) {
    colors_[kBaseColor] = baseColor;
}

// Returns a reference to the constant or to the argument itself, so the result must not outlive
// the string passed in.
const std::string& Material::ColorKey(const std::string& property) {
    return property == "_Color" ? kBaseColor : property;
}

bool Material::IsMainTexture(const std::string& property) { return property == "_MainTex" || property == "_BaseMap"; }

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(ColorKey(property));
    return it == colors_.end() ? Color::clear() : it->second;
}

bool Material::glows() const {
    const Color e = emission();
    // Alpha plays no part: (0, 0, 0, 1) does not glow, while (0.2, 0, 0, 0) does.
    return e.r > 0 || e.g > 0 || e.b > 0;
}

void Material::SetColor(const std::string& property, Color value) { colors_[ColorKey(property)] = value; }

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

Vector2 Material::GetTextureOffset(const std::string& property) const {
    if (IsMainTexture(property)) return mainTextureOffset;
    auto it = textureOffsets_.find(property);
    return it == textureOffsets_.end() ? Vector2::zero() : it->second;
}

void Material::SetTextureOffset(const std::string& property, Vector2 value) {
    // Both main texture names write the one field, so an offset set as "_MainTex" reads back as
    // "_BaseMap".
    if (IsMainTexture(property)) mainTextureOffset = value;
    else textureOffsets_[property] = value;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    if (IsMainTexture(property)) return mainTextureScale;
    auto it = textureScales_.find(property);
    return it == textureScales_.end() ? Vector2::one() : it->second;
}

void Material::SetTextureScale(const std::string& property, Vector2 value) {
    if (IsMainTexture(property)) mainTextureScale = value;
    else textureScales_[property] = value;
}

bool Material::HasProperty(const std::string& property) const {
    // The main texture names count as present even with no texture set; other names must have been
    // stored first.
    return IsMainTexture(property) || colors_.count(ColorKey(property)) || floats_.count(property) ||
           textureOffsets_.count(property) || textureScales_.count(property);
}
