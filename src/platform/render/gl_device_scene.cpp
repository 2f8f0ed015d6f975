// A camera's view on the device: its meshes (covering runs last-first under the stencil),
// and its sprites, text and particles as quads in one streamed buffer, over the still
// picture where the first camera has one.
#include "platform/render/gl_device_impl.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/cover_order.h"
#include "platform/render/mesh_lod.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/solid_texture.h"
#include "platform/render/text_mesh.h"

namespace ep {

// Draws one mesh, setting its own program, uniforms, blending, depth writes, culling and winding,
// so it can follow a draw of any other kind. meshPrograms.BeginCamera has to come first, since the
// light worked out here is read from its frame. DrawCamera uses it for the window, DrawStillLayer
// and WarmStillPicture for pictures off screen.
void GlDevice::Impl::DrawMesh(const MeshRenderer& r, const Camera& cam, int pictureHeight,
                              RenderStats& stats) {
  if (!r.mesh || r.mesh->indices.empty()) return;
  const Material& m = *r.sharedMaterial();
  const Mat4 model = r.transform().localToWorld();
  // oneNormal and count belong to the level of detail picked here, so the shading shortcut below
  // is decided on the very buffers that are drawn.
  const GpuMesh& g = DrawnBuffers(r, cam, pictureHeight);
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
  // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0).
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  // A texture of one opaque colour is drawn as that colour, without sampling it.
  const GLuint uploaded = TextureId(m.mainTexture);
  const std::optional<Color> solid = TextureSolid(m.mainTexture);
  const bool textured = m.mainTexture && !solid;
  // TextureId ran above even if white is bound here, because it records the opacity that
  // TextureOpaque reads further down.
  const GLuint texture = textured ? uploaded : white;
  Color colour = solid ? FoldTexel(m.color, *solid) : m.color;
  // A matte, one-sided mesh of one normal under directional light only takes the same light
  // on every pixel: it is worked out here, once, and the mesh drawn unlit in its colour.
  const bool shadedOnce = m.shader().lit() && m.shininess <= 0 && !m.doubleSided && g.oneNormal &&
                          meshPrograms.directionalOnly();
  if (shadedOnce) {
    // The normal matrix changes lengths under scale, so the normal is made unit length again
    // before lighting.
    const Vec3 light =
        DirectionalLight(meshPrograms.frame(), glm::normalize(normalMat * *g.oneNormal));
    colour = Mul(colour, {light.r, light.g, light.b, 1});
  }
  const bool lit = m.shader().lit() && !shadedOnce;
  const MeshUniforms& mu = meshPrograms.Use({lit, lit && m.shininess > 0, textured});
  glUniformMatrix4fv(mu.model, 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(mu.normalMat, 1, GL_FALSE, &normalMat[0][0]);
  glUniform4f(mu.uvST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  glUniform4f(mu.color, colour.r, colour.g, colour.b, colour.a);
  glUniform1f(mu.shininess, m.shininess);
  glUniform3f(mu.emission, m.emission.r, m.emission.g, m.emission.b);
  const bool transparent = m.shader().transparent();
  glUniform1i(mu.opaque, transparent ? 0 : 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A see-through material whose colour and texture are wholly opaque covers what lies
  // below: the same as blending, without reading the picture back for every pixel. It
  // still leaves the depth alone, as see-through things do.
  const bool blend = transparent && (m.color.a < 1 || !TextureOpaque(m.mainTexture));
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  if (Note(mu.program, blend, !transparent, texture))
    NoteLook(mu.program, blend, !transparent, texture);
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // A mirroring transform turns the triangles' winding round: scale (-1, 1, 1) has determinant
    // -1, so clockwise becomes the front. Without this, culling would remove the near side.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  if (flushPoints.Drawn(g.count / 3)) glFlush();
  ++stats.drawCalls;
  stats.triangles += g.count / 3;
}

// Picks the level of detail from the pixels one unit takes up at the mesh's origin, the
// translation column of its matrix. DrawMesh and Covers both come through here, so with the same
// camera and picture height, coversOnce is judged on the level that is drawn.
const GpuMesh& GlDevice::Impl::DrawnBuffers(const MeshRenderer& r, const Camera& cam,
                                            int pictureHeight) {
  const Mat4 model = r.transform().localToWorld();
  return MeshBuffers(LodMesh(r.mesh, model, PixelsPerUnit(cam, Vec3(model[3]), pictureHeight)));
}

// Tells whether a mesh may join a last-first run: it must hide whatever lies below it. Without a
// stencil buffer the answer is no, and drawing keeps the list's order.
bool GlDevice::Impl::Covers(const MeshRenderer& r, const Camera& cam, int pictureHeight) {
  if (!stencil || !r.mesh || r.mesh->indices.empty()) return false;
  const Material& m = *r.sharedMaterial();
  // Opaque shaders write depth and need no run. A double-sided mesh is drawn without culling, so
  // its far side could put a second fragment on a pixel, and any alpha below 1 lets the picture
  // below through.
  if (!m.shader().transparent() || m.doubleSided || m.color.a < 1) return false;
  TextureId(m.mainTexture);  // uploaded, so its opacity is known
  return TextureOpaque(m.mainTexture) && DrawnBuffers(r, cam, pictureHeight).coversOnce;
}

// Returns one past the last covering mesh of the run that starts at `first`, or `first` itself if
// there is none. Entries of other cameras, left out or without a renderer are stepped over, and
// anything else ends the run. With covering meshes at 4 and 6, another camera's entry at 5 and a
// sprite at 7, the result is 7.
size_t GlDevice::Impl::CoveringRunEnd(const std::vector<DrawRecord>& list, int camera,
                                      const std::vector<bool>& leftOut, size_t first,
                                      const Camera& cam, int pictureHeight) {
  size_t end = first;
  for (size_t j = first; j < list.size(); ++j) {
    const DrawRecord& d = list[j];
    if (d.camera != camera || leftOut[j] || !d.renderer) continue;
    if (d.kind != DrawKind::Mesh ||
        !Covers(*static_cast<const MeshRenderer*>(d.renderer.get()), cam, pictureHeight))
      break;
    end = j + 1;
  }
  return end;
}

// Adds a sprite as two triangles already in world space and tinted, so that sprites, text and
// particles can share one buffer and one view-projection. An unknown name adds nothing, which
// leaves its range in DrawCamera empty.
void GlDevice::Impl::AppendSprite(const SpriteRenderer& r) {
  const auto region = Sprite(r.sprite);
  if (!region) return;
  // The pivot is a fraction of the size and lands on the object's origin: size (2, 1) with pivot
  // (0.5, 0.5) gives lo = (-1, -0.5), so x runs from -1 to 1.
  const Vec2 size = r.localSize(), lo = -r.pivot * size;
  const Mat4 m = r.transform().localToWorld();
  Vec2 uv0 = region->uvMin, uv1 = region->uvMax;
  // Flipping swaps texture coordinates and not corners, so the sprite is mirrored within its own
  // rectangle and the pivot does not move it.
  if (r.flipX) std::swap(uv0.x, uv1.x);
  if (r.flipY) std::swap(uv0.y, uv1.y);
  const Vec4 c = V(Mul(r.color, r.sharedMaterial()->color));
  auto corner = [&](float fx, float fy) {
    const Vec3 p(m * Vec4(lo.x + size.x * fx, lo.y + size.y * fy, 0, 1));
    return QuadVertex{p, {Lerp(uv0.x, uv1.x, fx), Lerp(uv0.y, uv1.y, fy)}, c};
  };
  const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
  quads.insert(quads.end(), {a, b, cc, a, cc, d});
}

void GlDevice::Impl::AppendText(TextMesh& t) {
  Font* font = Font::Get(t.fontStyle);
  if (!font || t.text.empty()) return;
  // `glyphs` is scratch space kept between calls, so the last text's quads have to go before this
  // one is laid out.
  glyphs.clear();
  font->Layout(t.text, t.characterSize, t.alignment, glyphs);
  const Vec2 tl = t.boxTopLeft();
  const Mat4 m = t.transform().localToWorld();
  const Vec4 c = V(Mul(t.color, t.sharedMaterial()->color));
  for (const GlyphQuad& g : glyphs) {
    auto corner = [&](float fx, float fy) {
      const Vec2 p = tl + Vec2(Lerp(g.min.x, g.max.x, fx), Lerp(g.min.y, g.max.y, fy));
      return QuadVertex{Vec3(m * Vec4(p, 0, 1)),
                        {Lerp(g.uvMin.x, g.uvMax.x, fx), Lerp(g.uvMin.y, g.uvMax.y, fy)},
                        c};
    };
    const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
    quads.insert(quads.end(), {a, b, cc, a, cc, d});
  }
}

// Adds each particle as a quad facing the camera, built from the camera's axes. The order in the
// buffer is the drawing order, so sorting has to happen here.
void GlDevice::Impl::AppendParticles(const ParticleSystem& ps, Vec3 eye, Vec3 right, Vec3 up,
                                     Vec3 forward) {
  const auto region = Sprite(ps.texture.empty() ? kDefaultParticle : ps.texture);
  if (!region) return;
  const bool world = ps.simulationSpace == SimulationSpace::World;
  // Particles simulated in the world are already in world space and take the identity. Local ones
  // go through the object's transform at every draw and so move along with it.
  const Mat4 m = world ? Mat4(1) : ps.transform().localToWorld();
  const glm::mat3 dirM = glm::mat3(m);
  const Color tint = ps.sharedMaterial()->color;
  sortedParticles.clear();
  for (const Particle& p : ps.particles()) {
    const Vec3 w(m * Vec4(p.position, 1));
    sortedParticles.emplace_back(glm::dot(w - eye, forward), &p);
  }
  // Blending depends on order, so the farthest go first, while adding gives the same sum in any
  // order. The stable sort keeps particles of equal depth in their own order, which stops them
  // from swapping places between frames.
  if (!ps.additive)
    std::stable_sort(sortedParticles.begin(), sortedParticles.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
  constexpr float kTwoPi = 6.2831853f;
  for (const auto& [depth, pp] : sortedParticles) {
    const Particle& p = *pp;
    // The share of its life a particle has used, which drives both curves: age 1.5 of 2 gives
    // 0.75, and an age past the lifetime stays at 1.
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = p.size * ps.sizeOverLifetime.At(life);
    if (size <= 0) continue;
    const Color col = Mul(Mul(p.color, ps.colorOverLifetime.At(life)), tint);
    const Vec3 centre(m * Vec4(p.position, 1));
    Vec3 ax = right, ay = up;
    float w = size, h = size;
    if (ps.lengthScale > 0) {
      // Stretched particles point along their motion as seen on screen, so the part of the
      // velocity along the view is taken out. Size 0.1 at speed 3 with lengthScale 0.05 gives a
      // height of 0.1 + 0.15 = 0.25.
      Vec3 v = dirM * p.velocity;
      v -= forward * glm::dot(v, forward);
      const float speed = glm::length(v);
      // Nearly still, or moving straight along the view, a particle has no direction to divide
      // out, and keeps the camera's axes and its plain size.
      if (speed > 1e-4f) {
        ay = v / speed;
        ax = glm::normalize(glm::cross(forward, ay));
        h = size + speed * ps.lengthScale;
      }
    } else if (p.rotation != 0) {
      // Rotation is in degrees: at 90 the quad's x axis becomes `up` and its y axis becomes
      // -`right`.
      const float a = p.rotation * kTwoPi / 360, cs = std::cos(a), sn = std::sin(a);
      ax = right * cs + up * sn;
      ay = -right * sn + up * cs;
    }
    // The width swings between 0.2 and 1 times the size and, through the absolute value, peaks
    // twice per cycle. The phase counts whole cycles: 0.25 at age 0 starts at full width.
    if (ps.flapFrequency > 0)
      w *= 0.2f + 0.8f * std::abs(std::sin(kTwoPi * (ps.flapFrequency * p.age + p.phase)));
    const Vec3 hx = ax * (w * 0.5f), hy = ay * (h * 0.5f);
    const Vec4 c = V(col);
    const QuadVertex a{centre - hx - hy, region->uvMin, c};
    const QuadVertex b{centre + hx - hy, {region->uvMax.x, region->uvMin.y}, c};
    const QuadVertex cc{centre + hx + hy, region->uvMax, c};
    const QuadVertex d{centre - hx + hy, {region->uvMin.x, region->uvMax.y}, c};
    quads.insert(quads.end(), {a, b, cc, a, cc, d});
  }
}

// Builds all the camera's quads first, then walks the list again to draw meshes and quads in list
// order. Only camera 0 clears the window or shows the still picture, so it has to be drawn before
// the others. False means that this frame went into filling a picture behind a cover and the
// camera was not drawn.
bool GlDevice::Impl::DrawCamera(const Camera& cam, int index, const std::vector<DrawRecord>& list,
                                const LightingEnvironment& env, const Letterbox& viewport,
                                bool hidden, const StillFade* fade, RenderStats& stats) {
  const Mat4 viewProj = cam.viewProjection();
  const Vec3 eye = cam.transform().position();
  const Quat rot = cam.transform().rotation();
  const Vec3 right = rot * Vec3(1, 0, 0), up = rot * Vec3(0, 1, 0), forward = rot * Vec3(0, 0, 1);

  // Every picture of this camera's list goes into one buffer first.
  quads.clear();
  // Runs parallel to `list`, as first vertex and count: a sprite followed by a text of three
  // glyphs gives {0, 6} and {6, 18}. Meshes and skipped entries keep a count of 0.
  std::vector<std::pair<size_t, size_t>> ranges(list.size(), {0, 0});
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawRecord& d = list[i];
    if (d.camera != index || d.kind == DrawKind::Mesh) continue;
    Renderer* r = d.renderer.get();
    if (!r) continue;
    const size_t first = quads.size();
    if (d.kind == DrawKind::Sprite) AppendSprite(*static_cast<SpriteRenderer*>(r));
    if (d.kind == DrawKind::Text) AppendText(*static_cast<TextMesh*>(r));
    if (d.kind == DrawKind::Particles)
      AppendParticles(*static_cast<ParticleSystem*>(r), eye, right, up, forward);
    ranges[i] = {first, quads.size() - first};
  }
  if (!quads.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)),
                 quads.data(), GL_STREAM_DRAW);
  }

  // Has to come before the still layer and any DrawMesh, which light with this frame.
  // DrawStillLayer sets it again after drawing in another look.
  meshPrograms.BeginCamera(MeshFrameOf(cam, env));
  StillDraw still{std::vector<bool>(list.size(), false)};
  if (index == 0) still = DrawStillLayer(cam, list, env, viewport, hidden, fade, stats);
  if (still.filledBehindCover) return false;
  const std::vector<bool>& leftOut = still.leftOut;
  if (index == 0 && !still.copied) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are turned on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  enum class Bound { None, Mesh, Quad } bound = Bound::None;  // each mesh binds its program
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawRecord& d = list[i];
    if (d.camera != index || leftOut[i]) continue;
    Renderer* r = d.renderer.get();
    if (!r) continue;
    if (d.kind == DrawKind::Mesh) {
      bound = Bound::Mesh;
      // Overlapping covering meshes: the last one drawn is what shows, so they go in
      // reverse and the stencil keeps the first fragment on each pixel.
      if (const size_t end = CoveringRunEnd(list, index, leftOut, i, cam, viewport.height);
          end >= i + kFewestLastFirst) {
        glEnable(GL_STENCIL_TEST);
        // glClear obeys the stencil mask too, so all the bits are opened before clearing.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        // The count rises only where the depth test passes as well. A fragment behind something
        // opaque leaves its pixel at 0 for the next mesh, while a visible one makes it 1 and shuts
        // out the rest.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        stencilOn = true;
        // Goes from end - 1 down to i without the unsigned index wrapping below 0: i = 3 and end =
        // 6 visit 5, 4, 3.
        for (size_t j = end; j-- > i;) {
          if (list[j].camera != index || leftOut[j] || !list[j].renderer) continue;
          DrawMesh(*static_cast<MeshRenderer*>(list[j].renderer.get()), cam, viewport.height,
                   stats);
          ++stats.lastFirstDraws;
        }
        glDisable(GL_STENCIL_TEST);
        stencilOn = false;
        // The loop's own ++i then lands on `end`, the first entry after the run.
        i = end - 1;
        continue;
      }
      DrawMesh(*static_cast<MeshRenderer*>(r), cam, viewport.height, stats);
      continue;
    }
    const auto [first, count] = ranges[i];
    if (count == 0) continue;
    // State is set once for a stretch of quads. A mesh in between changes program, blending, depth
    // writes and culling, so it marks `bound` and the next quad sets them again.
    if (bound != Bound::Quad) {
      glUseProgram(quadProgram);
      glUniformMatrix4fv(quadViewProj, 1, GL_FALSE, &viewProj[0][0]);
      glUniform1i(quadTex, 0);
      glBindVertexArray(quadVao);
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      bound = Bound::Quad;
    }
    glActiveTexture(GL_TEXTURE0);
    const GLuint quadTexture =
        d.kind == DrawKind::Text ? FontTexture(static_cast<TextMesh*>(r)->fontStyle) : atlas;
    glBindTexture(GL_TEXTURE_2D, quadTexture);
    glUniform1i(quadMode, d.kind == DrawKind::Text ? 1 : 0);
    Note(quadProgram, true, false, quadTexture);
    const bool additive =
        d.kind == DrawKind::Particles && static_cast<ParticleSystem*>(r)->additive;
    // Additive particles differ only by this uniform, so the blend function need not change
    // between quads.
    glUniform1f(quadAdditive, additive ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    if (flushPoints.Drawn(static_cast<int>(count / 3))) glFlush();
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(count / 3);
  }
  glBindVertexArray(0);
  // Depth writes were off for quads and see-through meshes; they are on again for whatever is
  // drawn or cleared next.
  glDepthMask(GL_TRUE);
  return true;
}

}  // namespace ep
