// The mesh shader in variants: lighting, highlights and the texture are compiled in only
// for the materials that use them. A software rasterizer runs every instruction of a
// shader for every pixel whichever way a branch goes, so a plain coloured part must not
// pay for the specular highlight of an eye or for sampling a white texture. Nor, while
// every light of the scene is directional (the rooms' sun), for the point lights' falloff.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace ep {

// What every mesh a camera draws shares: the view and the scene's lights.
struct MeshFrame {
  Mat4 viewProj{1};
  Vec3 eye{0, 0, 0};
  Vec3 ambient{0, 0, 0};
  int lightCount = 0;                // up to 4
  std::array<Vec4, 4> lightVec{};    // xyz direction or position, w 1 when directional
  std::array<Vec4, 4> lightColor{};  // rgb times intensity, w range
};

// Per-draw uniform locations of one variant.
struct MeshUniforms {
  int model = -1, normalMat = -1, uvST = -1, color = -1, shininess = -1, emission = -1, opaque = -1;
  unsigned program = 0;  // the variant's GL program
};

struct MeshVariant {
  bool lit = false;
  bool specular = false;  // lit with a shininess above 0
  bool textured = false;  // has a texture of its own (else the material colour alone)
  int index() const { return (lit ? 1 : 0) | (lit && specular ? 2 : 0) | (textured ? 4 : 0); }
};

class MeshPrograms {
 public:
  MeshPrograms() = default;
  ~MeshPrograms();
  MeshPrograms(const MeshPrograms&) = delete;
  MeshPrograms& operator=(const MeshPrograms&) = delete;

  // Compiles every variant (again, replacing those built before); false with the
  // compiler's message.
  bool Build(std::string& error);
  // Compiles the variant of that index alone (again; a new GL program), as Build does.
  bool BuildIndex(int index, std::string& error);
  // Starts a camera's meshes: each variant takes these values when next used.
  void BeginCamera(const MeshFrame& frame);
  // Binds the variant (with the camera's values; for lit meshes, the one without point
  // lights when the camera's are all directional) and returns its per-draw uniforms.
  const MeshUniforms& Use(MeshVariant variant);
  // Binds the program of that index (variant index, 8 for the form without point lights)
  // whatever the camera's lights; for meeting its drawing states ahead of use.
  const MeshUniforms& UseIndex(int index);
  // The GL program of each index; 0 for the combinations never built.
  std::array<unsigned, 16> programIds() const;

 private:
  struct Program {
    unsigned id = 0;
    MeshUniforms draw;
    int viewProj = -1, eye = -1, ambient = -1, tex = -1, lightCount = -1, lightVec = -1,
        lightColor = -1;
    uint64_t frameSerial = 0;
  };
  std::array<Program, 16> programs_{};  // index: lit 1, specular 2, textured 4, directional only 8
  MeshFrame frame_;
  bool directionalOnly_ = true;  // of frame_
  uint64_t serial_ = 0;
};

}  // namespace ep
