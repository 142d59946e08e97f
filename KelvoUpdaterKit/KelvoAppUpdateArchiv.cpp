// Unpacking the hub's archive with libarchive into a new private folder, refusing every entry that
// could write or point outside it.
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"

#include "KelvoUpdaterKit/PlanBFehler.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace kelvo::update::KelvoAppUpdate {

namespace fs = std::filesystem;

namespace {

struct LeserWeg {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct SchreiberWeg {
    void operator()(archive* a) const { archive_write_free(a); }
};

[[noreturn]] void kaputt(const std::string& grund) {
    throw PlanBFehler(PlanBFehler::Kind::mountFehlgeschlagen, grund);
}

// A relative name without ".." (a leading "./" is allowed); its normal form, empty for the top.
std::optional<fs::path> sichererName(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    fs::path ergebnis;
    for (const auto& teil : fs::path(name)) {
        if (teil == "..") return std::nullopt;
        if (teil.empty() || teil == ".") continue;
        ergebnis /= teil;
    }
    return ergebnis;
}

// A link target relative to the link's folder that stays inside the top folder, judged by its text.
bool bleibtInnen(const fs::path& name, std::string_view ziel) {
    if (ziel.empty() || ziel.front() == '/') return false;
    const fs::path aufgeloest = (name.parent_path() / fs::path(ziel)).lexically_normal();
    return aufgeloest.empty() || *aufgeloest.begin() != "..";
}

// Links may chain; once everything is written each one is resolved for real.
bool alleLinksInnen(const fs::path& wurzel) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(wurzel, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink(ec)) continue;
        const fs::path ziel = fs::weakly_canonical(it->path(), ec);
        if (ec) return false;
        const fs::path relativ = ziel.lexically_relative(wurzel);
        if (relativ.empty() || *relativ.begin() == "..") return false;
    }
    return !ec;
}

void kopiereDaten(archive* leser, archive* schreiber) {
    const void* block = nullptr;
    size_t groesse = 0;
    la_int64_t versatz = 0;
    while (true) {
        const int r = archive_read_data_block(leser, &block, &groesse, &versatz);
        if (r == ARCHIVE_EOF) return;
        if (r != ARCHIVE_OK) kaputt(archive_error_string(leser) ? archive_error_string(leser) : "read error");
        if (archive_write_data_block(schreiber, block, groesse, versatz) != ARCHIVE_OK)
            kaputt(archive_error_string(schreiber) ? archive_error_string(schreiber) : "write error");
    }
}

void entpacke(const fs::path& archiv, const fs::path& wurzel) {
    std::unique_ptr<archive, LeserWeg> leser(archive_read_new());
    std::unique_ptr<archive, SchreiberWeg> schreiber(archive_write_disk_new());
    if (!leser || !schreiber) throw std::bad_alloc();
    archive_read_support_filter_xz(leser.get());
    archive_read_support_filter_gzip(leser.get());
    archive_read_support_format_tar(leser.get());
    // Names are made absolute below the folder by us, so the absolute-path refusal is ours as well.
    // No owners, no set-id bits, no extended attributes: what the archive says of them is dropped.
    archive_write_disk_set_options(schreiber.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                        ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                        ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_NO_OVERWRITE);
    if (archive_read_open_filename(leser.get(), archiv.c_str(), 65'536) != ARCHIVE_OK)
        kaputt(archive_error_string(leser.get()) ? archive_error_string(leser.get()) : "cannot open");

    archive_entry* eintrag = nullptr;
    while (true) {
        const int r = archive_read_next_header(leser.get(), &eintrag);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK)
            kaputt(archive_error_string(leser.get()) ? archive_error_string(leser.get()) : "bad header");
        const char* rohName = archive_entry_pathname(eintrag);
        const auto name = sichererName(rohName ? rohName : "");
        if (!name) kaputt(std::string("unsafe name ") + (rohName ? rohName : ""));
        if (name->empty()) continue; // the archive's own top ("./")

        if (const char* hart = archive_entry_hardlink(eintrag)) {
            const auto ziel = sichererName(hart);
            if (!ziel || ziel->empty()) kaputt(std::string("unsafe link ") + hart);
            archive_entry_set_hardlink(eintrag, (wurzel / *ziel).c_str());
        } else {
            switch (archive_entry_filetype(eintrag)) {
            case AE_IFREG:
            case AE_IFDIR:
                break;
            case AE_IFLNK: {
                const char* ziel = archive_entry_symlink(eintrag);
                if (!ziel || !bleibtInnen(*name, ziel)) kaputt("link leading outside: " + name->string());
                break;
            }
            default:
                kaputt("special file " + name->string());
            }
        }
        archive_entry_set_pathname(eintrag, (wurzel / *name).c_str());
        if (archive_write_header(schreiber.get(), eintrag) != ARCHIVE_OK)
            kaputt(archive_error_string(schreiber.get()) ? archive_error_string(schreiber.get())
                                                         : "write error");
        if (archive_entry_size(eintrag) > 0) kopiereDaten(leser.get(), schreiber.get());
        if (archive_write_finish_entry(schreiber.get()) != ARCHIVE_OK)
            kaputt(archive_error_string(schreiber.get()) ? archive_error_string(schreiber.get())
                                                         : "write error");
    }
    if (archive_write_close(schreiber.get()) != ARCHIVE_OK) kaputt("write error");
    if (!alleLinksInnen(wurzel)) kaputt("link leading outside");
}

// Each missing level made 0700; levels that exist are left as they are.
void erstellePrivat(const fs::path& ordner) {
    std::error_code ec;
    if (fs::is_directory(ordner, ec)) return;
    if (ordner.has_parent_path() && ordner.parent_path() != ordner) erstellePrivat(ordner.parent_path());
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
        throw fs::filesystem_error("cannot create", ordner, std::error_code(errno, std::generic_category()));
}

} // namespace

fs::path entpackeArchiv(const fs::path& archiv) {
    return entpackeArchiv(archiv, UpdateUmgebung::standard());
}

fs::path entpackeArchiv(const fs::path& archiv, const UpdateUmgebung& u) {
    const fs::path basis = u.entpackOrdner();
    erstellePrivat(basis);
    std::string vorlage = (basis / "volume-XXXXXX").string();
    if (::mkdtemp(vorlage.data()) == nullptr)
        throw fs::filesystem_error("cannot create a private folder", basis,
                                   std::error_code(errno, std::generic_category()));
    // Resolved, so libarchive's check for links along the path does not trip over the user's own.
    const fs::path wurzel = fs::canonical(vorlage);
    try {
        entpacke(archiv, wurzel);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(wurzel, ec);
        throw;
    }
    return wurzel;
}

} // namespace kelvo::update::KelvoAppUpdate
