// Execution order of the modal panels' per-frame steps. Panels close on the back key
// after every scene handler has run, so the handlers still see the panel open and one
// press closes only the panel.
#pragma once

namespace echopet {

inline constexpr int kModalPanelOrder = 100;

}  // namespace echopet
