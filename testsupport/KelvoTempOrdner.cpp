#include "testsupport/KelvoTempOrdner.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace kelvo::testwerkzeuge {

TempOrdner::TempOrdner(std::string_view praefix) {
    std::string muster = (std::filesystem::temp_directory_path() / std::string(praefix)).string() + "-XXXXXX";
    std::vector<char> name(muster.begin(), muster.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    path = name.data();
}

TempOrdner::~TempOrdner() {
    entferne();
}

TempOrdner::TempOrdner(TempOrdner&& o) noexcept
    : path(std::exchange(o.path, {})) {}

TempOrdner& TempOrdner::operator=(TempOrdner&& o) noexcept {
    if (this != &o) {
        entferne();
        path = std::exchange(o.path, {});
    }
    return *this;
}

void TempOrdner::entferne() noexcept {
    if (path.empty()) return;
    std::error_code fehler;
    std::filesystem::remove_all(path, fehler);
}

} // namespace kelvo::testwerkzeuge
