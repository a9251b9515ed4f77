// How a surface is drawn: a shader and its named properties (colours, numbers, textures). Materials
// are assets shared by renderers; copying one gives an independent material.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Shader;
class Texture2D;

enum class MaterialRenderMode { Opaque, Transparent };

class Material : public Object {
public:
    // A material of `shader`; a null shader falls back to "Standard" with an error in the log.
    explicit Material(std::shared_ptr<Shader> shader);
    // By shader name; an unknown name falls back to "Standard" with an error in the log.
    explicit Material(std::string_view shaderName);
    // An independent copy: same shader, colours, numbers, textures, mode and name.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    // The main colour, "_Color".
    engine::Color Color() const { return GetColor("_Color"); }
    void SetColor(engine::Color c) { SetColor("_Color", c); }
    // A set colour, else the shader's default, else transparent black.
    engine::Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, engine::Color c);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    bool HasProperty(std::string_view name) const;

    // The main texture, "_MainTex".
    const std::shared_ptr<Texture2D>& MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }
    const std::shared_ptr<Texture2D>& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    engine::MaterialRenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(engine::MaterialRenderMode mode) { _renderMode = mode; }
    // Whether the renderer draws this in the blended pass.
    bool IsTransparent() const;

    const std::map<std::string, engine::Color, std::less<>>& Colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

private:
    std::shared_ptr<Shader> _shader;
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> _textures;
    engine::MaterialRenderMode _renderMode = engine::MaterialRenderMode::Opaque;
};

}  // namespace engine
