// The scene layer's state while an engine runs: the bookkeeping of scene objects, the routines and
// delayed calls of Behaviours, and scene loading. The frame loop above this layer owns one and marks
// its frames, so scene code reaches its state here without knowing that loop.
#pragma once

#include <memory>

namespace engine {

class Lifecycle;
class Scheduler;
class SceneManager;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static bool Exists();

    Lifecycle& Objects() { return *_lifecycle; }
    engine::Scheduler& Scheduler() { return *_scheduler; }
    engine::SceneManager& Scenes() { return *_scenes; }

    // Whether a frame is running: a scene load asked for inside one waits for the frame's end.
    bool InFrame() const { return _inFrame; }
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }

    // Destroys every object and drops the routines, while whatever the objects unregister from
    // still exists; the bookkeeping itself goes with the World.
    void Shutdown();

private:
    std::unique_ptr<engine::Scheduler> _scheduler;
    std::unique_ptr<Lifecycle> _lifecycle;
    std::unique_ptr<engine::SceneManager> _scenes;
    bool _inFrame = false;
};

}  // namespace engine
