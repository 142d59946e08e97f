/*
 * Checks the editor that shows a font's variation axes as sliders, mostly against the variable
 * font made when the program starts. The Editor helper holds the axis values, and the widget under
 * test reads and writes them through two callbacks. A test can therefore move a slider and compare
 * the stored map with the label on screen. Slider positions are thousandths of an axis unit, so
 * 30500 stands for 30.5. The expected limits and defaults come from the axes defined in the font
 * script.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tests/text/TextTestSchrift.hpp"
#include "KelvoUI/qt/text/VariableAxesEditor.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace variable_axes_editor_tests {

using namespace kelvo::ui;
using Achsen = VariableAxesEditor::Achsen;

namespace {

// The order of the members matters: werte and schreibungen are initialised before editor, so the
// callbacks find them ready even if the widget calls them while it is being built. The callbacks
// hold this, so the object has to stay where it was made.
struct Editor {
    Achsen werte;
    int schreibungen = 0;
    VariableAxesEditor editor;

    // The widget gets a copy of the map when it reads and hands back a whole new map when it
    // writes. The counter tells a write of equal values from no write at all.
    Editor(std::string familie, bool variabel, Achsen anfang = {})
        : werte(std::move(anfang))
        , editor(std::move(familie),
                 {[this] { return werte; },
                  [this](const Achsen& neu) {
                      werte = neu;
                      ++schreibungen;
                  }},
                 variabel) {}

    // Keeps the order in which Qt lists the children, so comparing the result checks the order of
    // the rows as well as their names.
    std::vector<QString> sliderNamen() const {
        std::vector<QString> namen;
        for (const QSlider* s : editor.findChildren<QSlider*>())
            namen.push_back(s->objectName());
        return namen;
    }
    QSlider* slider(const char* tag) const {
        return editor.findChild<QSlider*>(QString("kelvo.axis.") + tag);
    }
    // The tag has to belong to an axis that has a row, since the label is used without a null
    // check.
    QString wert(const char* tag) const {
        return editor.findChild<QLabel*>(QString("kelvo.axis.value.") + tag)->text();
    }
};

void schriftNoetig() {
    if (!test::testFontAvailable())
        KELVO_WERKZEUG_FEHLT("fontTools (python3-fonttools) to make the test font");
}

} // namespace

// Two ways of having no axes: a font flagged as not variable gets a message, while one flagged as
// variable whose family yields no axes leaves the editor without any child widget.
TEST(VariableAxesEditorTest, NonVariableAndAxislessFamilies) {
    const Editor fest(test::testFontFamily, false);
    EXPECT_TRUE(fest.sliderNamen().empty());
    ASSERT_NE(fest.editor.findChild<QLabel*>("kelvo.axes.unsupported"), nullptr);
    EXPECT_EQ(fest.editor.findChild<QLabel*>("kelvo.axes.unsupported")->text(),
              "This font has no variable axes.");
    // The message is one of the two labels, so a stray axis row would raise the count and fail
    // here.
    EXPECT_EQ(fest.editor.findChildren<QLabel*>().size(), 2);

    for (const char* familie : {"", "Keine Solche Schrift", "DejaVu Sans"}) {
        const Editor leer(familie, true);
        EXPECT_TRUE(leer.editor.findChildren<QWidget*>().isEmpty()) << familie;
    }
}

TEST(VariableAxesEditorTest, AFamilyNotInstalledShowsNoAxesOfTheFontStandingInForIt) {
    schriftNoetig();
    // Proves first that fontconfig really substitutes the test font. Without that, the empty axis
    // list below would show nothing more than an unknown name.
    ASSERT_EQ(kelvo::testwerkzeuge::befehlsAusgabe(std::string("fc-match -f '%{family}' '") +
                                                   test::testSubstitutedFamily + "'"),
              test::testFontFamily);
    EXPECT_TRUE(availableAxes(test::testSubstitutedFamily).empty());
    const Editor ersatz(test::testSubstitutedFamily, true);
    EXPECT_TRUE(ersatz.editor.findChildren<QWidget*>().isEmpty());
    // The family's own name, in another case, is the family.
    EXPECT_EQ(availableAxes("kelvoachsentest").size(), 4u);
}

TEST(VariableAxesEditorTest, OneSliderPerFurtherAxisByName) {
    schriftNoetig();
    const Editor e(test::testFontFamily, true);
    // The font has four axes but three sliders are expected: wght gets none here.
    EXPECT_EQ(e.sliderNamen(),
              (std::vector<QString>{"kelvo.axis.GRAD", "kelvo.axis.KRVE", "kelvo.axis.opsz"}));
    EXPECT_EQ(e.slider("opsz")->accessibleName(), "Optical size (opsz)");
    EXPECT_EQ(e.slider("GRAD")->minimum(), -200000);
    EXPECT_EQ(e.slider("GRAD")->maximum(), 150000);
    EXPECT_EQ(e.wert("KRVE"), "50"); // the default 50.5, no decimals
    EXPECT_EQ(e.editor.findChild<QPushButton*>("kelvo.axes.reset")->text(), "Reset axes");
}

TEST(VariableAxesEditorTest, AnAxisRowKeepsTheStylesSpacing) {
    schriftNoetig();
    Editor e(test::testFontFamily, true);
    e.editor.resize(300, 300);
    // The widget is not shown, so the layout has to be run by hand before the positions of the
    // labels mean anything.
    e.editor.layout()->activate();
    const QLabel* tag = nullptr;
    for (const QLabel* l : e.editor.findChildren<QLabel*>())
        if (l->text() == "opsz") tag = l;
    ASSERT_NE(tag, nullptr);
    const QLabel* wert = e.editor.findChild<QLabel*>("kelvo.axis.value.opsz");
    // QRect::right() is the last pixel inside, hence the extra 1: a tag covering pixels 0 to 29
    // with the value starting at 36 leaves 36 - 29 - 1 = 6 pixels between them.
    EXPECT_EQ(wert->geometry().left() - tag->geometry().right() - 1,
              e.editor.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &e.editor));
    EXPECT_EQ(wert->width(), 44);
}

TEST(VariableAxesEditorTest, SlidersWriteClampedValuesAndDropTheDefault) {
    schriftNoetig();
    // 399.6 lies above the opsz maximum of 72, and 0.4 is near GRAD's default of 0 without being
    // it, so clamping or dropping values while the editor is built would show in the checks below.
    Editor e(test::testFontFamily, true, {{"opsz", 399.6}, {"GRAD", 0.4}});
    // Stored values are shown as stored until a slider writes.
    EXPECT_EQ(e.wert("opsz"), "400");
    EXPECT_EQ(e.wert("GRAD"), "0");
    EXPECT_EQ(e.schreibungen, 0);
    EXPECT_EQ(e.werte.at("opsz"), 399.6);

    e.slider("opsz")->setValue(30500);
    EXPECT_EQ(e.werte.at("opsz"), 30.5);
    EXPECT_EQ(e.wert("opsz"), "30"); // "%.0f" rounds half to even
    // End moves the slider to its maximum, 72000, which is stored as 72.
    QTest::keyClick(e.slider("opsz"), Qt::Key_End);
    EXPECT_EQ(e.werte.at("opsz"), 72);
    e.slider("KRVE")->setValue(50500);
    EXPECT_FALSE(e.werte.contains("KRVE"));
    // 50 and the default 50.5 carry the same label, so the map has to tell them apart: 50000 is
    // stored as 50, and going back to 50500 removes the entry instead of storing 50.5.
    e.slider("KRVE")->setValue(50000);
    EXPECT_EQ(e.werte.at("KRVE"), 50);
    e.slider("KRVE")->setValue(50500);
    EXPECT_FALSE(e.werte.contains("KRVE"));
    EXPECT_EQ(e.wert("KRVE"), "50");

    // GRAD comes first in the axis order. Calling setzen directly goes round the slider's own
    // range, so the limit of -200 seen for -1000 is kept by setzen itself.
    const FontAxis grad = e.editor.available().front();
    e.editor.setzen(grad, -1000);
    EXPECT_EQ(e.werte.at("GRAD"), -200);
    // Less than one slider step of 0.001 away from the default 0, so it counts as the default and
    // the entry goes.
    e.editor.setzen(grad, 0.0009);
    EXPECT_FALSE(e.werte.contains("GRAD"));
}

TEST(VariableAxesEditorTest, ResetRemovesTheShownAxesOnly) {
    schriftNoetig();
    // wght has no slider and XTRA is not an axis of this font; the reset must leave both entries
    // alone.
    Editor e(test::testFontFamily, true, {{"wght", 700}, {"XTRA", 3}, {"opsz", 30}, {"GRAD", 50}});
    QTest::mouseClick(e.editor.findChild<QPushButton*>("kelvo.axes.reset"), Qt::LeftButton);
    EXPECT_EQ(e.werte, (Achsen{{"wght", 700}, {"XTRA", 3}}));
    EXPECT_EQ(e.wert("opsz"), "12");
    EXPECT_EQ(e.slider("opsz")->value(), 12000);
}

TEST(VariableAxesEditorTest, PictureInBothThemes) {
    schriftNoetig();
    for (const DesignTokens::Theme* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        Editor e(test::testFontFamily, true, {{"opsz", 30}});
        e.editor.resize(260, 240);
        const QImage b = test::themenBild(e.editor, QDir(QStringLiteral(KELVO_BINARY_DIR "/pictures/text")),
                                          "axes", *theme, true);
        EXPECT_FALSE(b.isNull());
        // The index depends on the order in which the labels are created; a label added in front
        // of this one would shift it.
        const auto* name = e.editor.findChildren<QLabel*>().at(1);
        EXPECT_EQ(name->palette().color(QPalette::WindowText), qColor(theme->textPrimary));
    }
}

} // namespace variable_axes_editor_tests
