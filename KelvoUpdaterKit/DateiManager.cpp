#include "KelvoUpdaterKit/DateiManager.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>

namespace kelvo::update {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fehler(const char* was, const fs::path& a, const fs::path& b, int nummer) {
    throw fs::filesystem_error(was, a, b, std::error_code(nummer, std::generic_category()));
}

} // namespace

bool DateiManager::existiert(const fs::path& pfad) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(pfad, ec));
}

void DateiManager::erstelleOrdner(const fs::path& ordner) {
    fs::create_directories(ordner);
    if (!fs::is_directory(ordner)) fehler("not a folder", ordner, {}, ENOTDIR);
}

void DateiManager::kopiere(const fs::path& von, const fs::path& nach) {
    if (existiert(nach)) fehler("copy target exists", von, nach, EEXIST);
    if (!existiert(von)) fehler("nothing to copy", von, nach, ENOENT);
    fs::copy(von, nach, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void DateiManager::verschiebe(const fs::path& von, const fs::path& nach) {
    // Never over something: a plain rename would replace an empty folder or a file at the target.
    if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0) return;
    const int nummer = errno;
    if (nummer != EINVAL && nummer != ENOSYS) fehler("cannot move", von, nach, nummer);
    // A file system without the flag: the check and the rename are two steps there.
    if (existiert(nach)) fehler("move target exists", von, nach, EEXIST);
    fs::rename(von, nach);
}

void DateiManager::entferne(const fs::path& pfad) {
    fs::remove_all(pfad);
}

void DateiManager::inPapierkorb(const fs::path& pfad) {
    fehler("no trash", pfad, {}, ENOTSUP);
}

DateiManager& DateiManager::standard() {
    static DateiManager manager;
    return manager;
}

} // namespace kelvo::update
