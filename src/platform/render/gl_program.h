// Compiling and linking GLSL programs for the renderer's GL side.
#pragma once

#include <string>

namespace ep {

// The linked program's name, or 0 with the compiler's or linker's message in `error`.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace ep
