// Allocations third-party libraries make once per process and never free. LeakSanitizer asks the
// program itself for this list, so ctest runs and direct runs of the test program behave alike.
extern "C" const char* __lsan_default_suppressions() {
    // fontconfig leaves parts of its parsed configuration unreachable after the first font lookup
    // (the font-axis tests).
    return "leak:libfontconfig.so\n";
}
