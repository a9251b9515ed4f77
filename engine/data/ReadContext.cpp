/*
 * Keeps the place in a JSON file that is being read and attaches it to errors and deferred
 * references. Each push appends a token to one pointer string and notes the length it had before.
 * The error and reference lists belong to the caller and must outlive their use here.
 */
#include "engine/data/ReadContext.h"

#include <charconv>

#include <fmt/format.h>

namespace engine {

ReadContext::ReadContext(std::string file, std::vector<std::string>* errors, std::vector<PendingRef>* refs)
    : _file(std::make_shared<const std::string>(std::move(file))), _errors(errors), _refs(refs) {
    // Pointers rarely outgrow this, so pushing tokens seldom reallocates.
    _pointer.reserve(96);
    _marks.reserve(16);
}

// RFC 6901 escaping, so a pointer can be followed back into the file.
void ReadContext::PushEscaped(std::string_view key) {
    _marks.push_back(_pointer.size());
    _pointer += '/';
    for (char c : key) {
        if (c == '~')
            _pointer += "~0";
        else if (c == '/')
            _pointer += "~1";
        else
            _pointer += c;
    }
}

void ReadContext::Push(std::size_t index) {
    _marks.push_back(_pointer.size());
    // Room for the 20 digits of the largest 64-bit index, so the conversion cannot run out of
    // space.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    _pointer += '/';
    _pointer.append(digits, end);
}

void ReadContext::Error(std::string_view problem) {
    if (_pointer.empty())
        _errors->push_back(fmt::format("{}: {}", *_file, problem));
    else
        _errors->push_back(fmt::format("{}: {}: {}", *_file, _pointer, problem));
}

void ReadContext::DeferRef(std::string id, RefApply apply) {
    // Without a reference list the reference becomes an ordinary error at the current pointer, and
    // `apply` is dropped uncalled.
    if (!_refs) {
        Error("references to scene objects are not allowed here");
        return;
    }
    _refs->push_back({_file, _pointer, std::move(id), std::move(apply)});
}

}  // namespace engine
