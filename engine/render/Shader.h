// A named shading model with its property defaults. The renderer maps each name to a GL program;
// the model only needs the names and the defaults materials fall back to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Shader : public Object {
public:
    // The built-in shaders: "Standard" (lit), "Unlit", "Particles" (unlit, vertex colour, blended)
    // and "UI". Returns null for any other name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::vector<std::string> BuiltInNames();

    Shader(std::string name, std::map<std::string, engine::Color> colors, std::map<std::string, float> floats,
           bool lit, bool blended);

    bool IsLit() const { return _lit; }
    // Drawn with alpha blending whatever the material's render mode says.
    bool IsBlended() const { return _blended; }
    bool HasProperty(std::string_view name) const;
    // The default of a colour property; false when the shader has no such colour.
    bool DefaultColor(std::string_view name, engine::Color& out) const;
    bool DefaultFloat(std::string_view name, float& out) const;

private:
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    bool _lit;
    bool _blended;
};

}  // namespace engine
