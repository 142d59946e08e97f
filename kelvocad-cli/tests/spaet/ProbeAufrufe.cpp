// The probe's calls: the libraries are not loaded before the first call, every call answers as a
// direct one would, and eight threads making the same first call at once all get the right answer.
#include "kelvocad-cli/tests/spaet/Probe.hpp"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <link.h>
#include <thread>
#include <vector>

namespace {

bool probeGeladen() {
    int gefunden = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "kelvo-spaet-probe"))
                *static_cast<int*>(daten) = 1;
            return 0;
        },
        &gefunden);
    return gefunden != 0;
}

int fehler = 0;

void pruefe(bool gut, const char* was) {
    if (!gut) {
        std::fprintf(stderr, "falsch: %s\n", was);
        ++fehler;
    }
}

} // namespace

int kelvoProbeLauf(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "fehlt") == 0) return kelvo_probe_fehlt(1);
    pruefe(!probeGeladen(), "vor dem ersten Aufruf geladen");
    std::atomic<bool> los{false};
    std::atomic<int> richtig{0};
    std::vector<std::thread> faeden;
    for (int t = 0; t < 8; ++t)
        faeden.emplace_back([&, t] {
            while (!los) {
            }
            const double r = kelvo_probe_mischung(1, 2.5, 3, 4.5, 5, 6.5, 7, 8.5, 9, 10.5, 11, 12.5, 13.5,
                                                  14.5, 15.5, 16 + t, 17.5);
            // 1·1 + 2.5·2 + 3·3 + … + 17.5·17 without the 16th: 1579.5; every term is exact.
            if (r == 1579.5 + (16 + t) * 16) ++richtig;
        });
    los = true;
    for (auto& f : faeden)
        f.join();
    pruefe(probeGeladen(), "nach dem ersten Aufruf nicht geladen");
    pruefe(richtig == 8, "Register- und Stapelargumente");
    pruefe(kelvo_probe_summe(4, 1.5, 2.5, 3.5, 4.5) == 1.5 + 5 + 10.5 + 18, "variadischer Aufruf");
    const auto v = kelvo_probe_viertel(1.25, 7);
    pruefe(v.a == 1.25 && v.b == 2.5 && v.c == 7 && v.d == 8.25, "Struktur über den Speicher");
    return fehler == 0 ? 0 : 1;
}
