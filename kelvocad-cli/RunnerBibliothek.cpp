// bibliothek-liste and bibliothek-aendern over the user component library of an asset store folder.
#include "kelvocad-cli/RunnerBibliothek.hpp"

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/SystemErrorText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kelvo::cli {

namespace fs = std::filesystem;
using assets::CADBibliothek;
using assets::CADBibliothekEintrag;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// The error of making a file in the folder when it is one of writing (no room, quota, read-only, no
// permission); 0 otherwise. The file has no name, or loses it at once.
int anlegenScheitert(const fs::path& ordner) {
    const auto schreibFehler = [](int e) {
        return e == ENOSPC || e == EDQUOT || e == EROFS || e == EACCES || e == EPERM ? e : 0;
    };
    int fd = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = (ordner / ".kelvocad-probe-XXXXXX").string();
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(name.c_str());
    }
    if (fd < 0) return schreibFehler(errno);
    ::close(fd);
    return 0;
}

// Why a store that would not open cannot be written, when that is the cause: a full or read-only
// disk, no inode or quota left, or a folder the program may not write into. None when writing is not what
// failed.
std::optional<std::string> schreibGrund(const fs::path& ordner, const std::exception& fehler) {
    constexpr int sqliteVoll = 13; // SQLITE_FULL, the primary code of every "disk full"
    if (const auto* s = dynamic_cast<const assets::AssetStoreError*>(&fehler);
        s && (s->sqliteCode & 0xff) == sqliteVoll)
        return platform::SystemErrorText::germanText(ENOSPC);
    struct statvfs platte {};
    if (statvfs(ordner.c_str(), &platte) == 0) {
        if (platte.f_flag & ST_RDONLY) return platform::SystemErrorText::germanText(EROFS);
        if (platte.f_bavail == 0) return platform::SystemErrorText::germanText(ENOSPC);
    }
    if (access(ordner.c_str(), W_OK) != 0) return platform::SystemErrorText::germanText(errno);
    // No inode left, or a used-up quota, shows in none of the figures above; making a file tells.
    if (const int grund = anlegenScheitert(ordner)) return platform::SystemErrorText::germanText(grund);
    return std::nullopt;
}

CADBibliothek bibliothekOeffnen(const Runner& r) {
    const auto bestand = r.wert("bestand");
    if (!bestand) r.ablehnen("--bestand <ordner> fehlt (Suite-Bestand mit KelvoAssetKit.sqlite)");
    const auto ordner = Runner::dateiURL(*bestand);
    // A mistyped folder would otherwise be created and answer an empty library.
    std::error_code fehler;
    const auto art = std::filesystem::status(ordner, fehler).type();
    if (art == std::filesystem::file_type::not_found)
        r.ablehnen("Bestand nicht gefunden: " + Runner::pfadText(ordner) +
                   " (Ordner mit KelvoAssetKit.sqlite)");
    if (art != std::filesystem::file_type::directory)
        r.ablehnen("Bestand ist kein Ordner: " + Runner::pfadText(ordner));
    try {
        return CADBibliothek::bestandOeffnen(ordner);
    } catch (const std::exception& e) {
        // A database that is a link is refused for what it is, not as unreadable.
        if (const auto* b = dynamic_cast<const assets::CADBibliothekError*>(&e);
            b && b->kind == assets::CADBibliothekError::Kind::verweisInAblage)
            r.ablehnen(Runner::fehlerText(*b));
        if (const auto grund = schreibGrund(ordner, e))
            r.ablehnen("Bestand unter " + Runner::pfadText(ordner) + " nicht beschreibbar (" + *grund + ")");
        r.ablehnen("Bestand unter " + Runner::pfadText(ordner) + " nicht lesbar");
    }
}

JSONValue bibliotheksZeile(const CADBibliothekEintrag& e) {
    JSONArray stichworte;
    for (const auto& s : e.stichworte)
        stichworte.push_back(s);
    JSONObject o{{"id", e.id.uuidString()}, {"name", e.name}, {"symbolId", e.symbolId}};
    if (e.darstellung3DReferenz) o.set("darstellung3D", *e.darstellung3DReferenz);
    if (e.wandAnsichtReferenz) o.set("wandAnsicht", *e.wandAnsichtReferenz);
    o.set("stichworte", std::move(stichworte));
    o.set("beschreibung", e.beschreibung);
    if (e.materialKachelGroesseMm)
        o.set("materialKachelGroesseMm", JSONValue::number(*e.materialKachelGroesseMm));
    return o;
}

