/*
 * Shows two sets of colour tiles, the recent ones and those of the chosen source, and turns a
 * click on a tile into an edit of one binding. A change of source or search text, or adding or
 * deleting an application colour, runs through baueGitter, which remakes the grid's tiles;
 * baueZuletzt does so for the recent row, and both end in markiere. A pick writes the binding
 * first and then the recent list in KelvoFarbfeldSpeicher. The grid works on its own copies of the
 * store's lists and reads them again at set moments.
 */
#include "KelvoUI/qt/colour/KelvoSwatchGrid.hpp"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/colour/KelvoFarbfeldSpeicher.hpp"
#include "KelvoUI/colour/KelvoSwatchMass.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/colour/KelvoFarbKachel.hpp"
#include "KelvoUI/qt/colour/KelvoFarbPipette.hpp"
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

using DesignTokens::KelvoColor;

namespace {

constexpr const char* dokumentFarbenProperty = "kelvoDokumentFarben";

QString text(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

// Stored as a dynamic property in a QVariant, which is why the header declares the vector as a
// metatype. Grids read it in their constructor, so it has to be set before they are made; a later
// call does not reach existing ones.
void setKelvoDokumentFarben(QWidget* widget, const std::vector<KelvoPaletteColor>& farben) {
    widget->setProperty(dokumentFarbenProperty, QVariant::fromValue(farben));
}

std::vector<KelvoPaletteColor> kelvoDokumentFarben(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant wert = w->property(dokumentFarbenProperty);
        // A list that was set but is empty is still a valid QVariant: it ends the walk and hides
        // the colours of widgets further up.
        if (wert.isValid()) return wert.value<std::vector<KelvoPaletteColor>>();
    }
    return {};
}

// The document colours are looked up from `parent` here and not again, so a grid made without a
// parent and inserted into a layout later finds none. An explicit `dokumentFarben` takes
// precedence over them.
KelvoSwatchGrid::KelvoSwatchGrid(KelvoFarbBindung* farbe,
                                 std::optional<std::vector<KelvoPaletteColor>> dokumentFarben,
                                 KelvoSwatchQuelle quelle, QWidget* parent)
    : QWidget(parent)
    , farbe_(farbe)
    , dokumentFarben_(std::move(dokumentFarben))
    , umgebungsFarben_(kelvoDokumentFarben(parent))
    , quelle_(quelle)
    , zuletzt_(KelvoFarbfeldSpeicher::zuletzt()) {
    setFixedWidth(static_cast<int>(KelvoSwatchMass::breite));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);

    auto* zuletztWidget = new QWidget;
    zuletztWidget->setFixedHeight(18);
    zuletztZeile_ = new QHBoxLayout(zuletztWidget);
    zuletztZeile_->setContentsMargins(0, 0, 0, 0);
    zuletztZeile_->setSpacing(4);
    auto* zuletztTitel = new KelvoThemaText(text("swatch.zuletzt"), DesignTokens::Typography::caption,
                                            KelvoThemaText::Rolle::textSecondary);
    zuletztTitel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    zuletztZeile_->addWidget(zuletztTitel);
    // The order in this row is title, tiles, stretch. baueZuletzt counts on the title being item 0
    // and inserts the tiles before the stretch, which keeps them to the left.
    zuletztZeile_->addStretch(1);
    spalte->addWidget(zuletztWidget);

