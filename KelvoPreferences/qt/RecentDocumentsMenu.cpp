#include "KelvoPreferences/qt/RecentDocumentsMenu.hpp"

#include <QAction>

#include <string>

#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::preferences {

namespace fs = std::filesystem;

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RecentDocumentsMenu::RecentDocumentsMenu(PreferencesStore& store, OnOpen onOpen, QWidget* parent,
                                         SystemRecentDocuments& system)
    : QMenu(parent)
    , store_(store)
    , onOpen_(std::move(onOpen))
    , system_(system) {
    setObjectName(QStringLiteral("menu.openRecent"));
    setToolTipsVisible(true);
    abo_ = store_.appSpecificPublisher().subscribe([this](const Preferences&) { baue(); });
    connect(this, &QMenu::aboutToShow, this, &RecentDocumentsMenu::baue);
    baue();
}

void RecentDocumentsMenu::leere() {
    // An entry may be rebuilt away while its own trigger runs, so it goes on the next turn.
    for (QAction* eintrag : actions()) {
        removeAction(eintrag);
        if (eintrag->parent() == this) eintrag->deleteLater();
    }
}

void RecentDocumentsMenu::baue() {
    setTitle(qt(ui::L10n::string("menu.openRecent")));
    leere();
    const std::vector<fs::path> liste = RecentDocuments::urls(store_);
    if (liste.empty()) {
        QAction* leer = addAction(qt(ui::L10n::string("menu.openRecent.empty")));
        leer->setObjectName(QStringLiteral("menu.openRecent.empty"));
        leer->setEnabled(false);
        return;
    }
    for (const fs::path& url : liste) {
        QAction* eintrag = addAction(qt(url.filename().string()));
        eintrag->setObjectName(QStringLiteral("menu.openRecent.document"));
        eintrag->setToolTip(qt(url.string()));
        eintrag->setData(qt(url.string()));
        connect(eintrag, &QAction::triggered, this, [this, url] { waehle(url); });
    }
    addSeparator();
    QAction* leeren = addAction(qt(ui::L10n::string("menu.openRecent.clear")));
    leeren->setObjectName(QStringLiteral("menu.openRecent.clear"));
    connect(leeren, &QAction::triggered, this, [this] { RecentDocuments::clear(store_, system_); });
}

void RecentDocumentsMenu::waehle(const fs::path& url) {
    const RecentDocumentResolution aufloesung = RecentDocuments::resolve(url);
    if (aufloesung.kind == RecentDocumentResolution::Kind::available) {
        if (onOpen_) onOpen_(aufloesung.url);
        return;
    }
    if (aufloesung.kind == RecentDocumentResolution::Kind::missing) RecentDocuments::forget(url, store_);
    const PreferencesAlert meldung{ui::L10n::string("recent.error.title"),
                                   RecentDocuments::message(aufloesung).value_or(std::string())};
    QWidget* fenster = parentWidget() ? parentWidget()->window() : nullptr;
    if (presenter_)
        presenter_(fenster, meldung);
    else
        presentAlertModally(fenster, meldung);
}

} // namespace kelvo::preferences
