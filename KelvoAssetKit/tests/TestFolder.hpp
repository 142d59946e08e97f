// A fresh temporary folder per test, removed afterwards; tests never touch the user's library.
#pragma once

#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvo::assets::testing {

struct TestFolder : kelvo::testwerkzeuge::TempOrdner {
    TestFolder()
        : TempOrdner("KelvoAssetKitTest") {}
};

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Runs the sqlite3 shell on a database; empty when the shell is absent.
std::string sqliteShell(const std::filesystem::path& db, const std::string& sql);
bool haveSqliteShell();

} // namespace kelvo::assets::testing
