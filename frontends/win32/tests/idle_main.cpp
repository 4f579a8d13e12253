// Does nothing for up to a minute (or the number of milliseconds given as its argument), then ends.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const unsigned long ms = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60000;
    Sleep(ms);
    return 0;
}
