// foto-setzen stores an image byte for byte in the document and places a photo point; foto-liste lists
// the points oldest first.
#include "kelvocad-cli/Bildkopf.hpp"
#include "kelvocad-cli/RunnerAkten.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/records/CADFotoMetadaten.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoPlatform/RegularFile.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <cmath>

namespace kelvo::cli {

namespace fs = std::filesystem;
using cad::CADDocument;
using cad::CADFotoPunkt;
using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// The whole file; none when it cannot be read (a folder included) or is empty.
std::optional<interop::Bytes> bildLesen(const std::string& pfad) {
    auto bytes = platform::RegularFile::readBytes(pfad);
    // Unreadable and empty files give the same result, so the caller needs a single refusal for
    // both.
    if (!bytes || bytes->empty()) return std::nullopt;
    return std::move(*bytes);
}

// Builds the answer row shared by foto-setzen and foto-liste. The photo point does not record
// where its date came from, so the caller passes exif in. A storey that is not found gives an
// empty name, while a room that is unset or not found leaves the "raum" key out altogether.
JSONValue fotoZeile(const CADFotoPunkt& f, const CADDocument& dokument, bool exif) {
    const auto* geschoss = dokument.geschoss(f.geschossId);
    JSONObject o{{"id", f.id.uuidString()}, {"geschoss", geschoss ? geschoss->name : std::string()}};
    if (f.raumId)
        if (const auto* raum = akten::raum(dokument, *f.raumId)) o.set("raum", akten::raumLabel(*raum));
    o.set("position", akten::punktJSON(f.position));
    o.set("blickrichtungGrad", JSONValue::number(f.blickrichtungGrad));
    o.set("aufnahmedatum", f.aufnahmedatum);
    o.set("notiz", f.notiz);
    o.set("asset", f.assetName);
    o.set("exif", exif);
    return o;
}

} // namespace

// Options and image are checked before the session opens, so a bad position or picture is refused
// without loading the document. Storey and room need the loaded document and follow. Point and
// image bytes are then saved together.
Antwort fotoSetzen(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: foto-setzen <pfad.qvcad> --bild <datei> --bei x,y [Optionen]");
    const auto bild = r.wert("bild");
    if (!bild) r.ablehnen("--bild <datei> fehlt (Pfad zum Foto)");
    const auto beiText = r.wert("bei");
    const auto bei = beiText ? Runner::punkt(*beiText) : std::nullopt;
    // Must come before the general refusal: numbers that can be read but lie beyond the model's
    // range get their own message instead of being called unreadable.
    if (!bei && beiText && Runner::zahlenJenseits(*beiText, 2, 2)) r.ausserhalbDesModells("bei", *beiText);
    if (!bei) r.ablehnen("--bei x,y fehlt oder ist unlesbar (Millimeter, z. B. 1200,3400)");
    const auto url = Runner::dateiURL(*pfad);
    akten::dokumentVorhanden(r, url);
    const auto bytes = bildLesen(*bild);
    if (!bytes) r.ablehnen("Bild nicht lesbar: " + *bild);
    // Stored unchanged and drawn later by every viewer of the document: only what is surely an image.
    if (const auto grund = Bildkopf::ablehnung(*bytes))
        r.ablehnen("--bild ist kein verwendbares Bild (" + *grund + "): " + *bild);
    auto sitzung = akten::oeffnen(r, url);
    CADDocument& dokument = sitzung.dokument();

    const auto ziel = r.zielGeschoss(dokument);
    const auto raum = r.raumWahl(dokument);
    std::string datum;
    bool exif = false;
    // The date comes from the first source that has one: the --datum option, the image's own
    // metadata, then today. exif is set only in the middle case, so an explicit date is not
    // reported as EXIF even when the image holds one too.
    if (const auto d = r.datumOption("datum", r.befehl)) {
        datum = *d;
    } else if (const auto ausBild = cad::CADFotoMetadaten::aufnahmeDatum(
                   std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
               // A camera without a set clock writes days such as 0000:00:00 or 2023:02:30.
               ausBild && Runner::istDatum(*ausBild)) {
        datum = *ausBild;
        exif = true;
    } else {
        datum = cad::CADFotoMetadaten::heute();
    }
    // The message is put together before the call, whether it is needed or not, hence value_or for
    // an absent option. Without the option the direction is 0, which is east.
    const double blick =
        r.winkelWert("blickrichtung", 0,
                     "--blickrichtung ist keine Zahl: '" + r.wert("blickrichtung").value_or("") +
                         "' (Grad, 0 = Osten, positiv gegen den Uhrzeigersinn)");
    // Generated ahead of the point because the asset name is built from the same id.
    const UUID id = UUID::generate();
    std::string endung = fs::path(*bild).extension().string();
    // Drops the leading dot: "haus.jpg" gives ".jpg" and then "jpg". A name such as "haus." gives
    // only ".", which becomes empty here and is refused by the next check, like a name with no
    // extension.
    if (!endung.empty()) endung.erase(0, 1);
    if (endung.empty()) r.ablehnen("Bilddatei ohne Endung (Asset-Name nicht bildbar): " + *bild);

    const CADFotoPunkt punkt(id, ziel.geschoss.id, raum ? std::optional<UUID>(raum->id) : std::nullopt, *bei,
                             blick, datum, r.wert("notiz").value_or(""),
                             cad::CADFotoVerzeichnis::assetName(id, endung));
    cad::CADDokumentOperationen::fuegeHinzu(dokument, punkt);

    // The bytes go in under the same asset name the point stores; if the two names differed, the
    // point could not find its image.
    sitzung.sichern({{punkt.assetName, *bytes}});
    Antwort a = akten::geaendert(r, "Foto gesetzt: " + datum + (exif ? " (EXIF)" : ""), url, dokument);
    a.foto = fotoZeile(punkt, dokument, exif);
    return a;
}

// Loads read-only and resolves the optional room and storey to ids. An option that was not given
// stays an empty optional for the query.
Antwort fotoListe(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: foto-liste <pfad.qvcad> [--raum <id>] [--geschoss <name|id>]");
    const auto url = Runner::dateiURL(*pfad);
    const CADDocument dokument = r.lade(url, r.befehl);
    const auto raum = r.raumWahl(dokument);
    const auto geschoss = r.geschossWahl(dokument);
    std::optional<UUID> raumId, geschossId;
    if (raum) raumId = raum->id;
    if (geschoss) geschossId = geschoss->id;
    JSONArray zeilen;
    // exif is false for listed photos because the origin of the date is known only while a photo
    // is being placed.
    for (const auto& f : cad::CADFotoVerzeichnis::fotos(dokument, raumId, geschossId))
        zeilen.push_back(fotoZeile(f, dokument, false));
    Antwort a{true, r.befehl};
    a.meldung = std::to_string(zeilen.size()) + " Foto(s), chronologisch";
    a.dokument = Runner::pfadText(url);
    a.fotos = std::move(zeilen);
    return a;
}

} // namespace kelvo::cli