std::vector<std::string> stichworte(std::string_view text) {
    std::vector<std::string> liste;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t ende = std::min(text.find(',', start), text.size());
        const auto teil = ohneLeerraum(text.substr(start, ende - start), Leerraum::horizontal);
        if (!teil.empty()) liste.emplace_back(teil);
        start = ende + 1;
    }
    return liste;
}

// Trimmed; empty removes the reference. Anything but one plain file name would point outside the
// library's payload folder, so it is refused here rather than by the store.
std::optional<std::string> referenz(const Runner& r, std::string_view option, const std::string& wert) {
    const std::string name(ohneLeerraum(wert, Leerraum::horizontal));
    if (name.empty()) return std::nullopt;
    if (!CADBibliothek::istEinfacherDateiname(name))
        r.ablehnen("--" + std::string(option) + " muss ein Dateiname im Ordner " +
                   CADBibliothek::ablageOrdnerName + " sein (ohne Ordnerangabe), war '" + wert + "'");
    return name;
}

} // namespace

Antwort bibliothekListe(const Runner& r) {
    JSONArray zeilen;
    // Opening a folder without a store would create one: a listing writes nothing, so there is none.
    std::error_code fehler;
    const auto bestand = r.wert("bestand");
    if (!bestand || fs::exists(Runner::dateiURL(*bestand) / "KelvoAssetKit.sqlite", fehler) ||
        !fs::is_directory(Runner::dateiURL(*bestand), fehler)) {
        const CADBibliothek bibliothek = bibliothekOeffnen(r);
        for (const auto& e : bibliothek.eintraegeSynchron())
            zeilen.push_back(bibliotheksZeile(e));
    }
    Antwort a{true, r.befehl};
    a.meldung = std::to_string(zeilen.size()) + " Bibliothekseintrag/-einträge";
    a.bibliothek = std::move(zeilen);
    return a;
}

Antwort bibliothekAendern(const Runner& r) {
    const auto idText = r.wert("id");
    if (!idText) r.ablehnen("--id <uuid> fehlt: bibliothek-aendern --bestand <ordner> --id <uuid> [Felder]");
    const auto id = UUID::parse(*idText);
    if (!id) r.ablehnen("--id ist keine UUID: '" + *idText + "'");
    const CADBibliothek bibliothek = bibliothekOeffnen(r);
    std::optional<CADBibliothekEintrag> gefunden;
    for (auto& e : bibliothek.eintraegeSynchron())
        if (e.id == *id) {
            gefunden = std::move(e);
            break;
        }
    if (!gefunden)
        r.ablehnen("Kein Bibliothekseintrag mit ID " + id->uuidString() +
                   " — `bibliothek-liste --bestand <ordner>` nennt die IDs");
    CADBibliothekEintrag eintrag = *gefunden;
    std::vector<std::string> geaendert;
    if (const auto w = r.wert("stichworte")) {
        eintrag.stichworte = stichworte(*w);
        geaendert.push_back("stichworte");
    }
    if (const auto w = r.wert("beschreibung")) {
        eintrag.beschreibung = *w;
        geaendert.push_back("beschreibung");
    }
    if (const auto w = r.wert("darstellung3d")) {
        eintrag.darstellung3DReferenz = referenz(r, "darstellung3d", *w);
        geaendert.push_back("darstellung3d");
    }
    if (const auto w = r.wert("wandansicht")) {
        eintrag.wandAnsichtReferenz = referenz(r, "wandansicht", *w);
        geaendert.push_back("wandansicht");
    }
    if (const auto w = r.wert("kachel")) {
        const auto z = Runner::zahl(*w);
        // Infinity has no JSON form; refused like the other values that are no size.
        if (!z || !std::isfinite(*z) || *z < 0)
            r.ablehnen("--kachel muss eine Zahl ≥ 0 sein (mm), war '" + *w + "'");
        r.kleinstesMassPruefen("kachel", *z);
        eintrag.materialKachelGroesseMm = *z > 0 ? std::optional<double>(*z) : std::nullopt;
        geaendert.push_back("kachel");
    }
    if (geaendert.empty())
        r.ablehnen("Kein Feld übergeben — nichts zu ändern "
                   "(--stichworte/--beschreibung/--darstellung3d/--wandansicht/--kachel)");
    try {
        bibliothek.speichern(eintrag);
    } catch (const std::exception& e) {
        r.ablehnen("Nicht gesichert: " + Runner::fehlerText(e));
    }
    std::string woerter;
    for (const auto& w : geaendert)
        woerter += (woerter.empty() ? "" : ", ") + w;
    Antwort a{true, r.befehl};
    a.meldung = "Bibliothekseintrag " + eintrag.name + ": " + woerter;
    a.id = eintrag.id.uuidString();
    return a;
}

} // namespace kelvo::cli
