// State of reading one data file: the file name and JSON pointer that every error message carries,
// the shared list of problems, and the references to scene objects that wait until the whole
// file is built.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Sets a reference once its target object exists; returns false with `problem` set when the object
// does not fit (no such component, wrong type).
using RefApply = std::function<bool(GameObject& target, std::string& problem)>;

struct PendingRef {
    std::shared_ptr<const std::string> file;  // shared: a file queues thousands of these
    std::string pointer;
    std::string id;
    RefApply apply;
};

class ReadContext {
public:
    // Without a `refs` sink the file may not reference scene objects (settings assets).
    ReadContext(std::string file, std::vector<std::string>* errors, std::vector<PendingRef>* refs = nullptr);

    const std::string& File() const { return *_file; }
    const std::string& Pointer() const { return _pointer; }
    void Push(std::string_view key);
    void Push(std::size_t index);
    void Pop();

    // Records "file: pointer: problem".
    void Error(std::string_view problem);
    std::size_t ErrorCount() const { return _errors->size(); }
    std::vector<std::string>& Errors() { return *_errors; }

    // Queues `apply` for the object with this file-scoped id.
    void DeferRef(std::string id, RefApply apply);
    bool AllowsRefs() const { return _refs != nullptr; }

private:
    std::shared_ptr<const std::string> _file;
    std::string _pointer;
    std::vector<std::size_t> _marks;
    std::vector<std::string>* _errors;
    std::vector<PendingRef>* _refs;
};

// Pushes one pointer token for the lifetime of a scope.
class PointerGuard {
public:
    PointerGuard(ReadContext& ctx, std::string_view key) : _ctx(ctx) { ctx.Push(key); }
    PointerGuard(ReadContext& ctx, std::size_t index) : _ctx(ctx) { ctx.Push(index); }
    ~PointerGuard() { _ctx.Pop(); }
    PointerGuard(const PointerGuard&) = delete;
    PointerGuard& operator=(const PointerGuard&) = delete;

private:
    ReadContext& _ctx;
};

}  // namespace engine
