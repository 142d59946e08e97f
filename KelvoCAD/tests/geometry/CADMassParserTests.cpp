// Typed lengths: values, default units and the thirteen errors.
#include "KelvoCAD/geometry/CADMassParser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

namespace cad_mass_parser_tests {

using namespace kelvo::cad;
using E = CADVorlagenWerte::Einheiten;
using Fall = CADMassFehler::Fall;

// A refusal always names its case; none is assumed.
static_assert(!std::is_default_constructible_v<CADMassFehler>);

namespace {

// The field einheit is the default unit handed to the parser for numbers written without one; mm
// is the expected length in millimetres whatever that default was.
struct WertFall {
    const char* text;
    E einheit;
    double mm;
};

// A row has no default unit because the loop below passes millimetres for each text, and it
// compares the case alone, not any further content of the error.
struct FehlerFall {
    const char* text;
    Fall fall;
};

} // namespace

TEST(CADMassParser, Werte) {
    // A written unit beats the default: "2.5m" with cm still gives 2500. A dot followed by exactly
    // three digits groups thousands and yields millimetres, so "12.345" under cm is 12345, while
    // "1,500", "0.500" and "1.5000" stay decimals. In "5' 6\"" the parts add up: 5 * 304.8 + 6 *
    // 25.4 = 1676.4.
    const WertFall faelle[] = {
        {"2500", E::mm, 2500},
        {"2500", E::cm, 25000},
        {"2500", E::m, 2500000},
        {"2,5 m", E::mm, 2500},
        {"2.5m", E::cm, 2500},
        {"2,5M", E::m, 2500},
        {"250 cm", E::m, 2500},
        {"5' 6\"", E::mm, 1676.4},
        {"1,5 FUSS", E::mm, 457.2},
        {"2 fu\xc3\x9f", E::mm, 609.6},
        {"3 Zoll", E::mm, 76.2},
        {"3/4\"", E::mm, 19.05},
        {"1 1/2 m", E::mm, 1500},
        {"1 1/2", E::cm, 15},
        {"1.500", E::m, 1500},
        {"1.500", E::mm, 1500},
        {"12.345", E::cm, 12345},
        {"1,500", E::mm, 1.5},
        {"1.50", E::cm, 15},
        {"0.500", E::mm, 0.5},
        {"1000.500", E::mm, 1000.5},
        {"1.5000", E::mm, 1.5},
        {"10 \xe2\x88\x92 3", E::mm, 7},
        {"6/2", E::cm, 30},
        {"(6)/2", E::cm, 30},
        {"2*3", E::cm, 60},
        {"6 m / 2", E::mm, 3000},
        {"1 m 20 cm", E::mm, 1200},
        {"5 3 cm", E::cm, 80},
        {"- -5", E::mm, 5},
        {"(1 m + 20 cm) * 2", E::mm, 2400},
        {"0", E::mm, 0},
        {"5 - 5", E::mm, 0},
        {"  5 mm\t", E::mm, 5},
        {"5\n+ 1", E::mm, 6},
        {"\xc2\xa0"
         "7 cm",
         E::mm, 70}, // a no-break space counts as a space when trimming
    };
    for (const auto& f : faelle) {
        // The row's unit has to go in as the default, since the same text is listed with several
        // units: "2500" is 2500, 25000 or 2500000 depending on it.
        const auto r = CADMassParser::millimeter(f.text, f.einheit);
        // The assertion ends the test before the next line dereferences a missing length. The
        // message after it is evaluated on failure only, which is when an error exists to be read.
        ASSERT_TRUE(r.mass()) << f.text << " gave error " << static_cast<int>(r.fehler()->fall);
        EXPECT_NEAR(*r.mass(), f.mm, 1e-9) << f.text;
    }
    // Zero comes back as a plain zero, never a negative one.
    EXPECT_FALSE(std::signbit(*CADMassParser::millimeter("5 - 5", E::mm).mass()));
}

TEST(CADMassParser, FehlerTabelle) {
    // Near neighbours show where one case ends and the next begins. "1/0" is a written fraction
    // and gives bruchNennerNull, but "(6)/0" and "6 m / 0" divide a value and give
    // divisionDurchNull. "5 3" is ambiguous although "5 3 cm" is accepted, and "1.500 m" is
    // refused although "1.500" alone is not.
    const FehlerFall faelle[] = {
        {"", Fall::leer},
        {"   ", Fall::leer},
        {"5.", Fall::ungueltigeEingabe},
        {",5", Fall::ungueltigeEingabe},
        {"2\xc3\x97"
         "3",
         Fall::ungueltigeEingabe},
        {"5/(2)", Fall::ungueltigeEingabe},
        {"5 (3)", Fall::ungueltigeEingabe},
        {"1.234,5", Fall::ungueltigeEingabe},
        {"\xc2\xb2", Fall::ungueltigeEingabe},      // superscript two
        {"1\xc2\xbd", Fall::ungueltigeEingabe},     // vulgar fraction one half
        {"\xd9\xa3", Fall::ungueltigeEingabe},      // Arabic-Indic digit
        {"\xe4\xb8\x83", Fall::ungueltigeEingabe},  // ideograph seven: numeric, though also a letter
        {"5\xe4\xb8\x80", Fall::ungueltigeEingabe}, // 5 and the ideograph one
        {"5 \xff", Fall::ungueltigeEingabe},        // malformed UTF-8
        {"+5", Fall::doppelterOperator},
        {"5 + * 3", Fall::doppelterOperator},
        {"5 +", Fall::unerwartetesEnde},
        {"-", Fall::unerwartetesEnde},
        {"(5", Fall::klammerfehler},
        {"5)", Fall::klammerfehler},
        {"()", Fall::klammerfehler},
        {"m", Fall::einheitOhneZahl},
        {"5 + cm", Fall::einheitOhneZahl},
        {"5 m cm", Fall::mehrfacheEinheit},
        {"(6)/0", Fall::divisionDurchNull},
        {"6 m / 0", Fall::divisionDurchNull},
        {"1/0", Fall::bruchNennerNull},
        {"1 1/0", Fall::bruchNennerNull},
        {"1 1/", Fall::bruchNennerNull},
        {"2 * 3 m", Fall::einheitenMultiplikation},
        {"5 - 10", Fall::negativesErgebnis},
        {"-5", Fall::negativesErgebnis},
        {"5 3", Fall::mehrdeutigeZahlenfolge},
        {"1 m 20", Fall::mehrdeutigeZahlenfolge},
        {"1.500 m", Fall::mehrdeutigeZahlenfolge},
    };
    for (const auto& f : faelle) {
        const auto r = CADMassParser::millimeter(f.text, E::mm);
        // A text that parses after all must stop here, because the next line reads the error
        // without checking for one.
        ASSERT_FALSE(r.mass()) << f.text;
        EXPECT_EQ(r.fehler()->fall, f.fall) << f.text;
    }
}

TEST(CADMassParser, UnbekannteEinheitTraegtDasWort) {
    // Whole results are compared so that the word carried by the error is covered too; comparing
    // the case would accept any word.
    EXPECT_EQ(CADMassParser::millimeter("5x", E::mm),
              CADMassErgebnis::alsFehler(CADMassFehler::unbekannteEinheit("x")));
    // With no number at all, an unknown word is still reported as unknown, whereas the known unit
    // "m" alone gives einheitOhneZahl.
    EXPECT_EQ(CADMassParser::millimeter("abc", E::mm),
              CADMassErgebnis::alsFehler(CADMassFehler::unbekannteEinheit("abc")));
    // The full words are no units; the run keeps its spelling.
    EXPECT_EQ(CADMassParser::millimeter("3 Meter", E::mm),
              CADMassErgebnis::alsFehler(CADMassFehler::unbekannteEinheit("Meter")));
}

TEST(CADMassParser, NieUnendlich) {
    // Four hundred nines are about 1e400, above the largest double of roughly 1.8e308, so the
    // number overflows while being read.
    const std::string riesig(400, '9');
    EXPECT_EQ(CADMassParser::millimeter(riesig, E::mm).fehler()->fall, Fall::ungueltigeEingabe);
    // 1e200 fits into a double on its own, so here the product, 1e400, is what overflows.
    const std::string gross = "1" + std::string(200, '0');
    EXPECT_EQ(CADMassParser::millimeter("(" + gross + ")*" + gross, E::mm).fehler()->fall,
              Fall::ungueltigeEingabe);
    // An infinite intermediate value cannot turn into a finite length either.
    EXPECT_EQ(CADMassParser::millimeter("(5)/((" + gross + ")*" + gross + ")", E::mm).fehler()->fall,
              Fall::ungueltigeEingabe);
    // The product is about 1e307 and still finite; turning metres into millimetres multiplies it
    // by 1000 and passes the limit, so the check must also cover the conversion.
    EXPECT_EQ(
        CADMassParser::millimeterMitErgebnisEinheit("(" + gross + ")*" + std::string(107, '9') + " m", E::mm)
            .fehler()
            ->fall,
        Fall::ungueltigeEingabe);
}

TEST(CADMassParser, ErgebnisEinheitFuerProdukte) {
    // The plain call refuses this text with einheitenMultiplikation. Here the trailing unit
    // belongs to the result: 2 * 3 = 6, then 6 m = 6000.
    EXPECT_NEAR(*CADMassParser::millimeterMitErgebnisEinheit("2 * 3 m", E::mm).mass(), 6000, 1e-9);
    EXPECT_NEAR(*CADMassParser::millimeterMitErgebnisEinheit("2*3 m", E::cm).mass(), 6000, 1e-9);
    EXPECT_NEAR(*CADMassParser::millimeterMitErgebnisEinheit("2 * 3 cm", E::m).mass(), 60, 1e-9);
    EXPECT_NEAR(*CADMassParser::millimeterMitErgebnisEinheit(" 2,5 m ", E::mm).mass(), 2500, 1e-9);
    // A second unit inside the product remains an error, since only a unit at the end can be read
    // as that of the result. The inch mark below is not accepted in that role either.
    EXPECT_EQ(CADMassParser::millimeterMitErgebnisEinheit("2 m * 3 m", E::mm).fehler()->fall,
              Fall::einheitenMultiplikation);
    EXPECT_EQ(CADMassParser::millimeterMitErgebnisEinheit("2 * 3\"", E::mm).fehler()->fall,
              Fall::einheitenMultiplikation);
    // Errors of the retried text come back as they are.
    EXPECT_EQ(CADMassParser::millimeterMitErgebnisEinheit("(2 * 3 m", E::mm).fehler()->fall,
              Fall::klammerfehler);
    EXPECT_EQ(CADMassParser::millimeterMitErgebnisEinheit("5 - 10", E::mm).fehler()->fall,
              Fall::negativesErgebnis);
}

} // namespace cad_mass_parser_tests
