// Entry of kelvocad-cli: one command per process, one JSON answer on standard output, status 0 or 1.
// The one place where the program's backends are wired.
#include "kelvocad-cli/Programmlauf.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

// Allocations fontconfig makes once per process (the plan PDF of every save looks up fonts) and never
// frees; LeakSanitizer asks the program for this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

// One command per process, often over a big document whose tree and model are built in one go and
// freed only at the end. The heap grows in large steps and takes big buffers too (a freed one is used
// again, not given back and faulted in anew), and its first 64 MiB may be backed by huge pages: a
// big document then costs hundreds of page faults instead of thousands.
void richteHaldeEin() {
#if !defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t vorrat = std::size_t{64} << 20;
    constexpr std::uintptr_t grosseSeite = std::uintptr_t{2} << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(vorrat));
    // More than the heap holds now, so it grows by the pad at once.
    void* probe = std::malloc(std::size_t{1} << 20);
    if (!probe) return;
    const auto anfang = (reinterpret_cast<std::uintptr_t>(probe) + grosseSeite - 1) & ~(grosseSeite - 1);
    const auto ende = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(grosseSeite - 1);
    // Only when the probe came from that growth (the heap may live elsewhere when brk cannot grow),
    // so that no other mapping is advised.
    if (ende > anfang && ende - anfang <= vorrat + (std::size_t{1} << 20))
        ::madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
    std::free(probe);
#endif
}

} // namespace

int main(int argc, char** argv) {
    using namespace kelvo::cli;
    richteHaldeEin();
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
