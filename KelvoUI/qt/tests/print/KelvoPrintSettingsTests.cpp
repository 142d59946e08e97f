// Print settings: clamping, paper geometry, scale factors and the strict stored record; the job's
// pages and steps; the paper appearance per thread.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <type_traits>

#include "KelvoUI/design/KelvoPaperAppearance.hpp"
#include "KelvoUI/design/ThemeManager.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/print/KelvoPrintError.hpp"
#include "KelvoUI/qt/print/KelvoPrintJob.hpp"
#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo_print_settings_tests {

using namespace kelvo::ui;
using kelvo::json::JSONValue;

// A page range is made from its first and last page; there is no range of page 1 by itself.
static_assert(!std::is_default_constructible_v<KelvoPageRange>);
using kelvo::testwerkzeuge::befehlsAusgabe;

// Settings take every field and a job its settings; neither can be made empty.
static_assert(!std::is_default_constructible_v<KelvoPrintSettings>);
static_assert(!std::is_default_constructible_v<KelvoPrintJob>);
using kelvo::testwerkzeuge::programmVorhanden;

namespace {

// Both steps can refuse the text. The refusal test catches only KelvoPrintError, so its texts have
// to get through the parser and fail in fromJSON.
KelvoPrintSettings pstAusText(const std::string& text) {
    return KelvoPrintSettings::fromJSON(JSONValue::parse(text));
}

// Sets the range on the job's public field, past the settings constructor, so values such as 0 or
// -3 reach pageIndices unchanged. The range counts pages from 1 with both ends included; the
// result holds indices counted from 0.
std::vector<std::int64_t> pstSeiten(std::optional<KelvoPageRange> bereich, std::int64_t anzahl) {
    KelvoPrintJob job(KelvoPrintSettings::standard());
    job.settings.pageRange = bereich;
    return job.pageIndices(anzahl);
}

} // namespace

