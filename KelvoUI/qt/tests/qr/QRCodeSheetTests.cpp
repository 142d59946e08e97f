// The QR code sheet offscreen: its starting state, the live preview, confirm and cancel, both themes.
#include <gtest/gtest.h>

#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/qr/QRCodePreviewView.hpp"
#include "KelvoUI/qt/qr/QRCodeSheet.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace kelvo_qr_sheet_tests {

using namespace kelvo::ui;
using QRCodeService::CorrectionLevel;
using QRCodeService::Payload;

namespace {

// What one confirmation handed over, kept so the test can compare it after the click.
struct Einfuegung {
    Payload payload;
    CorrectionLevel level;
    QColor vorne, hinten;
};

} // namespace

TEST(QRCodeSheet, StartsOnTheWebAddressAndFollowsEdits) {
    // Declared before the window so that it outlives it: the sheet's callback holds this list by
    // reference.
    std::vector<Einfuegung> eingefuegt;
    QWidget fenster;
    auto* blatt = new QRCodeSheet(
        AppIdentity::cad(),
        [&](const Payload& p, CorrectionLevel l, const QColor& v, const QColor& h) {
            eingefuegt.push_back({p, l, v, h});
        },
        &fenster);
    EXPECT_EQ(blatt->payload(), (Payload{Payload::URL{QRCodeService::defaultWebAddress}}));
    EXPECT_EQ(blatt->correction(), CorrectionLevel::medium);
    EXPECT_EQ(blatt->foregroundHex(), "#000000");
    EXPECT_EQ(blatt->backgroundHex(), "#FFFFFF");
    EXPECT_EQ(blatt->typePicker()->selection().toInt(), 0);
    // Generated once the sheet shows; until then the preview waits.
    EXPECT_FALSE(blatt->generatedMatrix());
    EXPECT_EQ(blatt->generations(), 0);
    // The matrix is expected right after show(), with no event processing in between, so the first
    // generation has to happen within the call itself.
    fenster.show();
    blatt->show();
    ASSERT_TRUE(blatt->generatedMatrix());
    EXPECT_EQ(blatt->generations(), 1);

    // One typed character regenerates; the segment stays.
    auto* url = qobject_cast<QLineEdit*>(blatt->field("qr.type.url"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->text().toStdString(), QRCodeService::defaultWebAddress);
    // end(false) puts the cursor behind the text without selecting it, so the typed character is
    // appended. A selection would be replaced, and the payload below would no longer be the
    // default address plus x.
    url->setFocus();
    url->end(false);
    QTest::keyClicks(url, "x");
    EXPECT_EQ(blatt->generations(), 2);
    EXPECT_EQ(blatt->payload(), (Payload{Payload::URL{std::string(QRCodeService::defaultWebAddress) + "x"}}));
    EXPECT_EQ(blatt->typePicker()->selection().toInt(), 0);

    // Wi-Fi, filled, to the card and back: the Wi-Fi fields start empty again.
    blatt->typePicker()->segment(2)->click();
    QTest::keyClicks(qobject_cast<QLineEdit*>(blatt->field("qr.field.ssid")), "Netz");
    qobject_cast<QCheckBox*>(blatt->field("qr.field.hiddenNetwork"))->setChecked(true);
    // The payload is built from the fields as they stand: the name and the check mark arrive, the
    // untouched password stays empty.
    EXPECT_EQ(blatt->payload(), (Payload{Payload::WiFi{"Netz", "", true}}));
    blatt->typePicker()->segment(1)->click();
    EXPECT_EQ(blatt->payload(), (Payload{Payload::VCard{}}));
    blatt->typePicker()->segment(2)->click();
    EXPECT_EQ(blatt->payload(), (Payload{Payload::WiFi{"", "", false}}));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(blatt->field("qr.field.ssid"))->text().isEmpty());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(blatt->field("qr.field.hiddenNetwork"))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(blatt->field("qr.field.password"))->echoMode(), QLineEdit::Password);

    // A level change regenerates, a colour change does not; transparency is dropped.
    const int vorher = blatt->generations();
    blatt->correctionPicker()->setCurrentIndex(3);
    EXPECT_EQ(blatt->correction(), CorrectionLevel::high);
    EXPECT_EQ(blatt->generations(), vorher + 1);
    // The colour goes in with alpha 100 and comes out opaque in both the hex text and the preview.
    // Colours only affect how the symbol is drawn, so the matrix can stay and the count does not
    // move.
    blatt->foregroundWell()->bindung()->setze(KelvoFarbBruecke::kelvoColor(QColor(0x12, 0x34, 0x56, 100)));
    EXPECT_EQ(blatt->foregroundHex(), "#123456");
    EXPECT_EQ(blatt->preview()->foreground(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(blatt->generations(), vorher + 1);

    // A failed generation shows the message and keeps confirm on.
    blatt->typePicker()->segment(4)->click();
    // 4000 bytes exceed what even the largest symbol holds at any level. The old matrix must
    // disappear with the failure, otherwise the preview would show a code that no longer belongs
    // to the payload.
    blatt->setPayload({Payload::Raw{std::string(4000, 'x')}});
    EXPECT_FALSE(blatt->generatedMatrix());
    ASSERT_TRUE(blatt->errorMessage());
    EXPECT_EQ(blatt->errorMessage()->toStdString(), "The QR code could not be generated.");
    EXPECT_TRUE(blatt->confirmButton()->istAktiv());
    // The expected red is taken from the theme in effect on the sheet, so the check does not
    // depend on which theme the test starts with.
    EXPECT_EQ(blatt->errorLabel()->palette().color(QPalette::WindowText),
              qColor(PlattformFarben::fuer(kelvoTheme(blatt)).rot))
        << "in the platform's red";
    // A payload that fits brings the matrix back and clears the message, so the failure leaves
    // nothing behind.
    blatt->setPayload({Payload::Raw{"ok"}});
    EXPECT_TRUE(blatt->generatedMatrix());
    EXPECT_FALSE(blatt->errorMessage());

    blatt->confirmButton()->click();
    // Must be an ASSERT, because the lines below read the first entry. One click hands over
    // exactly once, with the level and colour chosen earlier and the background never touched.
    ASSERT_EQ(eingefuegt.size(), 1u);
    EXPECT_EQ(eingefuegt[0].payload, (Payload{Payload::Raw{"ok"}}));
    EXPECT_EQ(eingefuegt[0].level, CorrectionLevel::high);
    EXPECT_EQ(eingefuegt[0].vorne, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(eingefuegt[0].hinten, QColor(Qt::white));
}

TEST(QRCodeSheet, CancelHandsNothingOverAndBothThemesAreGrabbed) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/qr"));
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // repeated runs overwrite their pictures.
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        int aufrufe = 0;
        QWidget fenster;
        // The theme is set on the window before the sheet is made, so the sheet is built under it
        // from the start.
        setKelvoTheme(&fenster, *theme);
        auto* blatt = new QRCodeSheet(
            AppIdentity::cad(),
            [&](const Payload&, CorrectionLevel, const QColor&, const QColor&) { ++aufrufe; }, &fenster);
        blatt->show();
        QApplication::processEvents();
        const QImage bild = blatt->grab().toImage();
        // The theme's name goes into the file name, which keeps the light and the dark picture
        // apart. The pictures are only saved here, not compared with stored ones.
        ASSERT_TRUE(bild.save(
            ordner.filePath(QStringLiteral("qr-sheet-%1.png").arg(QString::fromStdString(theme->name)))));
        // The preview shows the symbol: its top-left module (inside the margin) is dark.
        const QImage vorschau = blatt->preview()->grab().toImage();
        // The preview is 160 pixels wide, and the dimension includes the margin of four modules on
        // each side. 4.5 modules in is the centre of the first symbol module, 2 modules in is the
        // middle of the margin. With a dimension of 33 a module is about 4.85 pixels, giving
        // pixels 21 and 9. The colours stay black on white in both themes.
        const double zelle = 160.0 / static_cast<double>(blatt->generatedMatrix()->dimension);
        EXPECT_EQ(vorschau.pixelColor(static_cast<int>(4.5 * zelle), static_cast<int>(4.5 * zelle)),
                  QColor(Qt::black));
        EXPECT_EQ(vorschau.pixelColor(static_cast<int>(2 * zelle), static_cast<int>(2 * zelle)),
                  QColor(Qt::white));
        blatt->cancelButton()->click();
        // Lets queued events run before the count is read, so a handover delivered late would be
        // noticed too.
        QApplication::processEvents();
        EXPECT_EQ(aufrufe, 0);
    }
}

