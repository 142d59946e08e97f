// Entry of kelvocad-cli: one command per process, one JSON answer on standard output, status 0 or 1.
// The one place where the program's backends are wired.
#include "Programmlauf.hpp"
#include "Runner.hpp"
#include "materials/CADMaterialKatalog.hpp"
#include "plan/CADPlanExport.hpp"

#include <cstdio>

// Allocations fontconfig makes once per process (the plan PDF of every save looks up fonts) and never
// frees; LeakSanitizer asks the program for this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    using namespace kelvo::cli;
    // Controllers built by commands (the starter documents) know the built-in materials.
    kelvo::cad::CADMaterialKatalog::alsStandardAnbinden();
    // Every saved document carries its plan PDF.
    const kelvo::cad::CADPlanExportRenderer planRenderer{};
    const Programmlauf lauf = programmlauf(Runner::ausProzess(argc, argv).argumente,
                                           {.planRenderer = &planRenderer, .prozessEndetDanach = true});
    if (!lauf.antwort) {
        std::fprintf(stderr, "%s\n", lauf.fehler.c_str());
        return 1;
    }
    schreibe(*lauf.antwort);
}
