// The Windows test program: GoogleTest, or one of the child modes that tests start it in.
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include "frontends/win32/tests/child_modes.h"

int main(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wideArgs = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wideArgs != nullptr) {
        const int code = orlune::wintest::RunChildMode(wideCount, wideArgs);
        LocalFree(wideArgs);
        if (code >= 0) return code;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
