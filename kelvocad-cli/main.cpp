// Entry of kelvocad-cli: one command per process, one JSON answer on standard output, status 0 or 1.
#include "Programmlauf.hpp"
#include "Runner.hpp"

#include <cstdio>

// Allocations fontconfig makes once per process (the plan PDF of every save looks up fonts) and never
// frees; LeakSanitizer asks the program for this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    using namespace kelvo::cli;
    const Programmlauf lauf = programmlauf(Runner::ausProzess(argc, argv).argumente);
    if (!lauf.antwort) {
        std::fprintf(stderr, "%s\n", lauf.fehler.c_str());
        return 1;
    }
    schreibe(*lauf.antwort);
}
