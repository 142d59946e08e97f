// vindrel-importieren and lhzd-importieren.
#include "kelvocad-cli/RunnerImport.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/exchange/CADLH3DImport.hpp"
#include "KelvoCAD/exchange/CADVindrelImport.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/RegularFile.hpp"

#include <charconv>

namespace kelvo::cli {

namespace {

// An empty optional means the file could not be read, and both commands turn that into a refusal.
// A file that was read but holds no bytes is a different case: it passes that check and is left to
// the importer to judge.
std::optional<std::vector<std::uint8_t>> lies(const std::filesystem::path& url) {
    return platform::RegularFile::readBytes(url);
}

// The shortest text that reads back as the value, with ".0" on whole numbers ("10.0").
std::string faktorText(double f) {
    char puffer[64];
    // Without a format or precision argument to_chars writes the shortest digits that round-trip,
    // far fewer than 64 characters for any double, so the error code can be ignored.
    const auto [ende, _] = std::to_chars(puffer, puffer + sizeof puffer, f);
    std::string text(puffer, ende);
    // The letters in the search set keep other forms intact: "e" stands in exponents such as
    // 1e+30, "n" in "inf" and "nan". Only plain digits such as "10" get the suffix and become
    // "10.0".
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// What is wrong with a file the importer refused, in the order it checks: the envelope's fields by
// name, then the versions, then the records.
std::string vindrelGrund(const std::vector<std::uint8_t>& daten, const std::exception& fehler) {
    using Fehler = cad::CADVindrelImportFehler;
    // The pointer form of dynamic_cast gives null instead of throwing, so an exception of another
    // type ends here with its own text, and the code below can rely on the importer's error
    // fields.
    const auto* f = dynamic_cast<const Fehler*>(&fehler);
    if (!f) return "Keine lesbare vindrel-light-Datei (" + Runner::fehlerText(fehler) + ")";
    if (f->kind == Fehler::Kind::keinSnapshot)
        return "vindrel-light-Export ohne lesbaren Stand (keine Version mit einem Snapshot-Objekt)";
    if (f->kind == Fehler::Kind::keineBauteileErkannt)
        return "vindrel-light-Export ohne erkennbare Bauteile (" + std::to_string(f->records) +
               " Datensätze, " + std::to_string(f->shapes) + " Formen)";
    // This text is the fallback. It stays when the second parse below throws, and when the root is
    // an object whose format or formatVersion does not match: a formatVersion of 2 makes umschlag
    // false, and no branch below replaces it.
    std::string grund = "format/formatVersion unbekannt";
    try {
        const auto wurzel = json::JSONValue::parse(
            std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
        // A root that is not an object leaves oben null, which makes both lookups null as well
        // instead of dereferencing it.
        const auto* oben = wurzel.asObject();
        const auto* format = oben ? oben->get("format") : nullptr;
        const auto* version = oben ? oben->get("formatVersion") : nullptr;
        // The order within the condition matters: presence is tested first, then the JSON type,
        // and only then is the value read. Swapping them would dereference a null pointer for a
        // missing or wrongly typed field.
        const bool umschlag = format && format->asString() && *format->asString() == "vindrel-light" &&
                              version && version->asNumber() && version->asNumber()->parsedDouble() == 1.0;
        if (!oben) {
            grund = "kein JSON-Objekt";
        } else if (umschlag) {
            // Each test builds on the one before it, so title is looked up only once drawing is
            // known to be an object. The last branch names its cause by elimination: with
            // envelope, drawing, title and list in order, what remains is an entry of the list.
            const auto* drawing = oben->get("drawing");
            const auto* versionen = oben->get("versions");
            if (!drawing || !drawing->asObject())
                grund = "Feld \"drawing\" fehlt oder ist kein Objekt";
            else if (!drawing->asObject()->get("title") || !drawing->asObject()->get("title")->asString())
                grund = "Feld \"drawing.title\" fehlt oder ist kein Text";
            else if (!versionen || !versionen->asArray())
                grund = "Feld \"versions\" fehlt oder ist keine Liste";
            else
                grund = "ein Eintrag von \"versions\" ist kein Objekt";
        }
    } catch (const std::exception&) {
    }
    return "Kein vindrel-light-Export v1 (" + grund + ")";
}

} // namespace

// Arguments are checked first, then the source is read and converted, and only then is a session
// for the target created and saved. The optionals are dereferenced right after their checks, so
// the method relies on ablehnen not returning.
Antwort vindrelImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle) r.ablehnen("JSON-Pfad fehlt: vindrel-importieren <pfad.json> --ziel <pfad.qvcad>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto zielUrl = Runner::dateiURL(*ziel);
    const auto daten = lies(Runner::dateiURL(*quelle));
    if (!daten) r.ablehnen("Datei nicht lesbar: " + *quelle);
    // Declared outside the try block so that the result outlives it. The catch ends in a refusal,
    // so past this point the optional holds a value.
    std::optional<cad::CADVindrelErgebnis> e;
    try {
        e = cad::CADVindrelImport::importieren(*daten);
    } catch (const std::exception& fehler) {
        r.ablehnen(vindrelGrund(*daten, fehler) + ": " + *quelle);
    }
    // Saving comes before the answer is built, so a success message with its counts is given only
    // once sichern has come back.
    DokumentSitzung::neu(r, zielUrl, e->dokument,
                         Sitzungstexte::beide("Zieldatei konnte nicht geschrieben werden: "))
        .sichern();
    Antwort a{true, "vindrel-importieren"};
    a.meldung = "vindrel-light gelesen: " + std::to_string(e->waende) + " Wände, " +
                std::to_string(e->oeffnungen) + " Öffnungen, " + std::to_string(e->raeume) + " Räume, " +
                std::to_string(e->unbekannte) + " unbekannt (als Linien mit Hinweis)";
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = e->dokument.titel;
    a.zaehlung = Zaehlung::von(e->dokument);
    return a;
}

// Follows the same order as the vindrel command: arguments, source, conversion, save, answer. It
// differs in passing a scale to the reader and in reporting what was skipped or left out.
Antwort lhzdImportieren(const Runner& r) {
    const auto quelle = r.stellung();
    if (!quelle) r.ablehnen("Dateipfad fehlt: lhzd-importieren <pfad.lhzd> --ziel <pfad.qvcad>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.qvcad> fehlt");
    const auto zielUrl = Runner::dateiURL(*ziel);
    const auto daten = lies(Runner::dateiURL(*quelle));
    if (!daten) r.ablehnen("Datei nicht lesbar: " + *quelle);
    constexpr double faktor = 10.0; // centimetres to millimetres
    std::optional<cad::CADLH3DImport::Ergebnis> e;
    try {
        e = cad::CADLH3DImport::importieren(*daten, faktor);
    } catch (const cad::CADLH3DImport::Fehler& f) {
        // The kinds with a text of their own are tested one by one. Any other kind reaches the
        // last refusal of this handler, which speaks of a missing XML file, so a new kind needs
        // its own test above it.
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::keinLH3D)
            r.ablehnen("Kein lesbares ZIP (.lhzd): " + *quelle);
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::zuTief)
            r.ablehnen("XML-Datei zu tief verschachtelt: " + *quelle);
        // The shift by 20 turns bytes into MiB: a limit of 67108864 would be shown as 64. Taking
        // the figure from the container's limits keeps the message in step with them.
        if (f.kind == cad::CADLH3DImport::Fehler::Kind::zuGross)
            r.ablehnen("XML-Datei im Container zu groß (Text und Baum höchstens " +
                       std::to_string(interop::ContainerReadLimits{}.maxEntrySize >> 20) +
                       " MiB): " + *quelle);
        r.ablehnen("Keine XML-Datei im Container: " + *quelle);
    } catch (const std::exception& f) {
        r.ablehnen("Import fehlgeschlagen: " + Runner::fehlerText(f));
    }
    DokumentSitzung::neu(r, zielUrl, e->dokument, Sitzungstexte::beide("Import fehlgeschlagen: ")).sichern();
    std::string meldung =
        "LH3D gelesen (Faktor ×" + faktorText(faktor) + "): " + std::to_string(e->geschosse) +
        " Geschosse, " + std::to_string(e->waende) + " Wände, " + std::to_string(e->oeffnungen) +
        " Öffnungen, " + std::to_string(e->raeume) + " Räume, " + std::to_string(e->symbole) + " Platzhalter";
    // The note is added only when there is something to name. Two entries with counts 2 and 1 read
    // as "A ×2, B ×1"; the separator depends on whether the list is still empty.
    if (!e->uebersprungen.empty()) {
        std::string liste;
        for (const auto& [name, anzahl] : e->uebersprungen)
            liste += (liste.empty() ? "" : ", ") + name + " ×" + std::to_string(anzahl);
        meldung += " — übersprungen: " + liste;
    }
    // Geometry beyond the model's limits is left out by the reader; it is counted and named, as the
    // DXF import names what it could not map, so that nothing goes missing unsaid.
    if (!e->verluste.empty()) {
        std::string liste;
        for (const auto& [name, anzahl] : e->verluste)
            liste += (liste.empty() ? "" : ", ") + name + " ×" + std::to_string(anzahl);
        meldung += " — außerhalb des Modells ausgelassen: " + liste;
    }
    Antwort a{true, "lhzd-importieren"};
    // The text is complete here and is moved out, so meldung must not be read after this line.
    a.meldung = std::move(meldung);
    a.dokument = Runner::pfadText(zielUrl);
    a.titel = e->dokument.titel;
    a.zaehlung = Zaehlung::von(e->dokument);
    // The skipped kinds are assigned even when there are none, whereas the losses are set only
    // when at least one exists. The copy also converts the counts to the 64-bit type of the
    // answer.
    a.typen = std::map<std::string, int64_t>(e->uebersprungen.begin(), e->uebersprungen.end());
    if (!e->verluste.empty())
        a.verluste = std::map<std::string, int64_t>(e->verluste.begin(), e->verluste.end());
    return a;
}

} // namespace kelvo::cli
