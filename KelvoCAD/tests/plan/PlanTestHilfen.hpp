// Test helpers of the plan painters: a painter that records its calls, tool runs, PNG pixels.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvo::cad::testhilfen {

// Every call as one line of text, colours as hex, numbers as the SVG painter writes them.
class AufzeichnungsMaler final : public PlanMaler {
public:
    // One entry per call, in call order, so comparing the whole vector checks the order as well as
    // the calls.
    std::vector<std::string> aufrufe;

    // {0, 0, 50, 50} is recorded as "clipBeginn 0.00,0.00,50.00,50.00".
    void clipBeginn(const PlanRechteck& r) override { aufrufe.push_back("clipBeginn " + rechteck(r)); }
    void clipEnde() override { aufrufe.push_back("clipEnde"); }
    // Only the number of points is kept, not where they lie; GeometrieMaler is the painter for
    // checks on positions.
    void flaecheFuellen(const std::vector<PlanPunkt>& p, const PlanFarbe& f) override {
        aufrufe.push_back("flaecheFuellen " + std::to_string(p.size()) + " " + SVGPlanMaler::hex(f));
    }
    // A closed black path of three points, 0.5 wide, gives "pfadStrich 3 zu #000000 0.50"; an open
    // one says "offen" instead.
    void pfadStrich(const std::vector<PlanPunkt>& p, bool g, const PlanFarbe& f, double b) override {
        aufrufe.push_back("pfadStrich " + std::to_string(p.size()) + (g ? " zu " : " offen ") +
                          SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
    // The end points are left out, so two different lines with the same colour and width leave
    // equal entries.
    void linieStrich(const PlanPunkt&, const PlanPunkt&, const PlanFarbe& f, double b) override {
        aufrufe.push_back("linieStrich " + SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
    void bogenStrich(const PlanPunkt&, double, double, double, const PlanFarbe& f, double b) override {
        aufrufe.push_back("bogenStrich " + SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
    void kreisStrich(const PlanPunkt&, double, const PlanFarbe& f, double b) override {
        aufrufe.push_back("kreisStrich " + SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
    void rechteckStrich(const PlanRechteck&, const PlanFarbe& f, double b) override {
        aufrufe.push_back("rechteckStrich " + SVGPlanMaler::hex(f) + " " + SVGPlanMaler::zahl(b));
    }
    void rechteckFuellen(const PlanRechteck&, const PlanFarbe& f) override {
        aufrufe.push_back("rechteckFuellen " + SVGPlanMaler::hex(f));
    }
    // The position is left out: "text da 10.00 #000000" holds the text, its height and its colour.
    void text(const std::string& t, const PlanPunkt&, double h, const PlanFarbe& f) override {
        aufrufe.push_back("text " + t + " " + SVGPlanMaler::zahl(h) + " " + SVGPlanMaler::hex(f));
    }
    // An empty list leaves the bare word "strichmuster", which is how the return to solid lines
    // shows in the record.
    void strichmuster(const std::vector<double>& l) override {
        std::string s = "strichmuster";
        for (const double v : l)
            s += " " + SVGPlanMaler::zahl(v);
        aufrufe.push_back(s);
    }

private:
    static std::string rechteck(const PlanRechteck& r) {
        return SVGPlanMaler::zahl(r.x) + "," + SVGPlanMaler::zahl(r.y) + "," + SVGPlanMaler::zahl(r.breite) +
               "," + SVGPlanMaler::zahl(r.hoehe);
    }
};

// Hands every call to a recording painter; a batch of paths is recorded as one call, in the form the
// deriving test gives it.
class BuendelAufzeichnung : public PlanMaler {
public:
    // Open to deriving classes, which add their own line for a batch to innen.aufrufe; batches and
    // single calls then stand in one list in the order they came.
    AufzeichnungsMaler innen;

    void clipBeginn(const PlanRechteck& r) override { innen.clipBeginn(r); }
    void clipEnde() override { innen.clipEnde(); }
    void flaecheFuellen(const std::vector<PlanPunkt>& p, const PlanFarbe& f) override {
        innen.flaecheFuellen(p, f);
    }
    void pfadStrich(const std::vector<PlanPunkt>& p, bool g, const PlanFarbe& f, double b) override {
        innen.pfadStrich(p, g, f, b);
    }
    void linieStrich(const PlanPunkt& a, const PlanPunkt& e, const PlanFarbe& f, double b) override {
        innen.linieStrich(a, e, f, b);
    }
    void bogenStrich(const PlanPunkt& m, double r, double s, double e, const PlanFarbe& f,
                     double b) override {
        innen.bogenStrich(m, r, s, e, f, b);
    }
    void kreisStrich(const PlanPunkt& m, double r, const PlanFarbe& f, double b) override {
        innen.kreisStrich(m, r, f, b);
    }
    void rechteckStrich(const PlanRechteck& r, const PlanFarbe& f, double b) override {
        innen.rechteckStrich(r, f, b);
    }
    void rechteckFuellen(const PlanRechteck& r, const PlanFarbe& f) override { innen.rechteckFuellen(r, f); }
    void text(const std::string& t, const PlanPunkt& p, double h, const PlanFarbe& f) override {
        innen.text(t, p, h, f);
    }
    void strichmuster(const std::vector<double>& l) override { innen.strichmuster(l); }
    // PlanMaler has a version of its own, which AufzeichnungsMaler relies on. Declaring the method
    // pure again here makes a deriving class choose how a batch is written.
    void zuegeStrich(const Zuege& z, const PlanFarbe& f, double b) override = 0;
};

// A fresh path in the program's own folder, which goes when the program ends.
inline std::string temporaer(const std::string& name) {
    // Made on the first call and shared by all later ones; as a static it lives until normal
    // program exit, so paths handed out earlier stay usable through the whole run.
    static const testwerkzeuge::TempOrdner ordner("kelvo-plan");
    // The running number keeps equal names apart: "text.svg" asked for twice gives "1-text.svg"
    // and then "2-text.svg". Only the path is made here, not the file.
    static int zaehler = 0;
    return (ordner / (std::to_string(++zaehler) + "-" + name)).string();
}

// Replaces what the file held. Binary mode keeps the bytes as they are, and the unnamed stream
// closes at the end of the statement, so the file is complete before a tool is started on it.
inline void schreibeDatei(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// A file that cannot be opened reads as empty text, without an error.
inline std::string liesDatei(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command; its standard output and exit status. The tools are installed by
// scripts/install-deps, so a missing one fails the test instead of skipping it.
struct Lauf {
    // Holds what std::system returns, which on Linux is the wait status and not the plain exit
    // code: a tool that exits with 1 shows as 256. Comparing with 0 is the dependable check; -1
    // stands until a command has run.
    int status = -1;
    std::string ausgabe;
};
// Sends the output through a temporary file, since std::system gives back nothing but the status.
// Error messages are caught too, so a test can print them when the status is not 0.
inline Lauf fuehreAus(const std::string& befehl) {
    const std::string aus = temporaer("ausgabe.txt");
    // The redirection is put at the end of the command, so in a chain such as "a; b" it covers b
    // alone. 2>&1 must follow the file name, or errors would go to the old standard output.
    const int rc = std::system((befehl + " > '" + aus + "' 2>&1").c_str());
    Lauf l{rc, liesDatei(aus)};
    std::filesystem::remove(aus);
    return l;
}
// Asks the shell whether it can find the tool. ASSERT_EQ returns from this function alone: the
// calling test is marked as failed but runs on.
inline void brauche(const char* werkzeug) {
    ASSERT_EQ(std::system((std::string("command -v ") + werkzeug + " >/dev/null 2>&1").c_str()), 0)
        << werkzeug << " is missing: run scripts/install-deps";
}

// A decoded PNG; pixel(x, y) counts rows from the top.
struct Bild {
    // The deleter is a plain function pointer, so it has to be given along with the null surface.
    // unique_ptr does not call it while the pointer is null, which lets an empty Bild go away
    // without touching cairo.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche{nullptr,
                                                                               &cairo_surface_destroy};
    int breite = 0;
    int hoehe = 0;

    // Red, green, blue 0…255.
    std::array<int, 3> pixel(int x, int y) const {
        // Needs a loaded picture and x, y inside breite and hoehe; nothing is checked here.
        const unsigned char* daten = cairo_image_surface_get_data(flaeche.get());
        // Rows lie this many bytes apart, which may be more than breite * 4, so the row offset
        // must not be worked out from the width.
        const int schritt = cairo_image_surface_get_stride(flaeche.get());
        std::uint32_t v;
        // cairo stores an RGB24 pixel as a 32-bit number in the machine's own byte order, red in
        // bits 16 to 23. Copying it into a number first makes the shifts right on any machine:
        // 0x00FF8000 gives {255, 128, 0}.
        std::memcpy(&v, daten + y * schritt + x * 4, 4);
        return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    }
    // Leaves some room below full white: {241, 241, 241} still counts, {240, 255, 255} does not.
    bool weiss(int x, int y) const {
        const auto p = pixel(x, y);
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    }
};

// Reads a PNG and lays it over white, so transparent areas read as paper.
inline Bild liesPng(const std::string& pfad) {
    Bild b;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> roh(
        cairo_image_surface_create_from_png(pfad.c_str()), &cairo_surface_destroy);
    // On failure cairo hands back an error surface and not a null pointer, so the status has to be
    // asked. The caller then gets a Bild with breite 0 and no surface, on which pixel must not be
    // called.
    if (cairo_surface_status(roh.get()) != CAIRO_STATUS_SUCCESS) return b;
    b.breite = cairo_image_surface_get_width(roh.get());
    b.hoehe = cairo_image_surface_get_height(roh.get());
    // RGB24 has no transparency and the layout that pixel takes apart, whatever format the PNG
    // itself came in.
    b.flaeche.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.breite, b.hoehe));
    cairo_t* cr = cairo_create(b.flaeche.get());
    // White has to go down first, as the PNG is then blended over it: half-transparent black ends
    // as a middle grey. In the other order the white would cover the picture.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, roh.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // cairo asks for a flush before the pixel memory is read directly, as pixel does.
    cairo_surface_flush(b.flaeche.get());
    return b;
}

// Every call with its geometry, for checks on positions.
struct Aufruf {
    // The name of the painter method, which alle compares with.
    std::string art;
    // Laid out differently for each kind: a line is {x1, y1, x2, y2, width}, a circle {x, y,
    // radius, width}, a text {x, y, height}.
    std::vector<double> zahlen{};
    std::string text{};
    PlanFarbe farbe{};
};
// Paths and fills carry their points after the leading numbers.
class GeometrieMaler final : public PlanMaler {
public:
    std::vector<Aufruf> aufrufe;
    // Works on its own copy of the leading numbers: {2, 1} with the points (0, 0) and (10, 0)
    // becomes {2, 1, 0, 0, 10, 0}.
    static std::vector<double> mitPunkten(std::vector<double> v, const std::vector<PlanPunkt>& p) {
        for (const auto& q : p) {
            v.push_back(q.x);
            v.push_back(q.y);
        }
        return v;
    }
    void clipBeginn(const PlanRechteck& r) override {
        aufrufe.push_back({"clipBeginn", {r.x, r.y, r.breite, r.hoehe}});
    }
    void clipEnde() override { aufrufe.push_back({"clipEnde"}); }
    void flaecheFuellen(const std::vector<PlanPunkt>& p, const PlanFarbe& f) override {
        // One leading number, the point count, so the coordinates start at index 1.
        aufrufe.push_back({"flaecheFuellen", mitPunkten({double(p.size())}, p), "", f});
    }
    void pfadStrich(const std::vector<PlanPunkt>& p, bool, const PlanFarbe& f, double b) override {
        // Two leading numbers, count and width, so the coordinates start at index 2. Whether the
        // path is closed is not recorded.
        aufrufe.push_back({"pfadStrich", mitPunkten({double(p.size()), b}, p), "", f});
    }
    void linieStrich(const PlanPunkt& a, const PlanPunkt& b, const PlanFarbe& f, double w) override {
        aufrufe.push_back({"linieStrich", {a.x, a.y, b.x, b.y, w}, "", f});
    }
    void bogenStrich(const PlanPunkt& c, double r, double s, double e, const PlanFarbe& f,
                     double b) override {
        aufrufe.push_back({"bogenStrich", {c.x, c.y, r, s, e, b}, "", f});
    }
    void kreisStrich(const PlanPunkt& c, double r, const PlanFarbe& f, double b) override {
        aufrufe.push_back({"kreisStrich", {c.x, c.y, r, b}, "", f});
    }
    void rechteckStrich(const PlanRechteck& r, const PlanFarbe& f, double b) override {
        aufrufe.push_back({"rechteckStrich", {r.x, r.y, r.breite, r.hoehe, b}, "", f});
    }
    void rechteckFuellen(const PlanRechteck& r, const PlanFarbe& f) override {
        aufrufe.push_back({"rechteckFuellen", {r.x, r.y, r.breite, r.hoehe}, "", f});
    }
    void text(const std::string& t, const PlanPunkt& p, double h, const PlanFarbe& f) override {
        aufrufe.push_back({"text", {p.x, p.y, h}, t, f});
    }
    void strichmuster(const std::vector<double>& l) override { aufrufe.push_back({"strichmuster", l}); }

    // Returns copies in call order, which stay valid when more calls are recorded.
    std::vector<Aufruf> alle(const std::string& art) const {
        std::vector<Aufruf> v;
        std::copy_if(aufrufe.begin(), aufrufe.end(), std::back_inserter(v),
                     [&](const Aufruf& a) { return a.art == art; });
        return v;
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> v;
        for (const auto& a : alle("text"))
            v.push_back(a.text);
        return v;
    }
};

// ist may be longer than soll, and the rest is not looked at: {x, y} is enough to check where a
// line starts. The ASSERT_GE leaves the function when ist is shorter, before the loop could read
// past its end.
inline void nahe(const std::vector<double>& ist, const std::vector<double>& soll, double tol = 1e-4) {
    ASSERT_GE(ist.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], tol) << "index " << i;
}

// Fixes the user's language for one test.
class Sprache {
public:
    // The old override is read in the initialiser, before the body replaces it; the other way
    // round the destructor would put back the test's own language.
    explicit Sprache(ui::AppLanguage s)
        : vorher_(ui::L10n::overrideLanguage()) {
        ui::L10n::setOverrideLanguage(s);
    }
    // Runs as well when an ASSERT leaves the test early, so the next test finds the setting as it
    // was. Nested objects undo each other in reverse order.
    ~Sprache() { ui::L10n::setOverrideLanguage(vorher_); }

private:
    ui::AppLanguage vorher_;
};

} // namespace kelvo::cad::testhilfen
