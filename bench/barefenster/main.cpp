// The peer of the start-up benchmark (bench/programmstart.cpp): a process
// that starts Qt on the offscreen platform as the benchmarks do, shows a bare
// maximised window and prints the steady clock (nanoseconds) once the
// window's first paint has run. It links the platform layer only.
#include "platform/testsupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    platform::showBareWindowUntilPainted();
    const auto jetzt = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count()));
    std::fflush(stdout);
    std::_Exit(0);
}
