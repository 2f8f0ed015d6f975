/*
 * Only the pose relative to the parent is stored; world values are worked out by walking up the
 * parents, and world setters convert into the parent's space and then use the local setters. Each
 * change stamps the transform from one shared clock, and localToWorld uses those stamps to tell
 * whether its cached matrix still holds. SetParent changes the chain itself, so it stamps as well.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace ep {
namespace {
uint64_t g_transformClock = 1;
}

void Transform::SetSceneRecursively(Transform& t, int sceneId) {
  t.owner_->sceneId_ = sceneId;
  for (Transform* c : t.children_) SetSceneRecursively(*c, sceneId);
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  localVersion_ = ++g_transformClock;
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  localVersion_ = ++g_transformClock;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  localVersion_ = ++g_transformClock;
}

uint64_t Transform::changeCount() {
  return g_transformClock;
}

// With a parent stamped 7 and a child stamped 5, the child's version is 7; moving the child next
// gives it a newer stamp and that becomes its version. Children need no marking when a parent
// moves.
uint64_t Transform::version() const {
  uint64_t v = localVersion_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
  return v;
}

Mat4 Transform::localToWorld() const {
  // Versions come from one clock that only goes up, so the newest version along the
  // chain changes whenever this transform or one above it (or the chain itself) does.
  const uint64_t v = version();
  // worldVersion_ starts at 0 and stamps at 1, so the first call computes the matrix.
  if (v == worldVersion_) return world_;
  // Applied to a point from right to left: scale, then rotation, then translation.
  const Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
  world_ = parent_ ? parent_->localToWorld() * m : m;
  worldVersion_ = v;
  return world_;
}

Mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// A product per axis that ignores rotation, so below a rotated, unevenly scaled parent it only
// approximates the true world scale.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = QuatFromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

Transform* Transform::parent() const {
  return parent_;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (const Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  // Taken before parent_ changes, since all three are derived through the old chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    // The whole subtree moves to the parent's scene; detaching to no parent leaves the scene id as
    // it was.
    SetSceneRecursively(*this, parent_->owner_->sceneId_);
  }
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // A world scale of 6 becomes 3 under a parent scale of 2 and -3 under -2. The lower bound
    // avoids dividing by zero: a parent scale of 0 gives 0 through its sign.
    SetLocalScale(worldScale / glm::max(glm::abs(ps), Vec3(1e-6f)) * glm::sign(ps));
  }
  // Needed when keepWorld is false, as no setter has stamped the change of chain and a stale
  // cached matrix could pass for current.
  localVersion_ = ++g_transformClock;
  owner_->world_->OnActiveChanged(*owner_);
}

// Throws std::out_of_range for a bad index.
Transform& Transform::GetChild(int index) const {
  return *children_.at(index);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  std::erase(sib, this);
  // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C. Clamping lets
  // SetAsLastSibling pass a huge index.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head || c->owner_->destroyPending()) continue;
    if (slash == std::string::npos) return c;
    // If the rest of the path fails here, the search goes on to the next child of the same name,
    // so "a/b" is found even when only the second "a" has a "b".
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace ep
