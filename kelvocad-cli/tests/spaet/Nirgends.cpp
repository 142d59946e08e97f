// Linked under a soname that no file has: the probe's call into it cannot load it.
#include "kelvocad-cli/tests/spaet/Probe.hpp"

extern "C" int kelvo_probe_fehlt(int x) {
    return x + 1;
}
