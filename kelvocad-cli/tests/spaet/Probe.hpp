// Functions of two small libraries that the probe program reaches through entry points loaded at the
// first call: argument mixes that fill every argument register and spill to the stack, a variadic
// call, a structure returned through memory, and a library that is not there.
#pragma once

extern "C" {
struct KelvoProbeViertel {
    double a, b, c, d;
};

double kelvo_probe_mischung(int a, double b, long c, double d, int e, double f, long g, double h, int i,
                            double j, long k, double l, double m, double n, double o, int p, double q);
double kelvo_probe_summe(int anzahl, ...);
KelvoProbeViertel kelvo_probe_viertel(double x, long y);
int kelvo_probe_fehlt(int x);
}
