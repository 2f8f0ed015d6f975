// The application's icon: the orange cat's face on the title screen's sky and meadow, in
// a rounded square. Painted for the window, and at build time for the desktop's menus.
#pragma once

#include "platform/render/icon_painter.h"

namespace echopet::art {

// A square picture of `size` pixels.
ep::IconPainter PaintAppIcon(int size);

}  // namespace echopet::art
