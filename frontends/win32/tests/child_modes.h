// The test program doubles as the child that some tests start: "test_win32.exe --child=<mode> ...".
#pragma once

namespace orlune::wintest {

// Runs the child mode named by argv[1] ("--child=<mode>") and returns its exit code; -1 when argv names
// no child mode.
int RunChildMode(int argc, wchar_t** argv);

}  // namespace orlune::wintest