TEST(QRCodeSheet, TheTypePickerIsOneTabListWhoseSelectedTabIsThePayloadKind) {
    QWidget fenster;
    auto* blatt = new QRCodeSheet(
        AppIdentity::cad(), [](const Payload&, CorrectionLevel, const QColor&, const QColor&) {}, &fenster);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(blatt->typePicker()->content());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->role(), QAccessible::PageTabList);
    // Checks role and states of one tab and returns whether it is selected. The interface is
    // queried anew on each call, so the answer reflects the state after the latest click.
    const auto ausgewaehlt = [&](int i) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(blatt->typePicker()->segment(i));
        EXPECT_EQ(tab->role(), QAccessible::PageTab) << i;
        EXPECT_FALSE(tab->state().checkable) << "no check box: " << i;
        EXPECT_TRUE(tab->state().selectable) << i;
        return bool(tab->state().selected);
    };
    // Goes through all five tabs, not just the expected one, so a second selected tab would fail
    // as well.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ausgewaehlt(i), i == 0) << i;
    // After the click the selection must have moved: tab 2 gains it and tab 0 loses it.
    blatt->typePicker()->segment(2)->click();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ausgewaehlt(i), i == 2) << i;
    // The sheet goes before the window, which is still alive at this point and is destroyed at the
    // end of the test.
    delete blatt;
}

} // namespace kelvo_qr_sheet_tests
