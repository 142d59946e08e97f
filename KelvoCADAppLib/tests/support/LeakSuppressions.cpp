// Allocations third-party libraries make once per process and never free. LeakSanitizer asks the
// program itself for this list, so ctest runs and direct runs of the test program behave alike.
extern "C" const char* __lsan_default_suppressions() {
    // fontconfig (through cairo's plan pictures) leaves parts of its parsed configuration unreachable
    // after the first font lookup.
    return "leak:libfontconfig.so\n";
}
