// A loaded scene: its name, the file it came from and its root objects in order.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int handle, std::string name, std::string path)
        : _handle(handle), _name(std::move(name)), _path(std::move(path)) {}

    int Handle() const { return _handle; }
    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }

private:
    friend class Lifecycle;
    friend class Transform;
    friend class SceneManager;
    int _handle;
    std::string _name;
    std::string _path;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
