// Position, rotation and scale of a GameObject in its parent's space, and the object hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// Mirrors a transform somewhere else (a physics collider) and must hear when the transform's world
// pose may have changed, so it need not poll every transform every step.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* _nextWatcher = nullptr;
};

class Transform : public Component {
public:
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Room for `count` children in all, for a builder that knows how many are coming.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // A direct child by name, active or not; a '/' walks a path.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    bool IsChildOf(const Transform* other) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        NoteOnlyTranslates();
        Changed();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        NoteOnlyTranslates();
        Changed();
    }
    // True while the local rotation is exactly the identity and the local scale exactly one: the
    // transform only moves what is below it, so a reader walking up the hierarchy can add its
    // position instead of rotating and scaling by it (one test where there were seven).
    bool OnlyTranslates() const { return _onlyTranslates; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the hierarchy (exact only without rotated, non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    // Rotates about this object's own axes by Euler degrees.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());

    // A number that changes whenever this transform's world pose may have changed: its own local pose,
    // an ancestor's, or its place in the hierarchy. The same number means the same world pose, so a
    // reader that keeps something computed from the pose can tell, walking only the parent chain,
    // whether it still holds.
    std::uint64_t PoseVersion() const {
        std::uint64_t v = _poseVersion;
        for (const Transform* t = _parent; t; t = t->_parent) v = t->_poseVersion > v ? t->_poseVersion : v;
        return v;
    }

    // A watcher hears every change of this transform's local pose, parent or place among its
    // siblings, and of any ancestor's, as it happens, and when its object is queued for
    // destruction. A change in an unwatched subtree costs one test.
    void AddWatcher(TransformWatcher* watcher);
    void RemoveWatcher(TransformWatcher* watcher);

private:
    friend class GameObject;
    friend class Lifecycle;
    void Changed() {
        // Each change takes a number larger than any before, so the largest along a parent chain moves
        // whenever anything on the chain (or the chain itself) changed.
        _poseVersion = ++_poseChanges;
        if (_watchedBelow) NotifyWatchers();
    }
    void NotifyWatchers();
    void NoteOnlyTranslates() {
        _onlyTranslates = _localRotation.x == 0.f && _localRotation.y == 0.f && _localRotation.z == 0.f &&
                          _localRotation.w == 1.f && _localScale.x == 1.f && _localScale.y == 1.f && _localScale.z == 1.f;
    }
    void AddWatchedBelow(std::int64_t delta);
    void SetSceneBelow(Scene* scene);

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    TransformWatcher* _watchers = nullptr;
    std::uint32_t _watchedBelow = 0;  // watchers on this transform and its descendants
    bool _onlyTranslates = true;
    std::uint64_t _poseVersion = 0;
    // Scene objects live on the main thread.
    static inline std::uint64_t _poseChanges = 0;
};

}  // namespace engine
