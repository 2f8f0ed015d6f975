// Small scene builders shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace ep::testing {

// The size is the full edge length: a box of size 1 at y = 2 has its top at 2.5. Without a body
// the box is static, until it is put under a body's transform.
inline BoxCollider& MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
  GameObject& o = CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(position);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

// Box and body share one object, so the collider attaches to this body. The layer stays at 0.
inline RigidBody& MakeBody(const std::string& name, Vec3 position, Vec3 size, float mass = 1) {
  BoxCollider& box = MakeBox(name, position, size);
  RigidBody& body = box.gameObject().AddComponent<RigidBody>();
  body.SetMass(mass);
  return body;
}

// Writes down every physics callback its object receives.
class PhysicsLog : public Component {
 public:
  struct Entry {
    std::string what;   // "begin", "stay", "enter", "exit"
    std::string other;  // the other collider's object
    Collision collision;
  };
  std::vector<Entry> entries;

  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what;
    return n;
  }
  // Gives the earliest match or null. The pointer goes into the vector, so a later callback that
  // adds an entry can leave it dangling.
  const Entry* First(const std::string& what) const {
    for (const Entry& e : entries)
      if (e.what == what) return &e;
    return nullptr;
  }

  void OnCollisionBegin(const Collision& c) override { Add("begin", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  // Trigger callbacks bring a collider but no contact data, so the entry's collision stays empty.
  void OnTriggerEnter(Collider& other) override {
    entries.push_back({"enter", other.gameObject().name(), {}});
  }
  void OnTriggerExit(Collider& other) override {
    entries.push_back({"exit", other.gameObject().name(), {}});
  }

 private:
  void Add(const char* what, const Collision& c) {
    // A collision may name no object; it is still logged, under an empty name, so Count includes
    // it.
    entries.push_back({what, c.gameObject() ? c.gameObject()->name() : "", c});
  }
};

}  // namespace ep::testing
