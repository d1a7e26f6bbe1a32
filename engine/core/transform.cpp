/*
 * Stores a local pose for each transform and works out world values by walking up the parent chain
 * on every read, with no cached world pose. World setters convert into the parent's space, store
 * local values and then call MarkChanged, which stamps the whole subtree. Each link is held twice,
 * as parent_ and as an entry in the parent's children_, and both must change together. Sibling
 * order is the order of children_, or of the list from detail::SiblingList for a root.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
// The engine's side of re-parenting: scene roots and activity (engine.cpp).
void ParentChanged(GameObject& go, Transform* oldParent);
}  // namespace detail

namespace {
uint64_t g_changeStamp = 0;
}

uint64_t Transform::latestChangeStamp() {
    return g_changeStamp;
}

// Stamps this transform before its descendants, so with the counter at 7 it gets 8 and its first
// child 9. The loop walks children_ directly, so an OnTransformChanged override must not add or
// remove entries in a list that is being walked.
void Transform::MarkChanged() {
    changeStamp_ = ++g_changeStamp;
    hasChanged = true;
    OnTransformChanged();
    for (Transform* c : children_) c->MarkChanged();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkChanged();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
    q = q.Normalized();
    // World rotation is parent times local, so multiplying by the parent's inverse on the left
    // solves for local. Normalising again keeps rounding errors from building up.
    localRotation_ = parent_ ? (Quat::Inverse(parent_->rotation()) * q).Normalized() : q;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkChanged();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    q = q.Normalized();
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quat::Inverse(parent_->rotation()) * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkChanged();
}

// A Self delta is turned by the rotation but not scaled, so its length stays in world units even
// under a scaled parent.
void Transform::Translate(Vec3 delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// Self multiplies on the right, turning about the object's own axes; World multiplies on the left,
// turning about the world axes.
void Transform::Rotate(Vec3 eulerDeg, Space relativeTo) {
    Quat r = Quat::Euler(eulerDeg);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(Vec3 axis, float angleDeg, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quat::AngleAxis(angleDeg, axis));
    else
        SetRotation(Quat::AngleAxis(angleDeg, axis) * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float angleDeg) {
    Quat q = Quat::AngleAxis(angleDeg, axis);
    // The offset from the pivot is rotated and added back: with the pivot at the origin, (1,0,0)
    // turned 180 degrees about Y lands on (-1,0,0). The same turn is then applied to the
    // orientation.
    Vec3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
    // direction and leaves the rotation unchanged.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

// Scales, rotates, then translates at each level before passing the point up. With position
// (1,0,0), scale 2 and no rotation or parent, (3,0,0) becomes (7,0,0).
Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 q = localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse, outermost ancestor first: in the same example 7 goes to 6,
// then 3. A zero scale cannot be inverted, so that axis yields 0 rather than infinity.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    Vec3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 local = Quat::Inverse(localRotation_) * (q - localPosition_);
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vec3::Scale(local, Vec3(inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)));
}

Vec3 Transform::TransformVector(Vec3 v) const {
    Vec3 q = localRotation_ * Vec3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(q) : q;
}

Vec3 Transform::InverseTransformVector(Vec3 v) const {
    Vec3 q = parent_ ? parent_->InverseTransformVector(v) : v;
    Vec3 local = Quat::Inverse(localRotation_) * q;
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vec3::Scale(local, Vec3(inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse self-parenting as well as cycles. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent a transform under itself or one of its children", gameObject());
        return;
    }
    // The world pose must be read before the links change, since afterwards these calls would go
    // through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Transform* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (Quat::Inverse(parent_->rotation()) * wr).Normalized();
            Vec3 ps = parent_->lossyScale();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            // Divides per axis to match how lossyScale multiplies: world scale 6 under a parent
            // scale of 2 stores 3. A zero parent scale stores 0.
            localScale_ = Vec3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    detail::ParentChanged(*gameObject(), old);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds", gameObject());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

namespace detail {
std::vector<GameObject*>* SiblingList(GameObject& go);  // the scene's roots for a root (lifecycle.cpp)
void SiblingsReordered(GameObject& go);                 // after SiblingList's order changed
void HierarchyChanged();
}  // namespace detail

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (auto* roots = detail::SiblingList(*gameObject())) {
        auto it = std::find(roots->begin(), roots->end(), gameObject());
        return static_cast<int>(it - roots->begin());
    }
    return 0;
}

// The index is the final position, counted after the item has been taken out: moving A to 1 in A,
// B, C gives B, A, C. Out-of-range values are clamped to the ends. The pose is untouched, so no
// new stamp is given and hasChanged stays as it was, though OnTransformChanged still runs.
void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (auto* roots = detail::SiblingList(*gameObject())) {
        move(*roots, gameObject());
        detail::SiblingsReordered(*gameObject());
    }
    detail::HierarchyChanged();
    OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    // Any index beyond the list is clamped to its end, so a huge one means last.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed deeper search moves on to the next child of the same name, so "a/b" is
            // found even if only the second "a" has a "b".
            if (Transform* deeper = c->Find(nameOrPath.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

// Each SetParent call erases the child from children_, so the loop takes the back until the list
// is empty instead of iterating over it.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::Reflect(Reflector& r) {
    r("localPosition", localPosition_);
    r("localRotation", localRotation_);
    r("localScale", localScale_);
}

// Overwrites this transform's own links, so it should have none yet. The children are pointed here
// and the parent's entry is replaced in place, which keeps the sibling index. The old transform
// ends up with no links, and MarkChanged is not called.
void Transform::TakeOverFrom(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    old.children_.clear();
    for (Transform* c : children_) c->parent_ = this;
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    old.parent_ = nullptr;
}

}  // namespace engine
