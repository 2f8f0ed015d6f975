// The echopet command line: parses it, sets the engine up and runs the frame loop.
#pragma once

namespace echopet {

// Returns the process exit code: 0 done, 1 a failed scenario expectation or no window,
// 2 bad arguments or files.
int RunApp(int argc, char** argv);

}  // namespace echopet
