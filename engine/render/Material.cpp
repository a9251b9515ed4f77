/*
 * Keeps per-material overrides on top of a shader's defaults. Setters store into maps keyed by
 * property name; the colour and number getters look there first and then ask the shader. They
 * dereference _shader unchecked, which is why the constructors and SetShader pass their argument
 * through OrStandard. The shader's blending picks the starting render mode and is consulted again
 * by IsTransparent.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
std::shared_ptr<Shader> OrStandard(std::shared_ptr<Shader> shader, std::string_view wanted) {
    if (shader) return shader;
    Log::Error("Material: shader \"" + std::string(wanted) + "\" not found, using Standard");
    return Shader::Find("Standard");
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : _shader(OrStandard(std::move(shader), "(null)")) {
    SetName(_shader->Name());
    if (_shader->IsBlended()) _renderMode = engine::MaterialRenderMode::Transparent;
}

Material::Material(std::string_view shaderName)
    : Material(OrStandard(Shader::Find(shaderName), shaderName)) {}

// Stored properties, name and render mode stay, so values set under the old shader still override
// the new one's defaults.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    _shader = OrStandard(std::move(shader), "(null)");
}

engine::Color Material::GetColor(std::string_view name) const {
    if (auto it = _colors.find(name); it != _colors.end()) return it->second;
    engine::Color c = engine::Color::Clear();
    _shader->DefaultColor(name, c);
    return c;
}

void Material::SetColor(std::string_view name, engine::Color c) {
    // The maps compare with std::less<>, so a string_view is looked up directly and only a new key
    // builds a std::string.
    auto it = _colors.find(name);
    if (it != _colors.end())
        it->second = c;
    else
        _colors.emplace(std::string(name), c);
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = _floats.find(name); it != _floats.end()) return it->second;
    float v = 0.f;
    _shader->DefaultFloat(name, v);
    return v;
}

void Material::SetFloat(std::string_view name, float v) {
    auto it = _floats.find(name);
    if (it != _floats.end())
        it->second = v;
    else
        _floats.emplace(std::string(name), v);
}

bool Material::HasProperty(std::string_view name) const {
    return _shader->HasProperty(name) || _colors.find(name) != _colors.end() ||
           _floats.find(name) != _floats.end() || _textures.find(name) != _textures.end();
}

const std::shared_ptr<Texture2D>& Material::GetTexture(std::string_view name) const {
    // Gives the returned reference a target that outlives the call.
    static const std::shared_ptr<Texture2D> none;
    auto it = _textures.find(name);
    return it == _textures.end() ? none : it->second;
}

// A null texture is stored like any other, so HasProperty still reports the name.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    auto it = _textures.find(name);
    if (it != _textures.end())
        it->second = std::move(texture);
    else
        _textures.emplace(std::string(name), std::move(texture));
}

bool Material::IsTransparent() const {
    // Either is enough: a blended shader counts as transparent even after SetRenderMode(Opaque).
    return _renderMode == engine::MaterialRenderMode::Transparent || _shader->IsBlended();
}

}  // namespace engine
