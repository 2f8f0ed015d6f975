// The world matrix a transform remembers must follow every change above it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace {

// The world matrix worked out from the local values up the chain, remembering nothing.
ep::Mat4 FromScratch(const ep::Transform& t) {
  const ep::Mat4 local = glm::translate(ep::Mat4(1), t.localPosition()) *
                         glm::mat4_cast(t.localRotation()) *
                         glm::scale(ep::Mat4(1), t.localScale());
  return t.parent() ? FromScratch(*t.parent()) * local : local;
}

void ExpectSame(const ep::Mat4& a, const ep::Mat4& b, const std::string& what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      ASSERT_NEAR(a[c][r], b[c][r], 1e-4f * (1 + std::abs(b[c][r]))) << what;
}

TEST(WorldMatrix, FollowsEveryChangeOfTheChainAbove) {
  ep::Engine engine;
  std::vector<ep::Transform*> all;
  for (int i = 0; i < 6; ++i) all.push_back(&ep::CreateObject("t" + std::to_string(i)).transform());
  // A chain t0 <- t1 <- t2 <- t3, and t4, t5 as other roots to move things to.
  for (int i = 1; i < 4; ++i) all[i]->SetParent(all[i - 1], false);
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  auto f = [&] { return static_cast<float>(pick(200) - 100) / 25.0f; };
  const char* ops[] = {"position",
                       "rotation",
                       "scale",
                       "world position",
                       "reparent keeping world",
                       "reparent keeping local",
                       "unparent",
                       "translate",
                       "rotate"};
  for (int step = 0; step < 400; ++step) {
    ep::Transform& t = *all[pick(6)];
    const int op = pick(9);
    switch (op) {
      case 0:
        t.SetLocalPosition({f(), f(), f()});
        break;
      case 1:
        t.SetLocalEulerAngles({f() * 20, f() * 20, f() * 20});
        break;
      case 2:
        t.SetLocalScale({1 + f() / 5, 1 + f() / 5, 1 + f() / 5});
        break;
      case 3:
        t.SetPosition({f(), f(), f()});
        break;
      case 4:
        t.SetParent(all[pick(6)], true);
        break;
      case 5:
        t.SetParent(all[pick(6)], false);
        break;
      case 6:
        t.SetParent(nullptr);
        break;
      case 7:
        t.Translate({f(), 0, f()});
        break;
      case 8:
        t.Rotate({0, f() * 10, 0});
        break;
    }
    // Ask every transform, leaves first and roots first by turns, so both cached and
    // freshly computed parents are met.
    for (size_t k = 0; k < all.size(); ++k) {
      const ep::Transform& q = *all[step % 2 ? k : all.size() - 1 - k];
      ExpectSame(
          q.localToWorld(), FromScratch(q),
          "after step " + std::to_string(step) + " (" + ops[op] + ") on " + q.gameObject().name());
      const ep::Vec3 p = ep::Vec3(FromScratch(q)[3]);
      ASSERT_NEAR(glm::length(q.position() - p), 0, 1e-4f * (1 + glm::length(p)));
    }
  }
}

// A component list that changes: what GetComponent(s) finds must change with it.
struct Shape : ep::Component {
  int id = 0;
};
struct Circle : Shape {};
struct Square : Shape {};

TEST(ComponentLookup, FollowsAddsAndDestroys) {
  ep::Engine engine;
  auto& o = ep::CreateObject("o");
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr) << "nothing yet (and that is remembered)";
  auto& square = o.AddComponent<Square>();
  square.id = 1;
  EXPECT_EQ(o.GetComponent<Shape>(), &square) << "an add is seen after a miss";
  EXPECT_EQ(o.GetComponent<Circle>(), nullptr);
  auto& circle = o.AddComponent<Circle>();
  circle.id = 2;
  EXPECT_EQ(o.GetComponent<Shape>(), &square) << "the first one still";
  EXPECT_EQ(o.GetComponent<Circle>(), &circle);
  EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&square, &circle}));
  const ep::GameObject& constO = o;
  EXPECT_EQ(constO.GetComponent<const Circle>(), &circle);

  ep::Destroy(square);
  EXPECT_EQ(o.GetComponent<Shape>(), &square) << "a destroy waits for the frame's end";
  engine.Step();
  EXPECT_EQ(o.GetComponent<Square>(), nullptr);
  EXPECT_EQ(o.GetComponent<Shape>(), &circle);
  EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&circle}));
  EXPECT_EQ(ep::FindComponentsOfType<Shape>(), (std::vector<Shape*>{&circle}));

  auto& again = o.AddComponent<Square>();
  EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &again}));
  ep::Destroy(o);
  engine.Step();
  EXPECT_TRUE(ep::FindComponentsOfType<Shape>().empty());
}

TEST(ComponentLookup, AComponentDestroyedWithItsObjectIsNotFoundFromItsDestructor) {
  // A component whose teardown looks up its siblings (some game components do) must not
  // be handed one already freed.
  struct Looker : ep::Component {
    int* seenLive = nullptr;
    ~Looker() override {
      for (Shape* s : gameObject().GetComponents<Shape>()) *seenLive += s->id;
    }
  };
  int seen = 0;
  {
    ep::Engine engine;
    auto& o = ep::CreateObject("o");
    // The looker goes first, while the square still exists but is already destroyed.
    o.AddComponent<Looker>().seenLive = &seen;
    o.AddComponent<Square>().id = 5;
    ASSERT_EQ(o.GetComponents<Shape>().size(), 1u);
    ep::Destroy(o);
    engine.Step();
  }
  EXPECT_EQ(seen, 0) << "a destroyed square is not found, though it was found before";
}

}  // namespace
