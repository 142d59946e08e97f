// Entry of kelvocad-cli: one command per process, one JSON answer on standard output, status 0 or 1.
#include "KelvoResourceBundle.hpp"
#include "Runner.hpp"
#include "materials/CADMaterialKatalog.hpp"

#include <cstdio>
#include <exception>

// Allocations fontconfig makes once per process (the plan PDF of every save looks up fonts) and never
// frees; LeakSanitizer asks the program for this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    using namespace kelvo::cli;
    // Controllers built by commands (the starter documents) know the built-in materials.
    kelvo::cad::CADMaterialKatalog::alsStandardAnbinden();
    try {
        Runner runner = Runner::ausProzess(argc, argv);
        const Antwort antwort = runner.run();
        schreibe(antwort);
    } catch (const kelvo::ui::ResourceBundleError& fehler) {
        // Without its texts the program cannot speak; say why on standard error.
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    } catch (const std::exception& fehler) {
        // Nothing may end without an answer: an unforeseen failure is a refusal, never a success.
        Antwort antwort;
        antwort.befehl = argc > 1 ? argv[1] : "—";
        antwort.meldung = std::string("Interner Fehler: ") + fehler.what();
        schreibe(antwort);
    }
}
