// Qt's own dialog texts in the interface language, with Qt's installed translations: a chosen
// language, a switch made as the settings make it, the system's language for "system", and English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>

#include <optional>
#include <string>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/shell/KelvoQtUebersetzung.hpp"

namespace {

using namespace kelvo::ui;

// Qt takes a standard button's text when the button is made.
QString abbrechen() {
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
    return knoepfe.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

// The language as the settings switch it: the texts first, then the application hears of it.
void wechsle(AppLanguage sprache) {
    L10n::apply(sprache);
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &wechsel);
}

class KelvoQtUebersetzungTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* wert = std::getenv("LANGUAGE")) language_ = wert;
        const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char* code : {"de", "fr", "nl"})
            ASSERT_TRUE(QFileInfo::exists(ordner + "/qtbase_" + code + ".qm"))
                << "Qt's translation qtbase_" << code << ".qm is missing in " << ordner.toStdString()
                << ": install the package qt6-translations-l10n (scripts/install-deps)";
    }
    void TearDown() override {
        KelvoQtUebersetzung::abmelden();
        L10n::apply(AppLanguage::system);
        if (language_)
            qputenv("LANGUAGE", QByteArray::fromStdString(*language_));
        else
            qunsetenv("LANGUAGE");
    }
    std::optional<std::string> language_;
};

} // namespace

TEST_F(KelvoQtUebersetzungTest, StandardButtonsSpeakTheInterfaceLanguageAndFollowEachSwitch) {
    ASSERT_EQ(abbrechen(), "Cancel") << "no translation before it is installed";
    L10n::apply(AppLanguage::de);
    ASSERT_TRUE(KelvoQtUebersetzung::installieren());
    EXPECT_EQ(KelvoQtUebersetzung::geladen(), "de");
    EXPECT_EQ(abbrechen(), "Abbrechen");

    wechsle(AppLanguage::fr);
    EXPECT_EQ(KelvoQtUebersetzung::geladen(), "fr");
    EXPECT_EQ(abbrechen(), "Annuler");

    // "system": the first preferred language the interface speaks (Dutch before the unknown Polish).
    qputenv("LANGUAGE", "pl:nl:de");
    wechsle(AppLanguage::system);
    EXPECT_EQ(KelvoQtUebersetzung::sprache(), "nl");
    EXPECT_EQ(abbrechen(), "Annuleren");

    wechsle(AppLanguage::en);
    EXPECT_EQ(abbrechen(), "Cancel");

    KelvoQtUebersetzung::abmelden();
    L10n::apply(AppLanguage::de);
    EXPECT_EQ(abbrechen(), "Cancel") << "removed, and no longer following";
}
