/*
 * Compiles a vertex and a fragment shader and links them into one GL program; on failure it
 * deletes what it created and passes the info log out through `error`.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

namespace ep {
namespace {

GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkProgram(const char* vs, const char* fs, std::string& error) {
  const GLuint v = CompileShader(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  const GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The shaders are still attached, so GL only flags them here and frees them with the program;
  // neither outcome below has to clean them up.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace ep
