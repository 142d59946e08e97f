// The font picker in a host that has shown no other view of the kit and registered none of its texts:
// the picker finds its own texts. This program's set-up registers no bundle of the kit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerView.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/text/QtFontRegistry.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo;
using namespace kelvo::assets;

TEST(FontPickerOhneBundle, ShowsItsTextsNotTheirKeys) {
    if (ui::L10n::string("fontPicker.search") != "fontPicker.search")
        GTEST_SKIP() << "an earlier test of this process registered the kit's texts; run this one alone";
    testwerkzeuge::TempOrdner ordner{"kelvo-font-picker-ohne-bundle"};
    ManagedFontLibrary library{ordner.path / "managed-fonts.json", ordner.path / "Fonts",
                               std::make_shared<ui::QtFontRegistry>()};
    FontPickerView view(std::nullopt, std::nullopt, {}, library, [](const FontPickerView::Selection&) {});
    view.resize(420, 600);
    view.show();
    QApplication::processEvents();

    auto* suche = view.findChild<QLineEdit*>();
    ASSERT_NE(suche, nullptr);
    EXPECT_EQ(suche->placeholderText().toStdString(), "Search fonts");
    int koepfe = 0;
    for (QWidget* w : view.findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("picker.kopf."))) {
            ++koepfe;
            EXPECT_FALSE(w->accessibleName().startsWith(QStringLiteral("fontPicker.")))
                << w->objectName().toStdString();
        }
    EXPECT_GT(koepfe, 0) << "the installed fonts have a section";
    // No text of any part (search field, section headers, rows, buttons) is a raw key.
    QStringList texte;
    for (QWidget* w : view.findChildren<QWidget*>()) {
        texte << w->accessibleName() << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) texte << label->text();
        if (auto* knopf = qobject_cast<QAbstractButton*>(w)) texte << knopf->text();
    }
    for (const QString& t : texte)
        EXPECT_FALSE(t.startsWith(QStringLiteral("fontPicker."))) << t.toStdString();
}
