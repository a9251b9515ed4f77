// How written-out field values name scene objects: by the id the caller assigns (a scene dump
// numbers them; a saver uses its own ids). Without a naming function an object goes by its name.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

class WriteContext {
public:
    WriteContext() = default;
    explicit WriteContext(std::function<std::string(const GameObject&)> idOf) : _idOf(std::move(idOf)) {}

    std::string IdOf(const GameObject& go) const;

private:
    std::function<std::string(const GameObject&)> _idOf;
};

}  // namespace engine
