// bild-export through the real program: refusals in their order, the size option, storey choices,
// and PNG files that are byte-identical across runs and that pngcheck accepts.
#include "kelvocad-cli/RunnerBild.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <cstdlib>

namespace kelvo::cli::test {

namespace bild_export_tests {
namespace {

// Exports pictures of a small house and judges them by their bytes, without decoding any pixels.
// The size is read from the file header, while camera and storey choices are told apart by
// comparing whole files, so these tests depend on equal input giving equal bytes. SetUp builds the
// house through the program's own commands, and bild() exports it at a small size with extra
// options. The size parser is tested by direct calls and needs no document.
std::pair<int, int> pngGroesse(const std::string& bytes) {
    // Four bytes, highest first: a width of 1600 is stored as 0, 0, 6, 64, and 6 × 256 + 64
    // restores it. Without the casts, bytes from 128 up would turn negative where char is signed
    // and spoil the upper bits.
    auto be = [&](std::size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) |
               (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    };
    // The letters of the signature start at byte 1. 24 bytes reach to the end of the height at 20
    // to 23, so be() stays inside the string, and it is called only after this check.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {-1, -1};
    return {be(16), be(20)};
}

// EG with four walls, a door, a window, a room and a roof; OG and DG both at 2800 with a wall each.
class BildExport : public ElementDokument {
protected:
    void SetUp() override {
        ElementDokument::SetUp();
        // The id of this wall is kept because both openings sit in it.
        const std::string s = wand("0,0", "6000,0", {"--dicke", "300"});
        wand("6000,0", "6000,4000", {"--dicke", "300"});
        wand("6000,4000", "0,4000", {"--dicke", "300"});
        wand("0,4000", "0,0", {"--dicke", "300"});
        erfolg({"oeffnung-anlegen", doc, "--wand", s, "--abstand", "1500", "--breite", "1000"});
        erfolg({"oeffnung-anlegen", doc, "--wand", s, "--abstand", "4000", "--breite", "1500", "--art",
                "fenster"});
        // The four walls have to stand before this call, as the room is taken from them. The point
        // is the middle of the 6000 × 4000 ring.
        erfolg({"raum-anlegen", doc, "--aus-waenden", "--bei", "3000,2000", "--name", "Wohnen"});
        dach({"--von", "-300,-300", "--bis", "6300,4300"});
        // Storeys come before the walls that name them. OG and DG share the elevation 2800, and
        // the comparison for --bis-geschoss OG relies on that.
        erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
        erfolg({"geschoss-anlegen", doc, "--name", "DG", "--hoehenlage", "2800"});
        wand("0,0", "6000,0", {"--geschoss", "OG", "--hoehe", "4000"});
        wand("0,4000", "6000,4000", {"--geschoss", "DG", "--hoehe", "4000"});
    }
    // The picture of a run with these extra options at a small size.
    std::string bild(std::vector<std::string> extra) {
        // Every call overwrites the same file, so the picture is handed back as bytes that stay
        // valid after the next export.
        const std::string ziel = ordner / "bild.png";
        std::vector<std::string> a{"bild-export", doc, "--ziel", ziel, "--aufloesung", "160x120"};
        a.insert(a.end(), extra.begin(), extra.end());
        erfolg(a);
        return dateiInhalt(ziel);
    }
};

TEST(BildExportAufloesung, AcceptedAndRefusedForms) {
    // The cases fit a split at x, X and × that drops empty parts and then needs exactly two
    // numbers: x800xx600 leaves 800 and 600, 0x640x480 leaves three parts, and 800x only one. Each
    // side may run from 64 to 8192, limits included. A single plus sign is accepted; blanks, minus
    // signs, decimals and a number with too many digits are not.
    const std::pair<const char*, std::optional<std::pair<int, int>>> faelle[] = {
        {"800x600", std::pair{800, 600}},
        {"800×600", std::pair{800, 600}},
        {"800X600", std::pair{800, 600}},
        {"64x8192", std::pair{64, 8192}},
        {"+640x480", std::pair{640, 480}},
        {"x800xx600", std::pair{800, 600}},
        {"63x100", std::nullopt},
        {"8193x100", std::nullopt},
        {"800 x 600", std::nullopt},
        {"800x", std::nullopt},
        {"800x600x2", std::nullopt},
        {"-640x480", std::nullopt},
        {"+-640x480", std::nullopt},
        {"99999999999999999999x100", std::nullopt},
        {"0x640x480", std::nullopt},
        {"640.0x480", std::nullopt},
        {"", std::nullopt},
        {"640×", std::nullopt},
    };
    for (const auto& [text, soll] : faelle)
        EXPECT_EQ(aufloesungWert(text), soll) << text;
}

TEST_F(BildExport, Refusals) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    const std::string png = ordner / "x.png";
    // KG and UG are both absent from the document, yet the message is about the two options
    // excluding each other, so that conflict is reported before any storey is looked up. Camera
    // names must match in case as well.
    const Fall faelle[] = {
        {{"bild-export"}, "Dokumentpfad fehlt: bild-export <pfad.qvcad> --ziel <png>"},
        {{"bild-export", doc}, "--ziel <png> fehlt"},
        // Option errors come only after the document was loaded.
        {{"bild-export", ordner / "fehlt.qvcad", "--ziel", png, "--kamera", "ISO"},
         "Dokument nicht gefunden: " + (ordner / "fehlt.qvcad")},
        {{"bild-export", doc, "--ziel", png, "--kamera", "ISO"},
         "--kamera muss iso, vogel oder frontal sein, war 'ISO'"},
        {{"bild-export", doc, "--ziel", png, "--kamera", "raumpunkt"},
         "--kamera muss iso, vogel oder frontal sein, war 'raumpunkt'"},
        {{"bild-export", doc, "--ziel", png, "--aufloesung", "800 x 600"},
         "--aufloesung muss BREITExHOEHE sein (64 bis 8192 je Seite), war '800 x 600'"},
        {{"bild-export", doc, "--ziel", png, "--geschoss", "KG", "--bis-geschoss", "UG"},
         "--geschoss und --bis-geschoss schließen sich aus"},
        {{"bild-export", doc, "--ziel", png, "--bis-geschoss", "KG"},
         "Geschoss 'KG' nicht im Dokument (vorhanden: EG, OG, DG) — `geschoss-anlegen` legt es an"},
        {{"bild-export", doc, "--ziel", png, "--geschoss", "KG"},
         "Geschoss 'KG' nicht im Dokument (vorhanden: EG, OG, DG) — `geschoss-anlegen` legt es an"},
    };
    for (const auto& f : faelle) {
        const Lauf l = abgelehnt(f.argumente);
        EXPECT_EQ(l.meldung(), f.meldung);
        EXPECT_EQ(l.befehl(), "bild-export");
    }
    // Looked at after all the cases, so none of the refused runs may have left a file at the
    // target.
    EXPECT_FALSE(std::filesystem::exists(png));
    const Lauf ordnerFehlt = abgelehnt({"bild-export", doc, "--ziel", ordner / "nein/x.png"});
    EXPECT_TRUE(ordnerFehlt.meldung().starts_with("Bild konnte nicht geschrieben werden: "))
        << ordnerFehlt.meldung();
    // A reason has to follow the fixed text; its wording is left open.
    EXPECT_GT(ordnerFehlt.meldung().size(), std::string("Bild konnte nicht geschrieben werden: ").size());
}

TEST_F(BildExport, DefaultPictureIsStableAndValidWithoutWindowSystem) {
    // This changes the environment of the whole test process, so it stays in force for tests that
    // run later in it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string ziel = ordner / "haus.png";
    // An older file at the target must be replaced; had it stayed, the size check below would get
    // -1 for both sides.
    schreibeDatei(ziel, "alt");
    const std::string vorher = dateiInhalt(doc);
    const Lauf l = erfolg({"bild-export", doc, "--ziel", ziel});
    EXPECT_EQ(l.meldung(), "Bild exportiert");
    EXPECT_EQ(antwortText(l, "dokument"), doc);
    EXPECT_EQ(antwortText(l, "datei"), ziel);
    EXPECT_EQ(l.antwort->asObject()->count(), 5u) << l.ausgabe;
    EXPECT_EQ(dateiInhalt(doc), vorher); // the document is not saved
    const std::string erstes = dateiInhalt(ziel);
    EXPECT_EQ(pngGroesse(erstes), (std::pair{1600, 1200}));
    erfolg({"bild-export", doc, "--ziel", ziel});
    // Nothing that differs between two runs, such as a time, may find its way into the file.
    EXPECT_EQ(dateiInhalt(ziel), erstes);

    // Stands last, so the checks above have already run where the tool is absent.
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("pngcheck");
    EXPECT_EQ(std::system(("pngcheck -q '" + ziel + "'").c_str()), 0);
}

TEST_F(BildExport, CamerasAndStoreyChoices) {
    const std::string alle = bild({});
    EXPECT_EQ(pngGroesse(alle), (std::pair{160, 120}));
    // iso is the default camera, so naming it must change nothing.
    EXPECT_EQ(bild({"--kamera", "iso"}), alle);
    const std::string vogel = bild({"--kamera", "vogel"}), frontal = bild({"--kamera", "frontal"});
    EXPECT_NE(vogel, alle);
    EXPECT_NE(frontal, alle);
    EXPECT_NE(frontal, vogel);

    // Up to OG: OG, everything below and DG at the same elevation stay, so nothing is hidden.
    EXPECT_EQ(bild({"--bis-geschoss", "OG"}), alle);
    // Up to EG hides both upper storeys: the same as EG alone.
    const std::string nurEG = bild({"--geschoss", "EG"});
    // Gives the next comparison its weight: if both storey options were ignored, the two pictures
    // would be equal anyway.
    EXPECT_NE(nurEG, alle);
    EXPECT_EQ(bild({"--bis-geschoss", "EG"}), nurEG);
    const std::string nurOG = bild({"--geschoss", "OG"});
    EXPECT_NE(nurOG, alle);
    EXPECT_NE(nurOG, nurEG);
    // A storey id works like its name.
    const std::string ogId = geladen().geschosse[1].id.uuidString();
    // Index 1 is OG because SetUp adds that storey first after EG.
    EXPECT_EQ(bild({"--geschoss", ogId}), nurOG);
}

} // namespace
} // namespace bild_export_tests

} // namespace kelvo::cli::test
