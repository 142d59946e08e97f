#include "KelvoUI/qt/update/KelvoUpdateCommands.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/update/KelvoUpdateMeldungen.hpp"

#include <QAction>
#include <QMenu>
#include <QString>

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

KelvoUpdateCommands::KelvoUpdateCommands(AppIdentity identity_, KelvoUpdateMeldungen* meldungen_)
    : identity(std::move(identity_))
    , meldungen(meldungen_ != nullptr ? meldungen_ : &KelvoUpdateMeldungen::shared()) {
    meldungen->fallsFaelligBeimStart(identity);
}

void KelvoUpdateCommands::einfuegen(QMenu* menue) const {
    KelvoUpdateMeldungen* m = meldungen;
    const AppIdentity fuer = identity;

    auto* pruefen = menue->addAction(qt(L10n::string("update.menu.check")));
    pruefen->setObjectName(QStringLiteral("kelvoUpdatePruefenAktion"));
    QObject::connect(pruefen, &QAction::triggered, m, [m, fuer] { m->manuellPruefen(fuer); });

    // The release folder does not move while the program runs: decided once, when the menu is built.
    const auto bundle = m->anzubietendesBundle();
    if (!bundle) return;
    auto* installieren = menue->addAction(qt(L10n::string("update.installLocation.install")));
    installieren->setObjectName(QStringLiteral("kelvoUpdateInstallierenAktion"));
    const std::filesystem::path release = *bundle;
    QObject::connect(installieren, &QAction::triggered, m,
                     [m, release] { m->installationAnbieten(release); });
}

} // namespace kelvo::ui