    auto* quellenZeile = new QHBoxLayout;
    quellenZeile->setSpacing(6);
    menue_ = new QComboBox;
    // Named by its title for assistive tools; Qt would name it by the source it shows.
    KelvoTitelZugang::einrichten(menue_, text("swatch.palette"));
    menue_->setFont(kelvoFont(DesignTokens::Typography::fieldLabel));
    for (const KelvoSwatchQuelle q : allSwatchQuellen)
        menue_->addItem(QString::fromStdString(titel(q)), QString::fromUtf8(rawValue(q)));
    // The enum value serves as the menu index, so the enumerators must count from 0 in the order
    // of allSwatchQuellen.
    menue_->setCurrentIndex(static_cast<int>(quelle_));
    // Connected only after the menu is filled: the first addItem already changes the current
    // index, and setQuelle could then reach baueGitter before the search field and buttons exist.
    connect(menue_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setQuelle(allSwatchQuellen.at(static_cast<size_t>(index))); });
    quellenZeile->addWidget(menue_);
    quellenZeile->addStretch(1);
    pipetteKnopf_ = new KelvoFarbSymbolKnopf(KelvoGlyph::eyedropper, text("swatch.pipette"));
    // Decided once, when the grid is made; a sampler that becomes available later does not bring
    // the button up.
    pipetteKnopf_->setVisible(KelvoFarbPipette::aktuell() && KelvoFarbPipette::aktuell()->kannAufnehmen());
    connect(pipetteKnopf_, &QAbstractButton::clicked, this, [this] { pipette(); });
    quellenZeile->addWidget(pipetteKnopf_);
    spalte->addLayout(quellenZeile);

    auto* flaecheWidget = new QWidget;
    // Grid and "no colours" text share one place, and baueGitter picks the one shown.
    flaeche_ = new QStackedLayout(flaecheWidget);
    gitter_ = new QWidget;
    gitterLayout_ = new QGridLayout(gitter_);
    gitterLayout_->setContentsMargins(0, 0, 0, 0);
    gitterLayout_->setSpacing(static_cast<int>(KelvoSwatchMass::abstand));
    // Keeps a few tiles together at the top left instead of spreading them over the area.
    gitterLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    flaeche_->addWidget(gitter_);
    leer_ = new KelvoThemaText(text("swatch.leer"), DesignTokens::Typography::caption,
                               KelvoThemaText::Rolle::textSecondary);
    leer_->setAlignment(Qt::AlignCenter);
    leer_->setFixedSize(static_cast<int>(KelvoSwatchMass::breite), 40);
    flaeche_->addWidget(leer_);
    spalte->addWidget(flaecheWidget);

    auto* suchZeile = new QHBoxLayout;
    suchZeile->setSpacing(6);
    suchFeld_ = new QLineEdit;
    suchFeld_->setPlaceholderText(text("swatch.suche"));
    suchFeld_->setAccessibleName(text("swatch.suche"));
    suchFeld_->setFont(kelvoFont(DesignTokens::Typography::fieldLabel));
    // setSuche relies on this connection too: it only sets the text, and the rebuild follows from
    // the change.
    connect(suchFeld_, &QLineEdit::textChanged, this, [this] { baueGitter(); });
    suchZeile->addWidget(suchFeld_, 1);
    neuKnopf_ = new KelvoFarbSymbolKnopf(KelvoGlyph::plus, text("swatch.neu"));
    connect(neuKnopf_, &QAbstractButton::clicked, this, [this] { neueAnwendungsfarbe(); });
    suchZeile->addWidget(neuKnopf_);
    loeschKnopf_ = new KelvoFarbSymbolKnopf(KelvoGlyph::minus, text("swatch.loeschen"));
    connect(loeschKnopf_, &QAbstractButton::clicked, this, [this] { loescheAnwendungsfarbe(); });
    suchZeile->addWidget(loeschKnopf_);
    spalte->addLayout(suchZeile);

    // The application colours are the store's as of each redraw: another grid may have changed them.
    // Rebuilt only then, so a click on a swatch never deletes the swatch it came from.
    connect(farbe_, &KelvoFarbBindung::geaendert, this, [this] {
        if (quelle_ == KelvoSwatchQuelle::anwendung && KelvoFarbfeldSpeicher::anwendung() != anwendung_)
            baueGitter();
        else
            markiere();
    });
    // The rebuilds come last because baueGitter needs the search field, both buttons and the
    // stacked layout. The first markiere runs while the grid's tile list is still empty.
    baueZuletzt();
    baueGitter();
}

// Filled on the first call with 16 + 5 × 16 = 96 colours. The ids are generated in that one run,
// so they stay the same for the whole process but differ in the next.
const std::vector<KelvoPaletteColor>& KelvoSwatchGrid::standard() {
    static const std::vector<KelvoPaletteColor> palette = [] {
        std::vector<KelvoPaletteColor> farben;
        const auto neu = [&](const KelvoColor& c) { farben.push_back({UUID::generate(), c.hexString(), c}); };
        // Dividing by 15 includes both ends: 0 is black and 15 white, in steps of 17 out of 255,
        // so i = 5 gives 85.
        for (int i = 0; i < 16; ++i)
            neu({i / 15.0, i / 15.0, i / 15.0, 1});
        // Saturation and brightness of each row: two pale rows, the full colours, then two darker
        // ones.
        const std::pair<double, double> reihen[] = {{0.25, 1}, {0.5, 1}, {1, 1}, {1, 0.75}, {1, 0.5}};
        // Hue is a circle, so the divisor is 16 and not 15: k / 15 would end on hue 1, the same
        // red as hue 0. Here k = 4 gives 0.25, a quarter turn.
        for (const auto& [saettigung, helligkeit] : reihen)
            for (int k = 0; k < 16; ++k)
                neu(KelvoColor::fromHSB(k / 16.0, saettigung, helligkeit, 1));
        return farben;
    }();
    return palette;
}

std::vector<KelvoPaletteColor> KelvoSwatchGrid::farben(KelvoSwatchQuelle quelle) const {
    switch (quelle) {
    case KelvoSwatchQuelle::standard:
        return standard();
    case KelvoSwatchQuelle::dokument:
        // A list passed to the constructor wins even when it is empty.
        return dokumentFarben_ ? *dokumentFarben_ : umgebungsFarben_;
    case KelvoSwatchQuelle::anwendung: {
        std::vector<KelvoPaletteColor> liste;
        for (const NamedColor& c : KelvoFarbfeldSpeicher::anwendung())
            if (const auto farbe = KelvoColor::fromHex(c.hex)) liste.push_back({c.id, c.name, *farbe});
        return liste;
    }
    }
    return {};
}

std::vector<KelvoPaletteColor> KelvoSwatchGrid::sichtbar(KelvoSwatchQuelle quelle,
                                                         const QString& suche) const {
    // A search of blanks alone becomes empty here and lists everything.
    const std::string q(ohneLeerraum(suche.toStdString(), asciiHorizontal));
    std::vector<KelvoPaletteColor> alle = farben(quelle);
    if (q.empty()) return alle;
    // Case-insensitive in the user's language: full case folding, so "STRASSE" finds "Straße";
    // Turkish and Azeri keep the dotted and the dotless i apart.
    const std::string sprache = L10n::locale().languageCode();
    const uint32_t optionen =
        sprache == "tr" || sprache == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    // Search text and entries must go through the same folding. It may change the length of a text
    // (ß becomes ss), which does no harm since only containment is asked, not a position.
    const auto gefaltet = [optionen](const std::string& text) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
        u.foldCase(optionen);
        return u;
    };
    const icu::UnicodeString gesucht = gefaltet(q);
    std::vector<KelvoPaletteColor> treffer;
    // Entries can be moved out because `alle` is this call's own copy; the static palette and the
    // stored members keep theirs. The order of the source is kept.
    for (auto& eintrag : alle)
        if (gefaltet(eintrag.name).indexOf(gesucht) >= 0 ||
            gefaltet(eintrag.color.hexString()).indexOf(gesucht) >= 0)
            treffer.push_back(std::move(eintrag));
    return treffer;
}

// With the binding at alpha 0.5, picking opaque red sets red at 0.5, and that same value is what
// the recent list receives. The binding is dereferenced, so it must not be null.
void KelvoSwatchGrid::waehle(KelvoFarbBindung* bindung, const KelvoColor& farbe) {
    const KelvoColor neu{farbe.red, farbe.green, farbe.blue, bindung->wert().alpha};
    bindung->setze(neu);
    KelvoFarbfeldSpeicher::merke(neu);
}

void KelvoSwatchGrid::waehle(const KelvoColor& farbe) {
    waehle(farbe_, farbe);
    // The static overload has just changed the stored recent list, so the copy is read again
    // before the row is remade.
    zuletzt_ = KelvoFarbfeldSpeicher::zuletzt();
    baueZuletzt();
}

// The stored list is read afresh, extended and written back whole, so entries added by another
// grid are kept. The binding does not change here and sends no signal, hence the direct rebuild. A
// search text still in the field can hide the new entry.
void KelvoSwatchGrid::neueAnwendungsfarbe() {
    auto liste = KelvoFarbfeldSpeicher::anwendung();
    const std::string hex = farbe_->wert().hexString();
    liste.emplace_back(UUID::generate(), hex, hex);
    KelvoFarbfeldSpeicher::setzeAnwendung(liste);
    baueGitter();
}

// Colours are compared in normalised form, not as written. The whole stored list is searched, so
// matching entries hidden by the search text go as well.
void KelvoSwatchGrid::loescheAnwendungsfarbe() {
    const std::string ziel = NamedColor::normalize(farbe_->wert().hexString());
    std::vector<NamedColor> rest;
    // An unreadable entry normalises to black and goes with it: it shows nowhere, so deleting black
    // is the one way to be rid of it.
    for (auto& eintrag : KelvoFarbfeldSpeicher::anwendung())
        if (NamedColor::normalize(eintrag.hex) != ziel) rest.push_back(std::move(eintrag));
    KelvoFarbfeldSpeicher::setzeAnwendung(rest);
    baueGitter();
}

void KelvoSwatchGrid::pipette() {
    const auto sampler = KelvoFarbPipette::aktuell();
    if (!sampler) return;
    // Taking the pointer and keyboard may close the popover that holds this grid; the choice still
    // reaches the binding.
    QPointer<KelvoSwatchGrid> selbst(this);
    // Weak pointers instead of `this`: each turns null when its object is destroyed while the
    // sampler is open.
    QPointer<KelvoFarbBindung> bindung(farbe_);
    sampler->zeige([selbst, bindung](std::optional<QColor> farbe) {
        if (!farbe) return;
        // The sampler may answer from another thread; the binding and the store belong to the main one.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [selbst, bindung, farbe] {
                // Tested inside the queued call, since either object may vanish between the answer
                // and this point. With the grid alive its recent row is refreshed too, with only
                // the binding left the colour is still set and remembered, and with neither
                // nothing happens. The application is the context object because a call bound to
                // the grid would be dropped along with it.
                if (selbst)
                    selbst->waehle(KelvoFarbBruecke::kelvoColor(*farbe));
                else if (bindung)
                    waehle(bindung, KelvoFarbBruecke::kelvoColor(*farbe));
            },
            Qt::QueuedConnection);
    });
}

void KelvoSwatchGrid::setQuelle(KelvoSwatchQuelle quelle) {
    // Also ends the round trip through the menu: setCurrentIndex below signals the new index,
    // which calls back in here. That works because quelle_ is set before the menu.
    if (quelle_ == quelle) return;
    quelle_ = quelle;
    menue_->setCurrentIndex(static_cast<int>(quelle));
    baueGitter();
}

QString KelvoSwatchGrid::suche() const {
    return suchFeld_->text();
}

void KelvoSwatchGrid::setSuche(const QString& suche) {
    suchFeld_->setText(suche);
}

std::vector<KelvoFarbKachel*> KelvoSwatchGrid::zuletztKacheln() const {
    return zuletztKacheln_;
}

std::vector<KelvoFarbKachel*> KelvoSwatchGrid::gitterKacheln() const {
    return gitterKacheln_;
}

void KelvoSwatchGrid::baueZuletzt() {
    for (KelvoFarbKachel* k : zuletztKacheln_)
        delete k;
    zuletztKacheln_.clear();
    // Unreadable entries show nothing but take their place among the ten.
    const size_t anzahl = std::min(zuletzt_.size(), static_cast<size_t>(KelvoSwatchMass::zuletztZeile));
    for (size_t i = 0; i < anzahl; ++i) {
        const auto farbe = KelvoColor::fromHex(zuletzt_[i]);
        if (!farbe) continue;
        auto* kachel = new KelvoFarbKachel(*farbe, QString::fromStdString(zuletzt_[i]));
        connect(kachel, &QAbstractButton::clicked, this, [this, c = *farbe] { waehle(c); });
        // Counts the tiles made so far, not i, so a skipped entry leaves no gap: if the second of
        // three entries is unreadable, the others go to positions 1 and 2, after the title at 0.
        zuletztZeile_->insertWidget(static_cast<int>(zuletztKacheln_.size()) + 1, kachel);
        zuletztKacheln_.push_back(kachel);
    }
    markiere();
}

void KelvoSwatchGrid::baueGitter() {
    for (KelvoFarbKachel* k : gitterKacheln_)
        delete k;
    gitterKacheln_.clear();
    const bool anwendung = quelle_ == KelvoSwatchQuelle::anwendung;
    // Copied whatever the source, as the state the binding's change handler later compares the
    // store with.
    anwendung_ = KelvoFarbfeldSpeicher::anwendung();
    neuKnopf_->setVisible(anwendung);
    loeschKnopf_->setVisible(anwendung);
    int index = 0;
    for (const auto& eintrag : sichtbar(quelle_, suchFeld_->text())) {
        auto* kachel = new KelvoFarbKachel(eintrag.color, QString::fromStdString(eintrag.name));
        connect(kachel, &QAbstractButton::clicked, this, [this, c = eintrag.color] { waehle(c); });
        // Fills row by row: with n columns, entry n starts the second row.
        gitterLayout_->addWidget(kachel, index / KelvoSwatchMass::spalten, index % KelvoSwatchMass::spalten);
        gitterKacheln_.push_back(kachel);
        ++index;
    }
    // A source without colours and a search without hits look the same here.
    flaeche_->setCurrentWidget(gitterKacheln_.empty() ? static_cast<QWidget*>(leer_) : gitter_);
    markiere();
}

// Compares hex texts rather than components, so colours that differ by less than the text can show
// count as equal. More than one tile can be marked, in the recent row and in the grid.
void KelvoSwatchGrid::markiere() {
    const std::string bearbeitet = farbe_->wert().hexString();
    for (auto* liste : {&zuletztKacheln_, &gitterKacheln_})
        for (KelvoFarbKachel* k : *liste)
            k->setMarkiert(k->farbe().hexString() == bearbeitet);
}

} // namespace kelvo::ui
