#include "KelvoPreferences/qt/PanelLayoutSection.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoPreferences/qt/PreferencesBausteine.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"

namespace kelvo::preferences {

namespace {

QToolButton* pfeil(ui::KelvoGlyph glyph, const QString& titel, QWidget* parent) {
    auto* knopf = new QToolButton(parent);
    knopf->setAutoRaise(true);
    knopf->setIcon(ui::templateIcon(glyph, ui::DesignTokens::Layout::GlyphSize::toolbar));
    knopf->setIconSize(QSize(16, 16));
    knopf->setAccessibleName(titel);
    ui::kelvoTooltip(knopf, titel);
    return knopf;
}

} // namespace

PanelLayoutSection::PanelLayoutSection(ui::PanelLayoutStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(9);
    spalte->addWidget(makeHint(lokal("preferences.panels.hint"), this));
    liste_ = new QWidget(this);
    listenSpalte_ = new QVBoxLayout(liste_);
    listenSpalte_->setContentsMargins(0, 0, 0, 0);
    listenSpalte_->setSpacing(9);
    spalte->addWidget(liste_);
    auto* resetZeile = new QHBoxLayout;
    resetZeile->addStretch(1);
    reset_ = new QPushButton(lokal("preferences.panels.reset"), this);
    reset_->setObjectName("preferences.panels.reset");
    connect(reset_, &QPushButton::clicked, this, [this] {
        store_.zuruecksetzen();
        baue();
    });
    resetZeile->addWidget(reset_);
    spalte->addLayout(resetZeile);
    spalte->addStretch(1);
    // Changes made elsewhere (the docks themselves) arrive through the store.
    connect(&store_, &ui::PanelLayoutStore::geaendert, this, [this] { baue(); });
    baue();
}

void PanelLayoutSection::baue() {
    // Reading the store may announce its first load; that rebuild waits for this one to end.
    neuaufbau_.laufe([this] { baueZeilen(); });
}

void PanelLayoutSection::baueZeilen() {
    ++stand_;
    zeilen_.clear();
    // Rows may be rebuilt from inside one of their own signals, so the old ones go later.
    while (QLayoutItem* item = listenSpalte_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const auto panels = store_.registrierte();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const std::string id = panels[i].id;
        auto* zeile = new QWidget(liste_);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(6);
        // The title is the panel's own text, never a key to look up.
        auto* box = new QCheckBox(qText(panels[i].titel), zeile);
        box->setChecked(store_.istSichtbar(id));
        connect(box, &QCheckBox::toggled, this, [this, id](bool an) {
            store_.setzeSichtbar(id, an);
            baue();
        });
        reihe->addWidget(box);
        // A flexible space of at least 6 with the row's spacing on both sides: Qt gives a spacer the
        // spacing on one side only, so the spacer holds the other.
        reihe->addSpacerItem(new QSpacerItem(6 + 6, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
        auto* hoch = pfeil(ui::KelvoGlyph::caretUp, lokal("preferences.panels.moveUp"), zeile);
        hoch->setEnabled(i != 0);
        connect(hoch, &QToolButton::clicked, this, [this, id] {
            store_.verschiebe(id, -1);
            baue();
        });
        auto* runter = pfeil(ui::KelvoGlyph::caretDown, lokal("preferences.panels.moveDown"), zeile);
        runter->setEnabled(i + 1 != store_.registrierte().size());
        connect(runter, &QToolButton::clicked, this, [this, id] {
            store_.verschiebe(id, +1);
            baue();
        });
        reihe->addWidget(hoch);
        reihe->addWidget(runter);
        listenSpalte_->addWidget(zeile);
        zeilen_.push_back({box, hoch, runter});
        if (i + 1 < panels.size()) {
            auto* linie = new QFrame(liste_);
            linie->setFrameShape(QFrame::HLine);
            linie->setFrameShadow(QFrame::Plain);
            linie->setObjectName("preferences.panels.divider");
            listenSpalte_->addWidget(linie);
        }
    }
}

} // namespace kelvo::preferences
