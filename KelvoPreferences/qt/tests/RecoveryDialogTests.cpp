#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "KelvoPreferences/qt/QtAppearanceHost.hpp"
#include "KelvoPreferences/qt/RecoveryDialog.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace recovery_dialog_tests {

using namespace kelvo::preferences;
using kelvo::ui::testhilfe::beantworte;
using kelvo::ui::testhilfe::titel;

struct RecoveryDialogTest : kelvo::ui::testhilfe::SprachTest {};

TEST_F(RecoveryDialogTest, OnlyTheFirstButtonRestores) {
    QMessageBox* box = makeRecoveryDialog();
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), QStringLiteral("Recover unsaved work?"));
    EXPECT_TRUE(box->informativeText().startsWith(QStringLiteral("The program did not end properly")));
    EXPECT_EQ(titel(box), (QStringList{QStringLiteral("Restore"), QStringLiteral("Discard")}));
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Restore"));
    delete box;

    const auto antwort = [](std::function<void(QMessageBox*)> handlung) {
        RecoveryDecision entscheidung = RecoveryDecision::restore;
        beantworte(handlung, [&] { entscheidung = presentRecoveryDialog(); });
        return entscheidung;
    };
    const auto knopf = [](const char* name) {
        return [name](QMessageBox* b) { b->findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    };
    EXPECT_EQ(antwort(knopf("kelvo.recovery.restore")), RecoveryDecision::restore);
    EXPECT_EQ(antwort(knopf("kelvo.recovery.discard")), RecoveryDecision::discard);
    EXPECT_EQ(antwort([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }), RecoveryDecision::discard);
    EXPECT_EQ(antwort([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }), RecoveryDecision::restore);
    EXPECT_EQ(antwort([](QMessageBox* b) { b->done(0); }), RecoveryDecision::discard);
}

TEST_F(RecoveryDialogTest, PicturesInBothThemes) {
    for (const auto& [name, erscheinung] : {std::pair{"light", kelvo::ui::AppearanceName::aqua},
                                            std::pair{"dark", kelvo::ui::AppearanceName::darkAqua}}) {
        QtAppearanceHost host([] { return std::nullopt; }, std::nullopt);
        host.setExplicitAppearance(erscheinung);
        QMessageBox* box = makeRecoveryDialog();
        box->resize(520, 200);
        box->show();
        QApplication::processEvents();
        const QImage bild = box->grab().toImage();
        const QString datei = QStringLiteral(KELVO_BINARY_DIR "/KelvoPreferences/qt/recovery-alert-%1.png")
                                  .arg(QLatin1String(name));
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        const auto& tokens = erscheinung == kelvo::ui::AppearanceName::darkAqua
                                 ? kelvo::ui::DesignTokens::Themes::dark()
                                 : kelvo::ui::DesignTokens::Themes::light();
        EXPECT_EQ(bild.pixelColor(2, 2), kelvo::ui::qColor(tokens.backgroundPrimary)) << name;
        // Text and buttons make the picture more than its background.
        int andere = 0;
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
                andere += bild.pixelColor(x, y) != bild.pixelColor(2, 2);
        EXPECT_GT(andere, 200) << name;
        delete box;
    }
}

} // namespace recovery_dialog_tests
