/*
 * Builds the fixed set of built-in shaders on first use and answers lookups of their names and
 * property defaults. Find hands out shared pointers to the same few objects, so all users of a
 * name share one Shader.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {

struct BuiltIns {
    std::vector<std::shared_ptr<Shader>> shaders;
    BuiltIns() {
        const auto white = Color::White();
        // The two closing flags are lit and blended, so Standard is lit and drawn without forced
        // blending.
        shaders.push_back(std::make_shared<Shader>(
            "Standard", std::map<std::string, Color>{{"_Color", white}, {"_EmissionColor", Color::Black()}},
            std::map<std::string, float>{{"_Glossiness", 0.5f}, {"_Metallic", 0.f}}, true, false));
        shaders.push_back(std::make_shared<Shader>("Unlit", std::map<std::string, Color>{{"_Color", white}},
                                                   std::map<std::string, float>{}, false, false));
        shaders.push_back(std::make_shared<Shader>(
            "Particles", std::map<std::string, Color>{{"_Color", white}, {"_TintColor", white}},
            std::map<std::string, float>{}, false, true));
        shaders.push_back(std::make_shared<Shader>("UI", std::map<std::string, Color>{{"_Color", white}},
                                                   std::map<std::string, float>{}, false, true));
    }
};

// A function-local static is built at the first call, so Find also works from the initialisers of
// other globals.
BuiltIns& Shaders() {
    static BuiltIns builtIns;
    return builtIns;
}

}  // namespace

// The maps are copied by range because the members use std::less<>, a different map type. That
// comparator lets a string_view be looked up without building a std::string.
Shader::Shader(std::string name, std::map<std::string, engine::Color> colors,
               std::map<std::string, float> floats, bool lit, bool blended)
    : Object(std::move(name)),
      _colors(colors.begin(), colors.end()),
      _floats(floats.begin(), floats.end()),
      _lit(lit),
      _blended(blended) {}

// The match is exact, including case.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    for (auto& s : Shaders().shaders)
        if (s->Name() == name) return s;
    return nullptr;
}

std::vector<std::string> Shader::BuiltInNames() {
    std::vector<std::string> names;
    for (auto& s : Shaders().shaders) names.push_back(s->Name());
    return names;
}

bool Shader::HasProperty(std::string_view name) const {
    // Every shader reports _MainTex although no default is stored for it, so DefaultColor and
    // DefaultFloat can still return false for that name.
    return _colors.find(name) != _colors.end() || _floats.find(name) != _floats.end() || name == "_MainTex";
}

bool Shader::DefaultColor(std::string_view name, engine::Color& out) const {
    auto it = _colors.find(name);
    // On a miss, out is left untouched, so a caller can preset its own fallback.
    if (it == _colors.end()) return false;
    out = it->second;
    return true;
}

bool Shader::DefaultFloat(std::string_view name, float& out) const {
    auto it = _floats.find(name);
    if (it == _floats.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine
