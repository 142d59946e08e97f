// Points the resource search at the source tree before any test runs.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool resourcesConfigured = [] {
    setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
    return true;
}();
} // namespace
