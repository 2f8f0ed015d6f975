// The UI canvas on the device: its items batched by picture, mode and clip, in one
// streamed buffer, over the scene.
#include <cmath>
#include "platform/render/gl_device_impl.h"

#include "platform/core/app_services.h"
#include "platform/render/canvas_cull.h"
#include "platform/render/gl_program.h"

namespace ep {
namespace {

// Turns the frame's canvas items into triangles and draws them in list order. BuildCanvasPrograms
// has to succeed first, as it compiles the shader variants that DrawCanvas picks from by index.
// DrawCanvas then works in two passes: it fills the shared canvasVerts array while cutting it into
// runs of equal draw state, then uploads the array once and issues one draw call for each run that
// has vertices. Positions are in canvas units with y up, and the vertex shader maps 0 to the
// screen size onto the whole viewport.
const char* kCanvasVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// GLYPHS: distance-field text; SOLID: a picture that is white wherever it is sampled, so
// only the colour counts; else a picture. FILLED: cut by the fill method and amount.
const char* kCanvasFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vFill;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef FILLED
  int method = int(vFill.x + 0.5);
  if (method == 0 && vLocal.x > vFill.y) discard;
  if (method == 1 && vLocal.y > vFill.y) discard;
  if (method == 2) {
    vec2 d = vLocal - 0.5;
    float a = atan(d.x, d.y) / 6.28318530718;
    if (a < 0.0) a += 1.0;
    if (a > vFill.y) discard;
  }
#endif
  vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
#if defined(GLYPHS)
  float d = texture(uTex, vUv).r;
  float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
  fragColor = c * smoothstep(0.5 - w, 0.5 + w, d);
#elif defined(SOLID)
  fragColor = c;
#else
  fragColor = texture(uTex, vUv) * c;
#endif
})";

}  // namespace

// The index is a set of bits matching the defines, so index 6 is a filled solid sprite. On a
// failed link it stops at once, with the message from LinkProgram in `error`.
bool GlDevice::Impl::BuildCanvasPrograms(std::string& error) {
  for (size_t i = 0; i < canvasPrograms.size(); ++i) {
    // Glyphs need their texture, so they never combine with SOLID: indices 5 and 7 keep id 0, and
    // six programs are built.
    if ((i & 1) && (i & 4)) continue;
    std::string fs = "#version 330 core\n";
    if (i & 1) fs += "#define GLYPHS\n";
    if (i & 2) fs += "#define FILLED\n";
    if (i & 4) fs += "#define SOLID\n";
    fs += kCanvasFs;
    CanvasProgram& p = canvasPrograms[i];
    p.id = LinkProgram(kCanvasVs, fs.c_str(), error);
    if (!p.id) return false;
    p.screen = glGetUniformLocation(p.id, "uScreen");
    p.tex = glGetUniformLocation(p.id, "uTex");
  }
  return true;
}

