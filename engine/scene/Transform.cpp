/*
 * Walks the parent links to convert points, positions, rotations and scales between an object's
 * own space and the world; no world value is stored. World setters turn their argument into a
 * local value and go through the local setters, whose Changed call stamps a new pose version and
 * notifies watchers. Reordering or reparenting ends in Changed too. SetParent has to keep four
 * things in step: the links on both sides, the scene roots, the scene pointer of the subtree, and
 * the watcher counts of the ancestors.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// A zero scale gives 0 instead of infinity, so an axis flattened to nothing maps back to 0.
float SafeInv(float v) { return v != 0.f ? 1.f / v : 0.f; }
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Up the chain in a loop: the same steps as one level calling the next, without the calls.
    for (const Transform* t = this; t; t = t->_parent)
        p = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    // The ancestors' steps are undone first, from the root down, the reverse of TransformPoint's
    // order.
    Vector3 q = _parent ? _parent->InverseTransformPoint(w) : w;
    // Undoes translation, then rotation, then scale. With position 5, scale 2 and no rotation, 1
    // maps to 7 on the way out; here 7 - 5 = 2, and 2 * 0.5 = 1 again.
    Vector3 r = Quaternion::Inverse(_localRotation) * (q - _localPosition);
    return {r.x * SafeInv(_localScale.x), r.y * SafeInv(_localScale.y), r.z * SafeInv(_localScale.z)};
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    SetLocalRotation(_parent ? (Quaternion::Inverse(_parent->Rotation()) * q).Normalized() : q);
}

void Transform::AddWatcher(TransformWatcher* watcher) {
    // The list link lives in the watcher itself, so a watcher can be on one transform at a time.
    watcher->_nextWatcher = _watchers;
    _watchers = watcher;
    AddWatchedBelow(1);
}

void Transform::RemoveWatcher(TransformWatcher* watcher) {
    // Walks the links rather than the watchers, so the head needs no special case. An unknown
    // watcher leaves both list and counts alone.
    for (TransformWatcher** w = &_watchers; *w; w = &(*w)->_nextWatcher) {
        if (*w != watcher) continue;
        *w = watcher->_nextWatcher;
        watcher->_nextWatcher = nullptr;
        AddWatchedBelow(-1);
        return;
    }
}

void Transform::AddWatchedBelow(std::int64_t delta) {
    for (Transform* t = this; t; t = t->_parent) t->_watchedBelow = static_cast<std::uint32_t>(t->_watchedBelow + delta);
}

void Transform::NotifyWatchers() {
    // A watcher may remove itself while it hears of the change.
    for (TransformWatcher* w = _watchers; w;) {
        // RemoveWatcher clears this link, so reading it after the call would end the walk early.
        TransformWatcher* next = w->_nextWatcher;
        w->OnTransformChanged();
        w = next;
    }
    for (Transform* c : _children)
        if (c->_watchedBelow) c->NotifyWatchers();
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 dir = worldPoint - Position();
    // Within about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject()->Name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: for "a/b", an "a" without a "b" is passed over and the next
        // "a" is tried.
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto& v = _parent->_children;
        return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
    }
    Scene* scene = gameObject()->GetScene();
    if (!scene) return 0;
    auto& roots = scene->RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& v, auto* item) {
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        v.erase(it);
        // Clamped after the erase, so the index counts among the remaining items: in [A, B, C],
        // moving A to 1 gives [B, A, C], and to 99 gives [B, C, A].
        int clamped = std::clamp(index, 0, static_cast<int>(v.size()));
        v.insert(v.begin() + clamped, item);
    };
    if (_parent) {
        move(_parent->_children, this);
    } else if (Scene* scene = gameObject()->GetScene()) {
        move(scene->_roots, gameObject());
    }
    // Watchers that arrange siblings (UI layout groups) care about the order too.
    Changed();
}

void Transform::SetSceneBelow(Scene* scene) {
    // Recursion rather than a work list: a move of one leaf, the common case, allocates nothing.
    gameObject()->_scene = scene;
    for (Transform* c : _children) c->SetSceneBelow(scene);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // The pose and active state depend on the old ancestors, so they are read before any link
    // changes.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = go->ActiveInHierarchy();

    std::uint32_t watched = _watchedBelow;
    // The whole subtree's count leaves the old ancestors here and joins the new ones below; this
    // transform's own count stays the same.
    if (watched && _parent) _parent->AddWatchedBelow(-static_cast<std::int64_t>(watched));
    // Searched from the back: a new object is parented right after it was appended to the roots,
    // so building a scene of many objects stays linear.
    auto eraseLast = [](auto& v, auto* item) {
        auto it = std::find(v.rbegin(), v.rend(), item);
        // A reverse iterator's base is one element further on, hence the extra step: for B in [A,
        // B, C], base() alone would erase C.
        if (it != v.rend()) v.erase(std::next(it).base());
    };
    if (_parent) {
        eraseLast(_parent->_children, this);
    } else if (Scene* scene = go->GetScene()) {
        eraseLast(scene->_roots, go);
    }
    _parent = parent;
    // Without a parent the object stays in its own scene and becomes a root there.
    Scene* newScene = parent ? parent->gameObject()->GetScene() : go->GetScene();
    SetSceneBelow(newScene);
    if (parent) {
        parent->_children.push_back(this);
    } else if (newScene) {
        newScene->_roots.push_back(go);
    }
    if (watched && parent) parent->AddWatchedBelow(watched);

    if (worldPositionStays) {
        // These setters already notify watchers, so links, scene and counts must be complete by
        // now.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 becomes 3. The field is written directly, so the
        // flag must be refreshed by hand.
        _localScale = {worldScale.x * SafeInv(ps.x), worldScale.y * SafeInv(ps.y), worldScale.z * SafeInv(ps.z)};
        NoteOnlyTranslates();
    }
    // Even with the world pose kept, watchers care about the new parent.
    Changed();

    bool nowActive = go->ActiveSelf() && (!parent || parent->gameObject()->ActiveInHierarchy());
    if (nowActive != wasActive) {
        if (nowActive)
            Lifecycle::Get().OnActivated(go);
        else
            Lifecycle::Get().OnDeactivated(go);
    }
}

}  // namespace engine
