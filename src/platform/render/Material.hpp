#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"

// Surface settings by property name, as the shaders read them. A shared asset: renderers hold it
// by shared_ptr, so changing a shared material changes every renderer that uses it; a renderer's
// own instance (Renderer::material()) is a copy. Copying a material copies every property.
//
// "_Color" is another name for "_BaseColor"; "_MainTex" and "_BaseMap" both name the main
// texture, whose offset and scale are the fields mainTextureOffset and mainTextureScale.
// "_EmissionColor" is light the surface gives off itself: added whatever the scene's light, and
// in the window a soft halo around the shape (clear, the default, gives off none).
class Material {
public:
    static constexpr const char* kEmission = "_EmissionColor";

    explicit Material(std::string materialName = "Material", Color baseColor = Color::white());

    static std::shared_ptr<Material> Create(const std::string& name, Color baseColor = Color::white()) {
        return std::make_shared<Material>(name, baseColor);
    }

    std::string name;
    std::string shader = "Lit";  // which program the renderer backend uses
    std::string mainTexture;     // texture asset name; empty = plain colour
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale = Vector2::one();
    bool enableInstancing = false;
    int renderQueue = 2000;  // opaque 2000, transparent 3000: the draw order of queues;
                             // below 2000 a backdrop that covers nothing drawn later

    // Unknown colour properties read as clear (0, 0, 0, 0).
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    Color color() const { return GetColor("_BaseColor"); }
    void SetColor(Color value) { SetColor("_BaseColor", value); }
    Color emission() const { return GetColor(kEmission); }
    bool glows() const;  // gives off any light

    // Unknown float properties read as 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }

    // Unknown texture properties read offset (0, 0) and scale (1, 1).
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 value);
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 value);

    bool HasProperty(const std::string& property) const;
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    static const std::string& ColorKey(const std::string& property);
    static bool IsMainTexture(const std::string& property);

    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector2> textureOffsets_;
    std::map<std::string, Vector2> textureScales_;
};
