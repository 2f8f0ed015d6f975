// The coins panel template ("CoinsPanel"), opened over a room by the free-coins button.
#pragma once

namespace echopet::rooms {

void RegisterCoinsPanel();

}  // namespace echopet::rooms
