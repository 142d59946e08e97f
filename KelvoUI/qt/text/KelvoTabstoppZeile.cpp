/*
 * Edits one tab stop in a row of position field, alignment menu and delete button. The row keeps
 * no copy of the stop: each edit reads it afresh, changes one member and writes the whole stop
 * back, while auffrischen() carries the bound stop into the controls. Removal is left to a
 * callback.
 */
#include "KelvoUI/qt/text/KelvoTabstoppZeile.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/text/KelvoPanelBausteine.hpp"
#include "KelvoUI/qt/text/KelvoPanelMass.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

KelvoTabstoppZeile::KelvoTabstoppZeile(Lesen stopp, Schreiben schreiben, std::function<void()> entfernen,
                                       QWidget* parent)
    : QWidget(parent)
    , stopp_(std::move(stopp))
    , schreiben_(std::move(schreiben))
    , entfernen_(std::move(entfernen)) {
    setFixedHeight(KelvoPanelMass::zeilenHoehe);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);

    auto e = KelvoPanelBausteine::punktFeld({0, 10000}, 1, {});
    e.accessibilityLabel = text("panel.a.tabPosition");
    // The read callback is used during construction, so it must already deliver a stop here.
    position_ = new KelvoNumberField(stopp_().position, e, this);
    position_->setObjectName(QStringLiteral("panel.a.tabPosition"));
    connect(position_, &KelvoNumberField::pointsChanged, this, [this](double punkte) {
        // Starting from the current stop keeps its other members, such as an alignment changed
        // since the row was made.
        TabStop s = stopp_();
        s.position = punkte;
        schreiben_(s);
    });
    reihe->addWidget(position_, 1);

    art_ = new QComboBox(this);
    art_->setObjectName(QStringLiteral("panel.a.tabArt"));
    art_->setAttribute(Qt::WA_MacSmallSize);
    art_->setAccessibleName(text("panel.a.tabArt"));
    art_->setMinimumWidth(100);
    art_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    art_->setFixedHeight(KelvoPanelMass::zeilenHoehe);
    // The items follow the order of `arten`, so a menu index is also an index into it; the handler
    // below and auffrischen() rely on that.
    for (const auto a : arten)
        art_->addItem(artName(a), static_cast<int>(a));
    // activated comes from a user's choice only, so setting the index in auffrischen() writes
    // nothing.
    connect(art_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(arten.size())) return;
        TabStop s = stopp_();
        s.alignment = arten[static_cast<std::size_t>(index)];
        schreiben_(s);
    });
    reihe->addWidget(art_);

    auto* loeschen = new QToolButton(this);
    loeschen->setObjectName(QStringLiteral("panel.a.tabLoeschen"));
    loeschen->setAutoRaise(true);
    loeschen->setIcon(templateIcon(KelvoGlyph::trash, DesignTokens::Layout::GlyphSize::status));
    loeschen->setFixedSize(22, KelvoPanelMass::zeilenHoehe);
    loeschen->setFocusPolicy(Qt::StrongFocus);
    loeschen->setAccessibleName(text("panel.a.tabLoeschen"));
    kelvoTooltip(loeschen, text("panel.a.tabLoeschen"));
    // The callback may schedule this very row for deletion, as the tab stop list does, so nothing
    // is done after it.
    connect(loeschen, &QToolButton::clicked, this, [this] { entfernen_(); });
    loeschen_ = loeschen;
    reihe->addWidget(loeschen);
    // The position is already set; this call is what gives the menu its first selection.
    auffrischen();
}

// Several alignments share a name: decimal and comma read the same, and custom reads as left. A
// name therefore cannot be turned back into an alignment.
QString KelvoTabstoppZeile::artName(TabStop::Alignment art) {
    switch (art) {
    case TabStop::Alignment::center:
        return text("panel.a.tabZentriert");
    case TabStop::Alignment::right:
        return text("panel.a.tabRechts");
    case TabStop::Alignment::decimal:
    case TabStop::Alignment::comma:
        return text("panel.a.tabDezimal");
    case TabStop::Alignment::left:
    case TabStop::Alignment::custom:
        break;
    }
    return text("panel.a.tabLinks");
}

void KelvoTabstoppZeile::auffrischen() {
    const TabStop s = stopp_();
    position_->setPoints(s.position);
    // Keeps the menu's index change from being signalled as if it were an edit.
    const QSignalBlocker sperre(art_);
    // An alignment that `arten` does not contain leaves -1, so the menu shows no selection rather
    // than a wrong one, and the stop keeps its alignment until the user picks another.
    int index = -1;
    for (std::size_t i = 0; i < arten.size(); ++i)
        if (arten[i] == s.alignment) index = static_cast<int>(i);
    art_->setCurrentIndex(index);
}

} // namespace kelvo::ui
