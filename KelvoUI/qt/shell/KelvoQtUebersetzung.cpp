/*
 * Keeps Qt's translator in step with the language the interface speaks. installieren hangs a
 * watcher on the application and loads at once; a LanguageChange seen by the watcher loads again,
 * and laden first compares the wanted language with the one held in the shared Zustand. abmelden
 * undoes both, after which installieren can start anew.
 */
#include "KelvoUI/qt/shell/KelvoQtUebersetzung.hpp"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui::KelvoQtUebersetzung {

namespace {

struct Zustand {
    std::unique_ptr<QTranslator> uebersetzer;
    QString sprache;
    // Child of the application object; non-null means the filter is in place.
    QObject* waechter = nullptr;
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

bool laden() {
    auto& z = zustand();
    const QString gewuenscht = sprache();
    // Also ends the nesting: installing a translator sends LanguageChange, the watcher calls laden
    // again, and that inner call returns at this test.
    if (z.uebersetzer && z.sprache == gewuenscht) return true;
    // Before the swap, so the language change that installing sends finds nothing left to do.
    auto alt = std::move(z.uebersetzer);
    z.sprache.clear();
    auto neu = std::make_unique<QTranslator>();
    const bool gefunden =
        neu->load(QStringLiteral("qtbase_") + gewuenscht, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (gefunden) {
        z.uebersetzer = std::move(neu);
        z.sprache = gewuenscht;
        QCoreApplication::installTranslator(z.uebersetzer.get());
    }
    // alt keeps the old translator alive until it has been taken out.
    if (alt) QCoreApplication::removeTranslator(alt.get());
    return gefunden || gewuenscht == QLatin1String("en");
}

class Sprachwaechter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) laden();
        return false;
    }
};

} // namespace

QString sprache() {
    if (const auto code = AppLanguages::languageCode(L10n::overrideLanguage()))
        return QString::fromStdString(*code);
    const auto vorhanden = L10n::uiBundle()->localizations();
    // The user's order decides: preferred fr, de with texts for de and en gives de.
    for (const auto& code : KelvoResourceBundle::preferredLanguages())
        if (std::find(vorhanden.begin(), vorhanden.end(), code) != vorhanden.end())
            return QString::fromStdString(code);
    return QStringLiteral("en");
}

bool installieren() {
    auto& z = zustand();
    if (!z.waechter && QCoreApplication::instance()) {
        z.waechter = new Sprachwaechter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(z.waechter);
    }
    return laden();
}

void abmelden() {
    auto& z = zustand();
    // The watcher goes first; otherwise the LanguageChange sent on removing the translator would
    // load it again.
    delete z.waechter;
    z.waechter = nullptr;
    z.sprache.clear();
    if (auto alt = std::move(z.uebersetzer)) QCoreApplication::removeTranslator(alt.get());
}

QString geladen() {
    return zustand().sprache;
}

} // namespace kelvo::ui::KelvoQtUebersetzung
