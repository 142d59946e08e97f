#include "KelvoPreferences/qt/DocumentDuplicator.hpp"

#include <string>
#include <system_error>

#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/FileManagerReveal.hpp"

namespace kelvo::preferences::DocumentDuplicator {

namespace fs = std::filesystem;

namespace {

Revealer& revealer() {
    static Revealer wert;
    return wert;
}

AlertPresenter& presenter() {
    static AlertPresenter wert;
    return wert;
}

bool belegt(const fs::path& pfad) {
    std::error_code ec;
    // Only what is there takes a name. A name that cannot be looked at (too long, a looping folder)
    // stays the same for every counter, so counting on would never end; the write there fails instead.
    const fs::file_type art = fs::symlink_status(pfad, ec).type();
    return art != fs::file_type::not_found && art != fs::file_type::none;
}

} // namespace

fs::path copyURL(const fs::path& url, std::string_view copyWord) {
    const fs::path ordner = url.parent_path();
    const std::string endung = url.has_extension() ? url.extension().string() : std::string();
    const std::string basis = url.stem().string() + " " + std::string(copyWord);
    fs::path kandidat = ordner / (basis + endung);
    for (long long zaehler = 2; belegt(kandidat); ++zaehler)
        kandidat = ordner / (basis + " " + std::to_string(zaehler) + endung);
    return kandidat;
}

DocumentDuplicationOutcome attempt(const std::optional<fs::path>& currentFileURL, PreferencesStore& store,
                                   const Revealer& reveal, const Writer& write) {
    if (!currentFileURL || currentFileURL->empty()) return DocumentDuplicationOutcome::notSavedYet();
    const fs::path kopie = copyURL(*currentFileURL, ui::L10n::string("duplicate.copyWord"));
    if (!write || !write(kopie)) return DocumentDuplicationOutcome::writeFailed();
    RecentDocuments::note(kopie, store);
    if (reveal) reveal({kopie});
    return DocumentDuplicationOutcome::duplicated(kopie);
}

DocumentDuplicationOutcome duplicate(const std::optional<fs::path>& currentFileURL, PreferencesStore& store,
                                     const Writer& write) {
    const Revealer zeigen =
        revealer() ? revealer()
                   : Revealer([](const std::vector<fs::path>& dateien) { ui::revealInFileManager(dateien); });
    const DocumentDuplicationOutcome ergebnis = attempt(currentFileURL, store, zeigen, write);
    present(ergebnis);
    return ergebnis;
}

std::optional<PreferencesAlert> alert(const DocumentDuplicationOutcome& outcome) {
    switch (outcome.kind) {
    case DocumentDuplicationOutcome::Kind::duplicated:
        return std::nullopt;
    case DocumentDuplicationOutcome::Kind::notSavedYet:
        return PreferencesAlert{ui::L10n::string("duplicate.alert.notSaved.title"),
                                ui::L10n::string("duplicate.alert.notSaved.message")};
    case DocumentDuplicationOutcome::Kind::writeFailed:
        return PreferencesAlert{ui::L10n::string("duplicate.alert.failed.title"),
                                ui::L10n::string("duplicate.alert.failed.message")};
    }
    return std::nullopt;
}

void present(const DocumentDuplicationOutcome& outcome) {
    const auto meldung = alert(outcome);
    if (!meldung) return;
    if (presenter())
        presenter()(nullptr, *meldung);
    else
        presentAlertModally(nullptr, *meldung);
}

void setRevealer(Revealer revealer_) {
    revealer() = std::move(revealer_);
}

void setAlertPresenter(AlertPresenter presenter_) {
    presenter() = std::move(presenter_);
}

} // namespace kelvo::preferences::DocumentDuplicator
