// Allocations third-party libraries make once per process and never free. LeakSanitizer asks the
// program itself for this list, so ctest runs and direct runs of the test program behave alike.
extern "C" const char* __lsan_default_suppressions() {
    // GLib's type system and GIO's desktop-entry index live until the process ends (the opening tests
    // launch suite programs through GIO).
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n";
}
