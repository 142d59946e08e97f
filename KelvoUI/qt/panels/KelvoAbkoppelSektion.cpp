#include "KelvoUI/qt/panels/KelvoAbkoppelSektion.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString lokal(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

constexpr const char* aktionsKeys[] = {"panel.dock.links", "panel.dock.rechts", "panel.detach"};

} // namespace

KelvoAbkoppelSektion::KelvoAbkoppelSektion(std::string panelID, QString titel, KelvoPanelDetachState& zustand,
                                           QWidget* parent)
    : QWidget(parent)
    , titel_(std::move(titel))
    , panelID_(std::move(panelID))
    , zustand_(zustand) {
    einrichten();
    setAccessibleName(titel_);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    connect(&zustand_, &KelvoPanelDetachState::abgekoppeltGeaendert, this,
            &KelvoAbkoppelSektion::aktualisiere);
}

void KelvoAbkoppelSektion::aktualisiere() {
    if (schwebt()) {
        if (angedockt_) {
            angedockt_->hide();
            angedockt_->deleteLater();
            angedockt_ = nullptr;
            angedocktImDock_.reset();
        }
        zeigePlatzhalter();
        return;
    }
    if (platzhalter_) {
        platzhalter_->hide();
        platzhalter_->deleteLater();
        platzhalter_ = nullptr;
        andockKnopf_ = nullptr;
    }
    const bool imDock = kelvoDockSeite(this).has_value();
    // The docked form keeps its state; only a change of dock presence (the drag grip) rebuilds it.
    if (angedockt_ && angedocktImDock_ == imDock) return;
    if (angedockt_) {
        angedockt_->hide();
        angedockt_->deleteLater();
    }
    angedockt_ = baueAngedockt(imDock);
    angedocktImDock_ = imDock;
    layout()->addWidget(angedockt_);
}

void KelvoAbkoppelSektion::setTitel(const QString& titel) {
    titel_ = titel;
    setAccessibleName(titel_);
    if (angedockt_) angedocktBetiteln(angedockt_);
    if (platzhalter_) {
        // Its name and its button are built from the texts of now.
        delete platzhalter_;
        platzhalter_ = nullptr;
        andockKnopf_ = nullptr;
        zeigePlatzhalter();
    }
}

void KelvoAbkoppelSektion::zeigePlatzhalter() {
    if (!platzhalter_) {
        platzhalter_ = new QWidget(this);
        auto* reihe = new QHBoxLayout(platzhalter_);
        reihe->setContentsMargins(6, 6, 6, 6);
        reihe->setSpacing(6);
        reihe->addWidget(new KelvoThemenGlyph(KelvoGlyph::appWindow, DesignTokens::Layout::GlyphSize::toolbar,
                                              &DesignTokens::Theme::textSecondary, {}, platzhalter_));
        auto* name = new KelvoThemenText(titel_, &DesignTokens::Theme::textSecondary, platzhalter_);
        name->setFont(kelvoFont(DesignTokens::Typography::caption));
        reihe->addWidget(name);
        reihe->addStretch(1);
        andockKnopf_ = new QPushButton(lokal("panel.dock"), platzhalter_);
        andockKnopf_->setObjectName(QString::fromStdString("panel.dock." + panelID_));
        andockKnopf_->setFlat(true);
        // A link-style button: the platform's link buttons show the pointing hand by themselves.
        andockKnopf_->setCursor(Qt::PointingHandCursor);
        andockKnopf_->setFocusPolicy(Qt::StrongFocus);
        andockKnopf_->setFont(kelvoFont(DesignTokens::Typography::caption));
        QPalette farben = andockKnopf_->palette();
        farben.setColor(QPalette::ButtonText, qColor(kelvoTheme(this).accent));
        andockKnopf_->setPalette(farben);
        connect(andockKnopf_, &QPushButton::clicked, this, [this] { zustand_.andocken(panelID_); });
        reihe->addWidget(andockKnopf_);
        layout()->addWidget(platzhalter_);
    }
    platzhalter_->show();
    if (isVisible()) wirdGezeigt();
}

void KelvoAbkoppelSektion::wirdGezeigt() {
    // A floating panel without its window (after a start or a workspace switch) gets it back.
    if (schwebt()) zustand_.stelleWiederHer(panelID_, titel_, fensterGroesse, fensterInhalt());
}

std::vector<KelvoAbkoppelSektion::MenueEintrag> KelvoAbkoppelSektion::dockMenue() const {
    std::vector<MenueEintrag> eintraege;
    const auto seite = kelvoDockSeite(this);
    const bool angedockt = !schwebt();
    auto* self = const_cast<KelvoAbkoppelSektion*>(this);
    if (seite) {
        if (!(angedockt && *seite == KelvoDockSeite::links))
            eintraege.push_back({"panel.dock.links", [self] { self->dockLinks(); }});
        if (!(angedockt && *seite == KelvoDockSeite::rechts))
            eintraege.push_back({"panel.dock.rechts", [self] { self->dockRechts(); }});
    }
    if (angedockt) {
        eintraege.push_back({"panel.detach", [self] { self->abkoppeln(); }});
        weitereEintraege(eintraege);
    }
    return eintraege;
}

void KelvoAbkoppelSektion::dockLinks() {
    zustand_.andocken(panelID_, KelvoDockSeite::links);
}

void KelvoAbkoppelSektion::dockRechts() {
    zustand_.andocken(panelID_, KelvoDockSeite::rechts);
}

void KelvoAbkoppelSektion::abkoppeln() {
    zustand_.abkoppeln(panelID_, titel_, fensterGroesse, fensterInhalt());
}

QStringList KelvoAbkoppelSektion::zugangsAktionen() const {
    QStringList namen;
    for (const char* key : aktionsKeys)
        namen << lokal(key);
    return namen;
}

void KelvoAbkoppelSektion::zugangsAktion(const QString& name) {
    if (name == lokal(aktionsKeys[0]))
        dockLinks();
    else if (name == lokal(aktionsKeys[1]))
        dockRechts();
    else if (name == lokal(aktionsKeys[2]))
        abkoppeln();
}

void KelvoAbkoppelSektion::contextMenuEvent(QContextMenuEvent* event) {
    const auto eintraege = dockMenue();
    if (eintraege.empty()) return;
    QMenu menue(this);
    for (const auto& e : eintraege)
        connect(menue.addAction(lokal(e.key)), &QAction::triggered, this, e.aktion);
    menue.exec(event->globalPos());
    event->accept();
}

bool KelvoAbkoppelSektion::event(QEvent* event) {
    const bool ergebnis = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) aktualisiere();
    if (event->type() == QEvent::Show) wirdGezeigt();
    return ergebnis;
}

} // namespace kelvo::ui
