// Entry of kelvocad-cli: one command per process, one JSON answer on standard output, status 0 or 1.
// The one place where the program's backends are wired.
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "kelvocad-cli/Programmlauf.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// Allocations fontconfig makes once per process (the plan PDF of every save looks up fonts) and never
// frees; LeakSanitizer asks the program for this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

#if !defined(__SANITIZE_ADDRESS__)
constexpr const char* tunablesName = "GLIBC_TUNABLES";
constexpr const char* grosseSeitenSchalter = "glibc.malloc.hugetlb=1";
// Set only between the two starts: the caller's own tunables, or "-" when it had none.
constexpr const char* vorherName = "KELVOCAD_TUNABLES_VORHER";

// Big buffers (a big model's meshes take gigabytes) on transparent huge pages: a tenth of the page
// faults and a quick exit. The C library reads that switch only while the process starts, so the
// program starts itself once more with it set; the second start gives the caller's environment back,
// so that nothing the command runs inherits it. Without huge pages, with the switch already chosen
// by the caller, or when the start fails, the command runs as it is.
void mitGrossenSeiten(char** argv) {
    if (const char* vorher = std::getenv(vorherName)) {
        if (std::string(vorher) == "-")
            ::unsetenv(tunablesName);
        else
            ::setenv(tunablesName, vorher, 1);
        ::unsetenv(vorherName);
        return;
    }
    const char* eigene = std::getenv(tunablesName);
    const std::string bisher = eigene ? eigene : "";
    if (bisher.find("glibc.malloc.hugetlb") != std::string::npos) return;
    std::string modus;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modus);
    if (modus.find("[always]") == std::string::npos && modus.find("[madvise]") == std::string::npos) return;
    const std::string neu = bisher.empty() ? grosseSeitenSchalter : bisher + ":" + grosseSeitenSchalter;
    if (::setenv(vorherName, eigene ? eigene : "-", 1) != 0) return;
    if (::setenv(tunablesName, neu.c_str(), 1) == 0) ::execv("/proc/self/exe", argv);
    // Still here: the environment as it was.
    if (eigene)
        ::setenv(tunablesName, bisher.c_str(), 1);
    else
        ::unsetenv(tunablesName);
    ::unsetenv(vorherName);
}
#endif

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
#if !defined(__SANITIZE_ADDRESS__)
    mitGrossenSeiten(argv);
#endif
    richteHaldeEin();
    // Beyond a file size limit a write then fails with EFBIG, and the answer names it, instead of the
    // signal ending the program mid-save without one.
    std::signal(SIGXFSZ, SIG_IGN);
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
