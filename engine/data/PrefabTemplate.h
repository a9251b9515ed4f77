// A prefab built once from its file during one load and kept off the scene, so the load's other
// instances of it are copies instead of new reads of the same JSON. A template remembers the order
// in which the file's build made objects, added components and switched objects off, and a copy
// repeats that order: its components are validated, wake and get instance ids in the same order as
// a build from the file would give them. References inside the template are redirected into the
// copy; asset and prefab fields are shared as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
struct ComponentInfo;

class PrefabTemplate {
public:
    struct Step {
        enum Kind : std::uint8_t { Create, Attach, Activate, Deactivate };
        Kind kind;
        std::uint32_t index;  // into `objects` (Create, Activate, Deactivate) or `components` (Attach)
    };
    // The objects and components of one build and the steps that made them.
    struct Shape {
        std::vector<GameObject*> objects;
        std::vector<int> parents;  // index into `objects`; -1 for the root
        std::vector<Component*> components;
        std::vector<std::uint32_t> owners;  // index into `objects`
        std::vector<const ComponentInfo*> infos;
        std::vector<Step> steps;
    };

    // Hears each step of a copy, as the loader hears each step of a build from the file.
    class Listener {
    public:
        virtual void Created(GameObject& go, Transform* parent) = 0;
        // `index` is the component's place in the copied shape's `components`.
        virtual void Attached(Component& c, const ComponentInfo& info, std::size_t index) = 0;
        virtual void Activated(GameObject& go, bool active) = 0;

    protected:
        ~Listener() = default;
    };

    // Writes down the steps of one build; the first object created is the root.
    class Recorder {
    public:
        void Created(GameObject& go, Transform* parent);
        void Attached(Component& c, const ComponentInfo& info);
        void Activated(GameObject& go, bool active);
        const Shape& Recorded() const { return _shape; }

    private:
        Shape _shape;
        std::unordered_map<const GameObject*, int> _index;
    };

    // Repeats `from`'s steps under `parent` with new objects and components, then copies every
    // registered field with references into `from` redirected to the copy. `made` (optional)
    // receives the copy's own shape. Returns the copy's root.
    static GameObject* Copy(const Shape& from, Transform* parent, Listener* listener, Shape* made);

    Shape shape;                      // the template's own objects, under an inactive holder
    std::vector<std::uint32_t> places;  // the loader's number for the "file: /pointer" of each component
    std::vector<std::string> files;   // every file the build opened (for cycles)
    std::size_t fileDepth = 0;        // files open below the instance's place, at most
    int treeDepth = 0;                // levels of objects below the root, at most
};

}  // namespace engine
