// A generated material before it becomes an engine Material: a shader by name and named colours.
#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"

namespace BRELLIX::Content {

struct MaterialData {
    std::string name;
    std::string shader = "Standard";
    std::map<std::string, engine::Color> colors;  // "_Color" is the main colour
    bool transparent = false;                     // drawn in the blended pass
    std::string texture;                          // name of a generated sprite as "_MainTex", if any

    engine::Color MainColor() const {
        auto it = colors.find("_Color");
        return it == colors.end() ? engine::Color::White() : it->second;
    }
};

inline MaterialData MakeMaterial(std::string name, engine::Color color, std::string shader = "Standard") {
    MaterialData m;
    m.name = std::move(name);
    m.shader = std::move(shader);
    m.colors["_Color"] = color;
    return m;
}

}  // namespace BRELLIX::Content
