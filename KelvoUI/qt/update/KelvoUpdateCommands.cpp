#include "KelvoUI/qt/update/KelvoUpdateCommands.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/update/KelvoUpdateMeldungen.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QString>

#include <string>

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Titles an entry by its key now and again at every language change: actions get no language change
// of their own, the application's tells them. Lives as long as the entry.
class Titel : public QObject {
public:
    Titel(QAction* aktion, std::string schluessel)
        : QObject(aktion)
        , aktion_(aktion)
        , schluessel_(std::move(schluessel)) {
        setzen();
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) setzen();
        return QObject::eventFilter(objekt, event);
    }

private:
    void setzen() { aktion_->setText(qt(L10n::string(schluessel_))); }

    QAction* aktion_;
    std::string schluessel_;
};

} // namespace

KelvoUpdateCommands::KelvoUpdateCommands(AppIdentity identity_)
    : identity(std::move(identity_)) {
    KelvoUpdateMeldungen::shared().fallsFaelligBeimStart(identity);
}

void KelvoUpdateCommands::einfuegen(QMenu* menue) const {
    KelvoUpdateMeldungen* m = &KelvoUpdateMeldungen::shared();
    const AppIdentity fuer = identity;

    auto* pruefen = menue->addAction(QString());
    new Titel(pruefen, "update.menu.check");
    pruefen->setObjectName(QStringLiteral("kelvoUpdatePruefenAktion"));
    QObject::connect(pruefen, &QAction::triggered, m, [m, fuer] { m->manuellPruefen(fuer); });

    // The release folder does not move while the program runs: decided once, when the menu is built.
    const auto bundle = m->anzubietendesBundle();
    if (!bundle) return;
    auto* installieren = menue->addAction(QString());
    new Titel(installieren, "update.installLocation.install");
    installieren->setObjectName(QStringLiteral("kelvoUpdateInstallierenAktion"));
    const std::filesystem::path release = *bundle;
    QObject::connect(installieren, &QAction::triggered, m,
                     [m, release] { m->installationAnbieten(release); });
}

} // namespace kelvo::ui
