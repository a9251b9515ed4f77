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
    // Inline, as the loader pushes and pops a token for every key it reads.
    void Push(std::string_view key) {
        for (char c : key)
            if (c == '~' || c == '/') return PushEscaped(key);
        _marks.push_back(_pointer.size());
        _pointer += '/';
        _pointer.append(key);
    }
    void Push(std::size_t index);
    void Pop() {
        if (_marks.empty()) return;
        _pointer.resize(_marks.back());
        _marks.pop_back();
    }

    // Records "file: pointer: problem".
    void Error(std::string_view problem);
    std::size_t ErrorCount() const { return _errors->size(); }
    std::vector<std::string>& Errors() { return *_errors; }

    // Queues `apply` for the object with this file-scoped id.
    void DeferRef(std::string id, RefApply apply);
    bool AllowsRefs() const { return _refs != nullptr; }

private:
    void PushEscaped(std::string_view key);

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
