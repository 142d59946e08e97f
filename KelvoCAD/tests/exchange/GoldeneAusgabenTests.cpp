// Golden outputs: three fixture houses (fixtures/golden/*.qvcad, written by scripts/golden-haeuser.py)
// go through every exporter, and each output's hash must match fixtures/golden/hashes.txt. A change
// that should not alter an output proves it here; one that should rewrites the hashes in the same commit
// and says why:
//   KELVO_GOLDEN_SCHREIBEN=1 build/work/KelvoCAD/KelvoCADExchangeTests --gtest_filter='GoldeneAusgaben.*'
// Set aside before hashing: IFC GlobalIds and time stamps, the PDFs' creation and modification dates
// (plan dates come from the documents or are fixed here). A mismatch prints the output's name, so
// KELVO_GOLDEN_ORDNER=<folder> writes the outputs there for a diff against an older build.
#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/exchange/CADIFCExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/plan/Flaechenberechnung.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace golden_ausgaben_tests {

using namespace kelvo;
using namespace kelvo::cad;

namespace {

const std::filesystem::path ordner = std::filesystem::path(KELVO_FIXTURES_DIR) / "golden";
const std::vector<std::string> haeuser{"zweigeschosser", "detailhaus", "ausrichtungen"};
// Fixed so that sheets drawn without a stored date do not change with the day.
constexpr const char* planDatum = "01.03.2026";

std::string fnv64(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string alsText(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// IFC: GlobalIds are fresh per export, the header and owner history carry the time.
std::string ohneIfcZeiten(std::string ifc) {
    static const std::regex guid("'[0-9A-Za-z_$]{22}'");
    static const std::regex zeit("'[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[^']*'");
    static const std::regex besitz("(IFCOWNERHISTORY\\([^;]*?),[0-9]{9,}(,|\\))");
    ifc = std::regex_replace(ifc, guid, "'GUID'");
    ifc = std::regex_replace(ifc, zeit, "'ZEIT'");
    ifc = std::regex_replace(ifc, besitz, "$1,ZEIT$2");
    return ifc;
}

// PDF: the info dictionary's and the XMP packet's dates.
std::string ohnePdfDatum(std::string pdf) {
    static const std::regex datum("\\(D:[0-9]{14}[^)]*\\)");
    static const std::regex xmp("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[-+Z0-9:]*");
    pdf = std::regex_replace(pdf, datum, "(D:DATUM)");
    pdf = std::regex_replace(pdf, xmp, "ZEIT");
    return pdf;
}

PlanEinstellungen blatt(const CADDocument& d) {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.titel = d.titel;
    e.datum = planDatum;
    e.massstab = Massstab::m1_100;
    return e;
}

// Every output of one house, name → bytes (with the set-aside parts replaced).
std::map<std::string, std::string> ausgaben(const std::string& haus) {
    const CADDocument d = CADDocumentStore::load(ordner / (haus + ".qvcad"));
    std::map<std::string, std::string> a;
    a["dxf-r12"] = CADXFExport::dxf(d, CADXFVersion::r12);
    a["dxf-2000"] = CADXFExport::dxf(d, CADXFVersion::acad2000);
    a["glb"] = alsText(CADGLTFExport::glb(d, {}));
    a["obj"] = CADOBJExport::obj(d, {});
    a["stl"] = alsText(CADSTLExport::stl(d, CADDruckPreset::standard, {}));
    a["3mf"] = alsText(CAD3MFExport::dreimf(d, CADDruckPreset::standard, {}, nullptr));
    a["ifc"] = ohneIfcZeiten(CADIFCExport::ifc(d));
    const PlanEinstellungen e = blatt(d);
    a["plan-je-geschoss.pdf"] = ohnePdfDatum(CADPlanExport::pdfJeGeschoss(d, e, std::nullopt));
    a["plan-gesichert.pdf"] = ohnePdfDatum(
        alsText(CADPlanExportRenderer{}.pdfSeiten(d, {CADDocumentStore::planEinstellungen(d, planDatum)})));
    for (const Geschoss& g : d.geschosse) {
        const auto eintrag = CADPlanExport::planEintrag(d, g.id);
        if (!eintrag) continue;
        a["plan-" + g.name + ".pdf"] = ohnePdfDatum(CADPlanExport::pdf(d, *eintrag));
        a["plan-" + g.name + ".svg"] = CADPlanExport::svg(d, eintrag->einstellungen);
        a["plan-" + g.name + ".png"] = CADPlanExport::png(d, eintrag->einstellungen, 72);
    }
    const auto bericht = Flaechenberechnung::bericht(d, 0.25);
    a["flaechen.pdf"] = ohnePdfDatum(Flaechenberechnung::pdf(bericht, d.titel));
    a["flaechen.csv"] = Flaechenberechnung::csv(bericht, false);
    a["flaechen-komma.csv"] = Flaechenberechnung::csv(bericht, true);
    return a;
}

std::map<std::string, std::string> gespeichert() {
    std::map<std::string, std::string> werte;
    std::ifstream ein(ordner / "hashes.txt");
    for (std::string zeile; std::getline(ein, zeile);) {
        if (zeile.empty() || zeile[0] == '#') continue;
        std::istringstream z(zeile);
        std::string name, hash;
        z >> name >> hash;
        werte[name] = hash;
    }
    return werte;
}

} // namespace

TEST(GoldeneAusgaben, JedeAusgabeJedesHausesBleibtGleich) {
    const ui::AppLanguage vorher = ui::L10n::overrideLanguage();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    std::map<std::string, std::string> jetzt;
    std::map<std::string, std::size_t> groesse;
    const char* ablage = std::getenv("KELVO_GOLDEN_ORDNER");
    for (const auto& haus : haeuser) {
        for (const auto& [name, bytes] : ausgaben(haus)) {
            EXPECT_FALSE(bytes.empty()) << haus << "/" << name;
            jetzt[haus + "/" + name] = fnv64(bytes);
            groesse[haus + "/" + name] = bytes.size();
            if (ablage) {
                std::filesystem::create_directories(std::filesystem::path(ablage) / haus);
                std::ofstream(std::filesystem::path(ablage) / haus / name, std::ios::binary) << bytes;
            }
        }
    }
    ui::L10n::setOverrideLanguage(vorher);

    if (const char* s = std::getenv("KELVO_GOLDEN_SCHREIBEN"); s && *s && std::string(s) != "0") {
        std::ofstream aus(ordner / "hashes.txt");
        aus << "# output  fnv-1a-64  bytes; rewrite with KELVO_GOLDEN_SCHREIBEN=1 "
               "(GoldeneAusgabenTests.cpp)\n";
        for (const auto& [name, hash] : jetzt)
            aus << name << ' ' << hash << ' ' << groesse[name] << '\n';
        GTEST_SKIP() << "hashes rewritten: " << (ordner / "hashes.txt").string();
    }
    const auto erwartet = gespeichert();
    for (const auto& [name, hash] : jetzt) {
        const auto it = erwartet.find(name);
        if (it == erwartet.end()) {
            ADD_FAILURE() << name << " has no stored hash";
            continue;
        }
        EXPECT_EQ(hash, it->second) << name << " changed (" << groesse[name] << " bytes)";
    }
    for (const auto& [name, hash] : erwartet)
        EXPECT_TRUE(jetzt.count(name)) << name << " is no longer made";
}

} // namespace golden_ausgaben_tests