TEST(KelvoPrintSettings, DefaultRecordLeavesOutTheRangeAndReadsBackEqual) {
    const auto standard = KelvoPrintSettings::standard();
    const JSONValue record = standard.toJSON();
    // The comparison is on the text itself, so key order and number format are pinned too: a
    // factor of 1.0 is written as 1, and an absent range leaves no key behind.
    EXPECT_EQ(record.serialized(), R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage",)"
                                   R"("customScale":1,"copies":1})");
    EXPECT_EQ(KelvoPrintSettings::fromJSON(record), standard);

    // Each of the six values differs from the default record, so a field dropped or mixed up in
    // either direction shows. Factor and copies lie within their bounds, so the constructor leaves
    // them as given.
    KelvoPrintSettings voll(KelvoPaperSize::dl, KelvoPageOrientation::landscape, KelvoScaleMode::custom, 1.5,
                            3, KelvoPageRange{5, 9});
    EXPECT_EQ(voll.toJSON().serialized(),
              R"({"paperSize":"dl","orientation":"landscape","scaleMode":"custom",)"
              R"("customScale":1.5,"copies":3,"pageRange":[5,9]})");
    EXPECT_EQ(KelvoPrintSettings::fromJSON(voll.toJSON()), voll);
    // A null range is no range.
    EXPECT_EQ(pstAusText(R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage",)"
                         R"("customScale":1,"copies":1,"pageRange":null})"),
              standard);

    // An outside reader sees the five keys and no range.
    if (!programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is missing");
    // jq sorts the names that keys returns, so the expected list is alphabetical and doesn't
    // follow the written order.
    EXPECT_EQ(befehlsAusgabe("printf '%s' '" + record.serialized() + "' | jq -c keys"),
              "[\"copies\",\"customScale\",\"orientation\",\"paperSize\",\"scaleMode\"]\n");
    EXPECT_EQ(befehlsAusgabe("printf '%s' '" + voll.toJSON().serialized() + "' | jq -c .pageRange"),
              "[5,9]\n");
}

TEST(KelvoPrintSettings, DecodingTakesValuesAsStoredAndClampMendsThem) {
    auto s = pstAusText(R"({"paperSize":"a3","orientation":"landscape","scaleMode":"custom",)"
                        R"("customScale":7,"copies":0})");
    // Zero copies and a factor of 7 have the right types, so decoding keeps them; bounding values
    // is a separate step from refusing a record.
    EXPECT_EQ(s.copies, 0);
    EXPECT_EQ(s.customScale, 7);
    // The factor is bounded where it is used, with or without clamp().
    EXPECT_EQ(s.scaleFactor(QSizeF(100, 100)), 4.0);
    s.clamp();
    EXPECT_EQ(s.copies, 1);
    EXPECT_EQ(s.customScale, 4.0);

    // The constructor bounds its arguments, unlike decoding: 10 becomes 4 and -3 becomes 1. The
    // range passes through unchanged, as no page count is known here to cut it to.
    const KelvoPrintSettings zuGross(KelvoPaperSize::a4, KelvoPageOrientation::portrait,
                                     KelvoScaleMode::custom, 10, -3, KelvoPageRange{5, 9});
    EXPECT_EQ(zuGross.customScale, 4.0);
    EXPECT_EQ(zuGross.copies, 1);
    EXPECT_EQ(zuGross.pageRange, (KelvoPageRange{5, 9}));
    const KelvoPrintSettings zuKlein(KelvoPaperSize::a4, KelvoPageOrientation::portrait,
                                     KelvoScaleMode::custom, 0, 0, std::nullopt);
    EXPECT_EQ(zuKlein.customScale, 0.25);
    EXPECT_EQ(zuKlein.copies, 1);
}

TEST(KelvoPrintSettings, DecodingRefusesEveryDamagedRecordByKind) {
    // Valid tail shared by the cases that damage the paper size or the range. It has no braces of
    // its own, so a case can put one member before it and another after it.
    const std::string rest = R"("orientation":"portrait","scaleMode":"fitToPage","customScale":1,"copies":1)";
    using K = KelvoPrintError::Kind;
    // Each object below has a single fault, so the expected kind doesn't depend on the order in
    // which the decoder checks its keys. The array size has to match the rows: a spare element
    // would hold a null name and an empty text.
    const std::array<std::tuple<const char*, std::string, K>, 12> faelle{{
        {"upper-case case name", R"({"paperSize":"A4",)" + rest + "}", K::unknownCase},
        {"unknown orientation",
         R"({"paperSize":"a4","orientation":"quer","scaleMode":"fitToPage","customScale":1,"copies":1})",
         K::unknownCase},
        {"missing scaleMode", R"({"paperSize":"a4","orientation":"portrait","customScale":1,"copies":1})",
         K::missingKey},
        {"missing copies",
         R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage","customScale":1})",
         K::missingKey},
        {"paper as number", R"({"paperSize":4,)" + rest + "}", K::typeMismatch},
        {"factor as text",
         R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage","customScale":"1","copies":1})",
         K::typeMismatch},
        {"infinite factor",
         R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage","customScale":1e999,"copies":1})",
         K::typeMismatch},
        {"copies with a fraction",
         R"({"paperSize":"a4","orientation":"portrait","scaleMode":"fitToPage","customScale":1,"copies":1.5})",
         K::typeMismatch},
        {"range of one", R"({"paperSize":"a4",)" + rest + R"(,"pageRange":[3]})", K::typeMismatch},
        {"range of texts", R"({"paperSize":"a4",)" + rest + R"(,"pageRange":["1","2"]})", K::typeMismatch},
        {"range backwards", R"({"paperSize":"a4",)" + rest + R"(,"pageRange":[5,3]})", K::invalidRange},
        {"not an object", R"([1,2])", K::notAnObject},
    }};
    for (const auto& [name, text, art] : faelle) {
        try {
            pstAusText(text);
            ADD_FAILURE() << name << " decoded";
        } catch (const KelvoPrintError& e) {
            EXPECT_EQ(e.kind, art) << name;
        }
    }
}

TEST(KelvoPrintSettings, PaperGeometryAndScaleFactors) {
    KelvoPrintSettings letter = KelvoPrintSettings::standard();
    letter.paperSize = KelvoPaperSize::letter;
    letter.orientation = KelvoPageOrientation::landscape;
    EXPECT_EQ(letter.effectivePaperSize(), QSizeF(792, 612));
    // The size passed in already lies on its side and comes out upright, so applied() also works
    // on paper that isn't given in portrait form.
    EXPECT_EQ(applied(KelvoPageOrientation::portrait, QSizeF(842, 595)), QSizeF(595, 842));

    const KelvoPrintSettings a4 = KelvoPrintSettings::standard();
    // Fitting takes the smaller of 595/width and 842/height, so the whole content stays on the
    // page. 1190 by 842 gives min(0.5, 1) = 0.5, and 297.5 by 421 is enlarged to 2. For 100000 by
    // 100000 the ratio 0.00595 is raised to 0.01, a lower floor than the custom factor's 0.25. An
    // edge of zero or less has no usable ratio and gives 1.
    const std::array<std::pair<QSizeF, double>, 6> einpassen{{{QSizeF(1190, 1684), 0.5},
                                                              {QSizeF(297.5, 421), 2.0},
                                                              {QSizeF(100000, 100000), 0.01},
                                                              {QSizeF(0, 500), 1.0},
                                                              {QSizeF(500, -1), 1.0},
                                                              {QSizeF(1190, 842), 0.5}}};
    for (const auto& [inhalt, faktor] : einpassen)
        EXPECT_DOUBLE_EQ(a4.scaleFactor(inhalt), faktor) << inhalt.width() << " x " << inhalt.height();
    KelvoPrintSettings original = a4;
    original.scaleMode = KelvoScaleMode::actualSize;
    EXPECT_EQ(original.scaleFactor(QSizeF(5000, 5000)), 1.0);
}

TEST(KelvoPrintSettings, CaseTitlesComeFromTheBundle) {
    EXPECT_EQ(title(KelvoPaperSize::letter).toStdString(), "US Letter");
    EXPECT_EQ(title(KelvoPageOrientation::landscape).toStdString(), "Landscape");
    EXPECT_EQ(title(KelvoScaleMode::fitToPage).toStdString(), "Fit to page");
    // Builds the lookup key from the raw value; a title equal to it would mean that no text was
    // found for that paper size.
    for (const auto fall : alleKelvoPaperSizes)
        EXPECT_NE(title(fall).toStdString(), "common.print.paperSize." + std::string(rawValue(fall)));
}

TEST(KelvoPrintJob, PagesToPrintFromTheRange) {
    using Seiten = std::vector<std::int64_t>;
    // 4 to 9 of 5 pages is cut to 4 to 5 and gives the indices 3 and 4. A range wholly outside the
    // document gives no pages instead of the nearest one, and a negative page count acts as zero.
    const std::array<std::tuple<std::optional<KelvoPageRange>, std::int64_t, Seiten>, 8> faelle{{
        {std::nullopt, 5, {0, 1, 2, 3, 4}},
        {KelvoPageRange{2, 3}, 5, {1, 2}},
        {KelvoPageRange{4, 9}, 5, {3, 4}},
        {KelvoPageRange{0, 2}, 5, {0, 1}},
        {KelvoPageRange{6, 8}, 5, {}},
        {KelvoPageRange{-3, 0}, 5, {}},
        {std::nullopt, 0, {}},
        {KelvoPageRange{1, 3}, -2, {}},
    }};
    for (const auto& [bereich, anzahl, erwartet] : faelle)
        EXPECT_EQ(pstSeiten(bereich, anzahl), erwartet)
            << (bereich ? std::to_string(bereich->first) + "..." + std::to_string(bereich->last) : "all")
            << " of " << anzahl;
    KelvoPrintJob job(KelvoPrintSettings::standard());
    job.settings.copies = 0;
    // Writing the field directly goes past the constructor's bound, so copies() has to apply the
    // minimum of 1 again when it is read.
    EXPECT_EQ(job.copies(), 1);
    job.settings.copies = -4;
    EXPECT_EQ(job.copies(), 1);
}

TEST(KelvoPrintJob, PageAndZoomSteps) {
    KelvoPrintJob job(KelvoPrintSettings::standard());
    job.currentPageIndex = 2;
    job.showNextPage(3);
    EXPECT_EQ(job.currentPageIndex, 2);
    // A step forward from the stale index 7 lands on the last of three pages, index 2, and not on
    // 8. With no pages the result is 0, not -1.
    job.currentPageIndex = 7;
    job.showNextPage(3);
    EXPECT_EQ(job.currentPageIndex, 2);
    job.showNextPage(0);
    EXPECT_EQ(job.currentPageIndex, 0);
    job.showPreviousPage();
    EXPECT_EQ(job.currentPageIndex, 0);
    job.currentPageIndex = -5;
    job.clampPageIndex(3);
    EXPECT_EQ(job.currentPageIndex, 0);

    std::vector<std::int64_t> stufen;
    for (int i = 0; i < 4; ++i) {
        job.zoomOut();
        stufen.push_back(job.zoomPercent);
    }
    EXPECT_EQ(stufen, (std::vector<std::int64_t>{75, 50, 25, 25}));
    job.zoomPercent = 390;
    job.zoomIn();
    EXPECT_EQ(job.zoomPercent, 400);
    job.zoomIn();
    EXPECT_EQ(job.zoomPercent, 400);
    // Below the floor, zooming out raises the value: 10 ends at 25, not at -15.
    job.zoomPercent = 10;
    job.zoomOut();
    EXPECT_EQ(job.zoomPercent, 25);
    job.resetZoom();
    EXPECT_EQ(job.zoomPercent, 100);
    // Stored extremes step without overflowing.
    job.zoomPercent = std::numeric_limits<std::int64_t>::max();
    // Adding 25 to the largest 64-bit value, or taking 25 or 1 from the smallest, would be signed
    // overflow and so undefined behaviour. The bound has to be applied before the step, not just
    // to its result.
    job.zoomIn();
    EXPECT_EQ(job.zoomPercent, 400);
    job.zoomPercent = std::numeric_limits<std::int64_t>::min();
    job.zoomOut();
    EXPECT_EQ(job.zoomPercent, 25);
    job.currentPageIndex = std::numeric_limits<std::int64_t>::min();
    job.showPreviousPage();
    EXPECT_EQ(job.currentPageIndex, 0);
}

TEST(KelvoPaperAppearance, LightInsideItsCallsOnThisThreadOnly) {
    namespace DT = DesignTokens;
    const auto host = std::make_shared<SettableAppearance>();
    const ThemeManager dunkel(DT::Themes::dark(), DT::ColorScheme::dark, std::nullopt, false, host);
    const ThemeManager hell(DT::Themes::light(), DT::ColorScheme::light, std::nullopt, false, host);
    EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(dunkel), AppearanceName::darkAqua);
    EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(hell), AppearanceName::aqua);
    // Starts as aqua, the opposite of what the other thread should report, so the check after the
    // drawing can't pass unless that thread has written it.
    AppearanceName andererFaden = AppearanceName::aqua;
    KelvoPaperAppearance::draw([&] {
        EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(dunkel), AppearanceName::aqua);
        EXPECT_EQ(KelvoPaperAppearance::farben().primaerText, PlattformFarben::hell().primaerText);
        // Nested calls keep the light one; another thread keeps its own.
        EXPECT_EQ(
            KelvoPaperAppearance::resolve([&] { return KelvoPaperAppearance::zeichenErscheinung(dunkel); }),
            AppearanceName::aqua);
        // Joining straight away keeps the captured variable free of a data race and makes the
        // other thread run while the light appearance is still in force here.
        std::thread([&] { andererFaden = KelvoPaperAppearance::zeichenErscheinung(dunkel); }).join();
        // The nested resolve() has ended by now; leaving it must restore the outer state and not
        // switch the light appearance off.
        EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(dunkel), AppearanceName::aqua);
    });
    EXPECT_EQ(andererFaden, AppearanceName::darkAqua);
    EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(dunkel), AppearanceName::darkAqua);
    EXPECT_EQ(KelvoPaperAppearance::resolve([] { return 42; }), 42);
    // A body that throws leaves the thread as it was.
    EXPECT_THROW(KelvoPaperAppearance::draw([] { throw std::runtime_error("kaputt"); }), std::runtime_error);
    // The state has to be undone while the exception passes through, or later drawing on this
    // thread would stay light.
    EXPECT_EQ(KelvoPaperAppearance::zeichenErscheinung(dunkel), AppearanceName::darkAqua);
    EXPECT_EQ(PlattformFarben::fuer(AppearanceName::darkAqua).trennlinie,
              PlattformFarben::dunkel().trennlinie);
    EXPECT_NE(PlattformFarben::hell().textHintergrund, PlattformFarben::dunkel().textHintergrund);
}

} // namespace kelvo_print_settings_tests