// With no depth test, list order is paint order, so only neighbouring items may share a run;
// sorting by texture would change what lies on top. The blend function is not set here: the one
// current on entry applies, and the shaders output colour already multiplied by alpha.
void GlDevice::Impl::DrawCanvas(const std::vector<CanvasItem>& items, const Letterbox& viewport,
                                RenderStats& stats) {
  if (items.empty()) return;
  struct Segment {
    GLuint texture;
    int mode;
    size_t first, count;
    bool clipped;
    Rect clip;
    bool filled;  // some of it is cut by a fill amount
  };
  std::vector<Segment> segments;
  canvasVerts.clear();
  Font* font = Font::Get(FontStyle::Bold);
  const GLuint fontTexture = font ? FontTexture(FontStyle::Bold) : white;
  const float screenW = static_cast<float>(Screen::width());
  const float screenH = static_cast<float>(Screen::height());
  // Drawable pixels per canvas unit: a 1920 wide viewport over a 1280 wide screen gives 1.5. The
  // floor of 1 avoids dividing by zero.
  const float sx = static_cast<float>(viewport.width) / std::max(1.0f, screenW);
  const float sy = static_cast<float>(viewport.height) / std::max(1.0f, screenH);
  const float clipSlack = 1 / std::max(1e-3f, std::min(sx, sy));  // a window pixel
  // Opens a run unless the last one matches in every respect; the clip rectangle counts only when
  // clipping is on. Call it before adding the item's vertices, because the run starts at the
  // current end of the array.
  auto begin = [&](GLuint tex, int mode, const CanvasItem& item, bool filled) {
    const bool sameClip = !segments.empty() && segments.back().clipped == item.clipped &&
                          (!item.clipped || (segments.back().clip.x == item.clip.x &&
                                             segments.back().clip.y == item.clip.y &&
                                             segments.back().clip.width == item.clip.width &&
                                             segments.back().clip.height == item.clip.height));
    if (segments.empty() || segments.back().texture != tex || segments.back().mode != mode ||
        !sameClip || segments.back().filled != filled)
      segments.push_back({tex, mode, canvasVerts.size(), 0, item.clipped, item.clip, filled});
  };
  for (const CanvasItem& item : items) {
    if (!CanvasItemShows(item, screenW, screenH, clipSlack)) continue;
    const Vec4 c = V(item.color);
    if (item.kind == CanvasItem::Kind::Sprite) {
      const auto region = Sprite(item.name);
      // Skipping before begin keeps an item that draws nothing from splitting a run.
      if (!region || item.fill <= 0) continue;
      const Vec2 onScreen(std::abs(item.rect.width) * sx, std::abs(item.rect.height) * sy);
      begin(atlas, SamplesWhite(item.name, *region, onScreen) ? 2 : 0, item, item.fill < 1);
      const Vec2 centre = item.rect.center(), size(item.rect.width, item.rect.height);
      const float a = item.rotation * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
      const float method = item.fillMethod == FillMethod::Horizontal ? 0.0f
                           : item.fillMethod == FillMethod::Vertical ? 1.0f
                                                                     : 2.0f;
      // Method 3 matches none of the shader's cuts, so a full sprite is left whole. A radial fill
      // of 0.25 keeps the quarter clockwise from the top, in an unrotated sprite.
      const Vec2 fill(item.fill >= 1 ? 3.0f : method, item.fill);
      // Rotates about the rectangle's centre. The local coordinates stay unrotated, so a fill's
      // cut turns with the sprite.
      auto corner = [&](float fx, float fy) {
        const Vec2 o = (Vec2(fx, fy) - 0.5f) * size;
        return CanvasVertex{centre + Vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs),
                            {Lerp(region->uvMin.x, region->uvMax.x, fx),
                             Lerp(region->uvMin.y, region->uvMax.y, fy)},
                            c,
                            {fx, fy},
                            fill};
      };
      const CanvasVertex v0 = corner(0, 0), v1 = corner(1, 0), v2 = corner(1, 1), v3 = corner(0, 1);
      canvasVerts.insert(canvasVerts.end(), {v0, v1, v2, v0, v2, v3});
    } else if (font && !item.name.empty()) {
      begin(fontTexture, 1, item, false);
      glyphs.clear();
      font->Layout(item.name, item.textSize, item.align, glyphs);
      // Glyph positions are relative to the rectangle's top left corner, as y points up.
      const Vec2 origin(item.rect.x, item.rect.y + item.rect.height);
      for (const GlyphQuad& g : glyphs) {
        auto corner = [&](float fx, float fy) {
          return CanvasVertex{origin + Vec2(Lerp(g.min.x, g.max.x, fx), Lerp(g.min.y, g.max.y, fy)),
                              {Lerp(g.uvMin.x, g.uvMax.x, fx), Lerp(g.uvMin.y, g.uvMax.y, fy)},
                              c,
                              {fx, fy},
                              {3, 1}};
        };
        const CanvasVertex v0 = corner(0, 0), v1 = corner(1, 0), v2 = corner(1, 1),
                           v3 = corner(0, 1);
        canvasVerts.insert(canvasVerts.end(), {v0, v1, v2, v0, v2, v3});
      }
    }
    // Recounted after each item, so a run grows as items join it: two sprites in one run give 6,
    // then 12. Text that yields no glyphs can leave a run at 0, which the draw loop skips.
    if (!segments.empty()) segments.back().count = canvasVerts.size() - segments.back().first;
  }
  if (canvasVerts.empty()) return;
  for (const CanvasProgram& p : canvasPrograms) {
    if (!p.id) continue;
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
    glUniform1i(p.tex, 0);
  }
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasVerts.size() * sizeof(CanvasVertex)),
               canvasVerts.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  // A rectangle with one negative side is mirrored and winds the other way, so culling could drop
  // it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (const Segment& s : segments) {
    if (s.count == 0) continue;
    if (s.clipped) {
      // The clip in drawable pixels, kept inside the game's picture (off the bars).
      const int x0 = std::max(viewport.x, viewport.x + static_cast<int>(std::floor(s.clip.x * sx)));
      const int y0 = std::max(viewport.y, viewport.y + static_cast<int>(std::floor(s.clip.y * sy)));
      // The low edges round down and the high ones up, so partly covered pixels stay in. At scale
      // 1.5 and viewport x 100, a clip from 10.5 to 15.5 spans pixels 115 to 124.
      const int x1 =
          std::min(viewport.x + viewport.width,
                   viewport.x + static_cast<int>(std::ceil((s.clip.x + s.clip.width) * sx)));
      const int y1 =
          std::min(viewport.y + viewport.height,
                   viewport.y + static_cast<int>(std::ceil((s.clip.y + s.clip.height) * sy)));
      glEnable(GL_SCISSOR_TEST);
      // A clip wholly off the picture would give a negative size, which GL rejects, keeping the
      // previous scissor; zero draws nothing instead.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    const GLuint program =
        canvasPrograms[(s.mode == 1 ? 1 : 0) | (s.filled ? 2 : 0) | (s.mode == 2 ? 4 : 0)].id;
    glUseProgram(program);
    // Depth write is noted as false because GL writes no depth while the depth test is off.
    Note(program, true, false, s.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.first), static_cast<GLsizei>(s.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(s.count / 3);
  }
  // A scissor left on would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace ep
