#include "KelvoCAD/blender/CADBlenderTempOrdner.hpp"

#include "KelvoPlatform/UUID.hpp"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kelvo::cad {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view laufPraefix = "kelvocad-";
// Held (flock) by the run for its whole life; the kernel lets go of it when the run dies, however.
constexpr std::string_view laufSperre = ".kelvocad-lauf";
// A folder without a lock is only taken for dead when no run could still be working in it.
constexpr auto ohneSperreAlt = std::chrono::hours(24);

// "kelvocad-<art>-<UUID>", the art in lower-case letters: nothing else in the temporary folder is ours.
bool istLaufOrdner(std::string_view name) {
    constexpr std::size_t uuidLaenge = 36;
    if (!name.starts_with(laufPraefix) || name.size() < laufPraefix.size() + 2 + uuidLaenge) return false;
    const std::size_t strich = name.size() - uuidLaenge - 1;
    if (name[strich] != '-' || !UUID::parse(name.substr(strich + 1))) return false;
    for (std::size_t i = laufPraefix.size(); i < strich; ++i)
        if (name[i] < 'a' || name[i] > 'z') return false;
    return strich > laufPraefix.size();
}

bool ohneSperreVerwaist(const struct stat& st) {
    const auto geaendert = std::chrono::system_clock::from_time_t(st.st_mtime);
    return std::chrono::system_clock::now() - geaendert > ohneSperreAlt;
}

void entferne(const fs::path& ordner) {
    std::error_code ignoriert;
    fs::remove_all(ordner, ignoriert);
}

[[noreturn]] void wirf(int code, const std::string& was, const fs::path& pfad) {
    throw fs::filesystem_error(was, pfad, std::error_code(code, std::generic_category()));
}

} // namespace

void CADBlenderTempOrdner::verwaisteEntfernen(const fs::path& temp) {
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), ende; !ec && it != ende; it.increment(ec)) {
        const fs::path ordner = it->path();
        if (!istLaufOrdner(ordner.filename().string())) continue;
        struct stat st {};
        // Only real folders of this user: a link or someone else's folder is none of ours.
        if (::lstat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const int fd = ::open((ordner / laufSperre).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT && ohneSperreVerwaist(st)) entferne(ordner);
            continue;
        }
        // Held until the folder is gone, so that two runs do not both remove it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) entferne(ordner);
        ::close(fd);
    }
}

CADBlenderTempOrdner::CADBlenderTempOrdner(std::string_view art) {
    const fs::path temp = fs::temp_directory_path();
    verwaisteEntfernen(temp);
    pfad = temp / (std::string(laufPraefix) + std::string(art) + "-" + UUID::generate().uuidString());
    fs::create_directories(pfad);
    // The lock gets its name only once it is held: a run looking in meanwhile sees a folder without one,
    // which is young, and leaves it.
    const fs::path neu = pfad / (std::string(laufSperre) + ".neu");
    const int fd = ::open(neu.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        entferne(pfad);
        wirf(code, "cannot lock the run folder", pfad);
    }
    if (::flock(fd, LOCK_EX) != 0 || ::rename(neu.c_str(), (pfad / laufSperre).c_str()) != 0) {
        const int code = errno;
        ::close(fd);
        entferne(pfad);
        wirf(code, "cannot lock the run folder", pfad);
    }
    sperre_ = fd;
}

CADBlenderTempOrdner::~CADBlenderTempOrdner() {
    if (!behalten_) entferne(pfad);
    if (sperre_ >= 0) ::close(sperre_);
}

void CADBlenderTempOrdner::behalten() {
    behalten_ = true;
    if (sperre_ >= 0) ::close(sperre_);
    sperre_ = -1;
}

} // namespace kelvo::cad
