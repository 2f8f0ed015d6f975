/*
 * Builds a GL program for each useful mix of lighting, highlights, texture and all-directional
 * lights, and binds the one a draw asks for. Build fills the table; BeginCamera then stores a
 * camera's values and raises a serial number, and UseIndex uploads them to a program the first
 * time it is bound under that serial. Camera uniforms are thus sent once per program and camera,
 * not once per mesh. Build has to come before use, with the GL context current throughout.
 */
#include "platform/render/mesh_programs.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/gl_program.h"

namespace ep {
namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vPos = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  gl_Position = uViewProj * w;
})";

// Mirrors ShadeDiffuse in light.cpp. Without TEXTURED the texture would be white.
const char* kMeshFs = R"(
in vec3 vPos;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVec[4];
uniform vec4 uLightColor[4];
uniform float uShininess;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform int uOpaque;
out vec4 fragColor;
void main() {
  vec4 base = vec4(uColor.rgb * uColor.a, uColor.a);
#ifdef TEXTURED
  base *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  vec3 highlight = vec3(0.0);
#ifdef SPECULAR
  vec3 toEye = normalize(uEye - vPos);
#endif
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float fade = 1.0;
#ifdef DIRECTIONAL_ONLY
    toLight = -uLightVec[i].xyz;
#else
    if (uLightVec[i].w > 0.5) {
      toLight = -uLightVec[i].xyz;
    } else {
      vec3 d = uLightVec[i].xyz - vPos;
      float dist = length(d);
      toLight = dist > 0.0 ? d / dist : vec3(0.0, 1.0, 0.0);
      fade = clamp(1.0 - dist / max(uLightColor[i].w, 0.001), 0.0, 1.0);
      fade *= fade;
    }
#endif
    float wrapped = max(0.0, (dot(n, toLight) + 0.3) / 1.3);
    light += uLightColor[i].rgb * (1.7 * wrapped * fade);
#ifdef SPECULAR
    if (dot(n, toLight) > 0.0) {
      vec3 h = normalize(toLight + toEye);
      highlight += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uShininess) * uShininess * fade;
    }
#endif
  }
  rgb = rgb * light + highlight * base.a;
#endif
  rgb += uEmission * base.a;
  fragColor = uOpaque != 0 ? vec4(rgb, 1.0) : vec4(rgb, base.a);
})";

}  // namespace

MeshPrograms::~MeshPrograms() {
  for (const Program& p : programs_)
    if (p.id) glDeleteProgram(p.id);
}

bool MeshPrograms::Build(std::string& error) {
  for (int i = 0; i < static_cast<int>(programs_.size()); ++i)
    if (!BuildIndex(i, error)) return false;
  return true;
}

// The old program is deleted before the new one is linked, so after a failure the slot is left
// with id 0.
bool MeshPrograms::BuildIndex(int index, std::string& error) {
  Program& p = programs_[static_cast<size_t>(index)];
  if (p.id) glDeleteProgram(p.id);
  p = {};
  const bool lit = index & 1, specular = index & 2, textured = index & 4,
             directionalOnly = index & 8;
  // Both early returns leave id 0 yet count as success, so Build passes over the unlit indices 2,
  // 6, 8, 10, 12 and 14.
  if (specular && !lit) return true;         // never asked for: highlights need light
  if (directionalOnly && !lit) return true;  // nor without light
  // GLSL wants #version ahead of any other code, so the defines follow it and kMeshFs has no
  // version line of its own.
  std::string fs = "#version 330 core\n";
  if (lit) fs += "#define LIT\n";
  if (specular) fs += "#define SPECULAR\n";
  if (textured) fs += "#define TEXTURED\n";
  if (directionalOnly) fs += "#define DIRECTIONAL_ONLY\n";
  fs += kMeshFs;
  p.id = LinkProgram(kMeshVs, fs.c_str(), error);
  if (!p.id) return false;
  // A uniform compiled out of this variant gives -1, which the glUniform calls silently ignore, so
  // UseIndex needs no test per variant.
  auto u = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
  p.draw = {u("uModel"),     u("uNormalMat"), u("uUvST"),   u("uColor"),
            u("uShininess"), u("uEmission"),  u("uOpaque"), p.id};
  p.viewProj = u("uViewProj");
  p.eye = u("uEye");
  p.ambient = u("uAmbient");
  p.tex = u("uTex");
  p.lightCount = u("uLightCount");
  p.lightVec = u("uLightVec");
  p.lightColor = u("uLightColor");
  return true;
}

// A camera without lights counts as all directional too. The 0.5 threshold on w matches the
// shader's own test, and lightCount must not exceed 4, the size of the arrays.
void MeshPrograms::BeginCamera(const MeshFrame& frame) {
  frame_ = frame;
  ++serial_;
  directionalOnly_ = true;
  for (int i = 0; i < frame.lightCount; ++i)
    directionalOnly_ = directionalOnly_ && frame.lightVec[static_cast<size_t>(i)].w > 0.5f;
}

// A lit, textured mesh has index 5 and becomes 13 while all lights are directional; an unlit one
// keeps its index, since bit 8 without lighting has no program.
const MeshUniforms& MeshPrograms::Use(MeshVariant variant) {
  return UseIndex(variant.index() | (variant.lit && directionalOnly_ ? 8 : 0));
}

std::array<unsigned, 16> MeshPrograms::programIds() const {
  std::array<unsigned, 16> ids{};
  std::transform(programs_.begin(), programs_.end(), ids.begin(),
                 [](const Program& p) { return p.id; });
  return ids;
}

const MeshUniforms& MeshPrograms::UseIndex(int index) {
  Program& p = programs_[static_cast<size_t>(index)];
  glUseProgram(p.id);
  // BuildIndex resets frameSerial to 0, so a rebuilt program takes the current camera's values
  // again when next bound.
  if (p.frameSerial != serial_) {
    p.frameSerial = serial_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &frame_.viewProj[0][0]);
    glUniform3f(p.eye, frame_.eye.x, frame_.eye.y, frame_.eye.z);
    glUniform3f(p.ambient, frame_.ambient.x, frame_.ambient.y, frame_.ambient.z);
    glUniform1i(p.tex, 0);
    glUniform1i(p.lightCount, frame_.lightCount);
    glUniform4fv(p.lightVec, 4, &frame_.lightVec[0][0]);
    glUniform4fv(p.lightColor, 4, &frame_.lightColor[0][0]);
  }
  return p.draw;
}

}  // namespace ep
