// Resolver of the backends' libraries that kelvocad-cli loads at their first call (the entry points
// are generated at build time by scripts/deferred-libraries.py). Most commands read or change a
// document and never draw, render, fetch or read Exif data; loading the libraries for that at start
// cost more than reading a big document.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

extern "C" {
extern const char* const kelvo_deferred_libraries[];
extern const char* const kelvo_deferred_names[];
extern const std::uint8_t kelvo_deferred_library_of[];
extern const std::uint32_t kelvo_deferred_count;
extern void* kelvo_deferred_targets[];

void* kelvo_deferred_resolve(std::uint32_t index);
}

namespace {

// Loaded libraries by their index; at most a few dozen are deferred.
void* geladen[256];

// Like the loader at start-up for a missing library: say which, then end with its status.
[[noreturn]] void scheitern(const char* was, const char* name, const char* grund) {
    std::fprintf(stderr, "%s: %s %s nicht ladbar: %s\n", program_invocation_short_name, was, name,
                 grund ? grund : "");
    std::fflush(stderr);
    std::_Exit(127);
}

} // namespace

// Called by an entry point whose address is not yet known, with the caller's argument registers saved.
void* kelvo_deferred_resolve(std::uint32_t index) {
    static std::mutex sperre;
    if (index >= kelvo_deferred_count) std::abort();
    const std::lock_guard halten(sperre);
    // Another thread may have got here first.
    if (void* ziel = __atomic_load_n(&kelvo_deferred_targets[index], __ATOMIC_ACQUIRE)) return ziel;
    const auto bibliothek = kelvo_deferred_library_of[index];
    void*& handle = geladen[bibliothek];
    if (!handle) {
        // Global, as if the program named it: libraries loaded later may use its symbols.
        handle = ::dlopen(kelvo_deferred_libraries[bibliothek], RTLD_LAZY | RTLD_GLOBAL);
        if (!handle) scheitern("Bibliothek", kelvo_deferred_libraries[bibliothek], ::dlerror());
    }
    void* ziel = ::dlsym(handle, kelvo_deferred_names[index]);
    if (!ziel) scheitern("Funktion", kelvo_deferred_names[index], ::dlerror());
    __atomic_store_n(&kelvo_deferred_targets[index], ziel, __ATOMIC_RELEASE);
    return ziel;
}
