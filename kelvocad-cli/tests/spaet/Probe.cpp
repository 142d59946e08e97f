// The library the probe program loads at its first call.
#include "kelvocad-cli/tests/spaet/Probe.hpp"

#include <cstdarg>

extern "C" {

double kelvo_probe_mischung(int a, double b, long c, double d, int e, double f, long g, double h, int i,
                            double j, long k, double l, double m, double n, double o, int p, double q) {
    // Each argument weighted by its place, so a swapped or lost one changes the result.
    return a * 1 + b * 2 + c * 3 + d * 4 + e * 5 + f * 6 + g * 7 + h * 8 + i * 9 + j * 10 + k * 11 + l * 12 +
           m * 13 + n * 14 + o * 15 + p * 16 + q * 17;
}

double kelvo_probe_summe(int anzahl, ...) {
    va_list liste;
    va_start(liste, anzahl);
    double summe = 0;
    for (int i = 0; i < anzahl; ++i)
        summe += va_arg(liste, double) * (i + 1);
    va_end(liste);
    return summe;
}

KelvoProbeViertel kelvo_probe_viertel(double x, long y) {
    return {x, x * 2, static_cast<double>(y), x + static_cast<double>(y)};
}
}
