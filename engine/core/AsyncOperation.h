// Progress of something that completes on a later frame, such as an asynchronous scene load.
#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.f : _progress; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    Event<> Completed;

    void SetProgress(float p) { _progress = p; }
    void Complete() {
        _done = true;
        Completed.Raise();
    }

private:
    bool _done = false;
    bool _allowActivation = true;
    float _progress = 0.f;
};

}  // namespace engine
