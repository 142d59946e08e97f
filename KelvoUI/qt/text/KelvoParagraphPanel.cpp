/*
 * Builds the paragraph formatting panel on top of a binding to one KelvoAbsatzWerte. abschnitte()
 * describes the sections as row builders, and baue() hands them to KelvoPanelRumpf, which makes
 * the widgets; a language change runs both again. Rows read through wert(), write single members
 * with setzeFeld() and register a callback with beobachte() to follow the value. Tab stops differ:
 * each edit copies the whole value, changes the list in the copy and stores it with setze().
 */
#include "KelvoUI/qt/text/KelvoParagraphPanel.hpp"

#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/text/KelvoAusrichtungsLeiste.hpp"
#include "KelvoUI/qt/text/KelvoPanelBausteine.hpp"
#include "KelvoUI/qt/text/KelvoPanelMass.hpp"
#include "KelvoUI/qt/text/KelvoPanelRumpf.hpp"
#include "KelvoUI/qt/text/KelvoTabstoppZeile.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

using M = KelvoAbsatzMerkmal;
using W = KelvoAbsatzWerte;
using Feld = KelvoPanelFeld<M>;
using namespace KelvoPanelBausteine;

// The member pointer picks the bool to edit, so one function serves each check box. The key is
// both the text's key and the object name.
QCheckBox* haken(KelvoParagraphPanel::Bindung& b, bool W::*feld, const std::string& key) {
    auto* h = new QCheckBox(text(key));
    h->setObjectName(QString::fromStdString(key));
    h->setAttribute(Qt::WA_MacSmallSize);
    h->setFocusPolicy(Qt::StrongFocus);
    h->setFont(kelvoFont(DesignTokens::Typography::fieldLabel));
    h->setFixedHeight(KelvoPanelMass::zeilenHoehe);
    h->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    h->setChecked(b.wert().*feld);
    // Connected after the first setChecked(), so that building the box does not write the value
    // back.
    QObject::connect(h, &QCheckBox::toggled, h, [&b, feld](bool an) { b.setzeFeld(feld, an); });
    b.beobachte(h, [&b, feld, h] {
        // Without the blocker, following the value would emit toggled and write it into the
        // binding again.
        const QSignalBlocker sperre(h);
        h->setChecked(b.wert().*feld);
    });
    return h;
}

// The add button: the plus glyph and the text side by side, 4 apart, both in the secondary text
// colour (the style would draw them in the button text colour).
class NeuerTabKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;

    // Glyph side, gap of 4, text width and 1 spare. A side of 10.4 and a text 60 wide give 10 + 4
    // + 60 + 1 = 75; paintEvent() starts the text at the unrounded 14.4, so it ends at 74.4 and
    // still fits.
    QSize sizeHint() const override {
        const int seite = qRound(DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status));
        return {seite + 4 + fontMetrics().horizontalAdvance(text()) + 1, KelvoPanelMass::zeilenHoehe};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const QColor farbe = qColor(theme.textSecondary);
        const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The saved state confines the shift to the glyph; the text and focus ring below use
        // widget coordinates. A side of 11 in a height of 20 starts at 4.5.
        p.save();
        p.translate(0, (height() - seite) / 2);
        KelvoGlyphView::zeichne(p, KelvoGlyph::plus, false, seite, farbe, theme);
        p.restore();
        p.setFont(font());
        p.setPen(farbe);
        p.drawText(QRectF(seite + 4, 0, width() - seite - 4, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
        // The focus ring the system would draw around a focused button.
        if (hasFocus()) {
            p.setPen(QPen(qColor(theme.accent), 1, Qt::DotLine));
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
};

// The stops' rows and the add button; rows are made again when the list's length changes.
class TabstoppListe : public QWidget {
public:
    explicit TabstoppListe(KelvoParagraphPanel::Bindung& b)
        : b_(b) {
        setObjectName(QStringLiteral("textPanel.tabstopps"));
        stapel_ = new QVBoxLayout(this);
        stapel_->setContentsMargins(0, 0, 0, 0);
        stapel_->setSpacing(4);
        neu_ = new NeuerTabKnopf(this);
        neu_->setObjectName(QStringLiteral("panel.a.tabNeu"));
        neu_->setText(text("panel.a.tabNeu"));
        neu_->setFont(kelvoFont(DesignTokens::Typography::fieldLabel));
        neu_->setFixedHeight(KelvoPanelMass::zeilenHoehe);
        kelvoTooltip(neu_, text("panel.a.tabNeu"));
        // Only the value is changed here. The new row is made by auffrischen(), which is
        // registered as the observer below.
        QObject::connect(neu_, &QToolButton::clicked, this, [this] {
            W w = b_.wert();
            w.tabstopps.push_back(KelvoParagraphPanel::neuerTabstopp(w.tabstopps));
            b_.setze(w);
        });
        stapel_->addWidget(neu_, 0, Qt::AlignLeft);
        b_.beobachte(this, [this] { auffrischen(); });
        auffrischen();
    }

    // Brings the rows in line with the bound list. Rows are tied to an index, not to a stop's
    // identity, so with an equal count they only need to read again, which keeps the widgets and
    // their keyboard focus.
    void auffrischen() {
        const std::size_t anzahl = b_.wert().tabstopps.size();
        if (anzahl != zeilen_.size()) {
            // A refresh can be set off by a row's own delete button, so the rows must outlive the
            // current signal: they go with deleteLater(). Until then hide() keeps them out of
            // sight and out of the layout's space.
            for (auto& z : zeilen_)
                if (z) {
                    z->hide();
                    z->deleteLater();
                }
            zeilen_.clear();
            for (std::size_t i = 0; i < anzahl; ++i) {
                // The callbacks capture the index and look the stop up at each call; a reference
                // to the element could dangle once the list changes.
                auto* z = new KelvoTabstoppZeile(
                    [this, i] {
                        const auto& liste = b_.wert().tabstopps;
                        // A row that outlives its element reads as a fresh zero stop.
                        return i < liste.size()
                                   ? liste[i]
                                   : TabStop{UUID::generate(), 0, TabStop::Alignment::left, {}, {}};
                    },
                    [this, i](const TabStop& s) {
                        W w = b_.wert();
                        // A row awaiting deletion can still deliver an edit; if its index is past
                        // the end, the edit is dropped.
                        if (i >= w.tabstopps.size()) return;
                        w.tabstopps[i] = s;
                        b_.setze(w);
                    },
                    [this, i] {
                        W w = b_.wert();
                        if (i >= w.tabstopps.size()) return;
                        // Removing index 1 of three stops leaves two, so the counts differ and
                        // auffrischen() makes rows with the new indices 0 and 1.
                        w.tabstopps.erase(w.tabstopps.begin() + static_cast<std::ptrdiff_t>(i));
                        b_.setze(w);
                    },
                    this);
                // Inserting at i puts the new rows ahead of old ones still awaiting deletion and
                // of the add button, which stays last.
                stapel_->insertWidget(static_cast<int>(i), z);
                zeilen_.push_back(z);
            }
        } else {
            for (auto& z : zeilen_)
                if (z) z->auffrischen();
        }
    }

private:
    KelvoParagraphPanel::Bindung& b_;
    QVBoxLayout* stapel_;
    QToolButton* neu_;
    std::vector<QPointer<KelvoTabstoppZeile>> zeilen_;
};

} // namespace

// `werte` must not be null: building the sections dereferences it before the constructor returns.
KelvoParagraphPanel::KelvoParagraphPanel(Bindung* werte, const std::vector<std::string>& absatzstile,
                                         std::set<KelvoAbsatzMerkmal> merkmale,
                                         std::optional<std::vector<KelvoAusrichtung>> ausrichtungen,
                                         std::string panelID, QWidget* parent)
    : QWidget(parent)
    , werte_(werte)
    , absatzstile_(KelvoPanelOption::ausTexten(absatzstile))
    , merkmale_(std::move(merkmale))
    , ausrichtungen_(std::move(ausrichtungen))
    , panelID_(std::move(panelID)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Comes last because it needs the installed layout and the members set above.
    baue();
}

void KelvoParagraphPanel::baue() {
    KelvoPanelRumpf* alt = rumpf_;
    // The new body is made while the old one still holds its place, so replaceWidget() can swap
    // them at the same layout position.
    rumpf_ = KelvoPanelRumpf::aus(abschnitte(), merkmale_, panelID_, this);
    if (alt == nullptr) {
        layout()->addWidget(rumpf_);
        return;
    }
    // The old body may still be handed the same event by Qt; it goes once the event is done.
    delete layout()->replaceWidget(alt, rumpf_);
    // replaceWidget() takes the old body out of the layout but leaves it a child of the panel, so
    // it would stay visible until its deletion.
    alt->hide();
    alt->deleteLater();
}

void KelvoParagraphPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) baue();
}

// Stops at 100 and 40, in that order, give 76: the list is neither sorted nor searched for its
// largest position.
TabStop KelvoParagraphPanel::neuerTabstopp(const std::vector<TabStop>& liste) {
    const double position = liste.empty() ? 36 : liste.back().position + 36;
    return {UUID::generate(), position, TabStop::Alignment::left, std::nullopt, std::nullopt};
}

std::optional<int> KelvoParagraphPanel::ganzzahl(double wert) {
    // NaN has to be caught here, since both comparisons below are false for it and it would reach
    // the cast.
    if (!std::isfinite(wert)) return std::nullopt;
    const double r = std::round(wert);
    // Checked after rounding and before the cast, which is undefined for a value outside int.
    // 2147483647.4 rounds to the largest int and passes; 2147483647.5 rounds one higher and gives
    // none.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(r);
}

QWidget* KelvoParagraphPanel::tabstoppListe() {
    return new TabstoppListe(*werte_);
}

std::vector<KelvoPanelAbschnitt<KelvoAbsatzMerkmal>> KelvoParagraphPanel::abschnitte() {
    // The builders below capture the binding itself through this reference, not the local name, so
    // they remain usable after the return while the binding lives. Those that capture `this` need
    // the panel too.
    Bindung& b = *werte_;
    std::vector<KelvoPanelAbschnitt<M>> abschnitte;

    // Either feature brings up the bar; the second one is also passed on to it as a flag. The row
    // is not pairable, so it stands alone.
    Feld leiste{{M::ausrichtung, M::ausrichtungRuecken}, false, {[this, &b]() -> QWidget* {
                    auto* l = new KelvoAusrichtungsLeiste(
                        [&b] { return b.wert().ausrichtung; },
                        [&b](KelvoAusrichtung a) { b.setzeFeld(&W::ausrichtung, a); },
                        bietet(M::ausrichtungRuecken), ausrichtungen_);
                    l->setObjectName(QStringLiteral("textPanel.ausrichtung"));
                    b.beobachte(l, [l] { l->auffrischen(); });
                    return l;
                }}};
    Feld stil{{M::stil}, false, {[this, &b]() -> QWidget* {
                  return reihe({menue(b, &W::stil, "panel.a.stil", absatzstile_)});
              }}};
    abschnitte.push_back({std::nullopt, true, {leiste, stil}});

    struct Abstand {
        M merkmal;
        const char* key;
        KelvoGlyph glyph;
        double schritt;
        double W::*wert;
        std::vector<double> vorgaben;
    };
    // One line per spacing field, in display order. The member pointer lets a single builder serve
    // them all; only the line spacing has presets and steps by 0.5.
    const std::vector<Abstand> abstaende{
        {M::zeilenabstand,
         "panel.zeilenabstand",
         KelvoGlyph::rows,
         0.5,
         &W::zeilenabstand,
         {10, 12, 14.4, 18, 24}},
        {M::einzugErsteZeile, "panel.a.einzugErste", KelvoGlyph::arrowLineRight, 1, &W::einzugErsteZeile, {}},
        {M::abstandDavor, "panel.a.davor", KelvoGlyph::alignTop, 1, &W::abstandDavor, {}},
        {M::abstandDanach, "panel.a.danach", KelvoGlyph::alignBottom, 1, &W::abstandDanach, {}},
        {M::einzugLinks, "panel.a.einzugLinks", KelvoGlyph::alignLeft, 1, &W::einzugLinks, {}},
        {M::einzugRechts, "panel.a.einzugRechts", KelvoGlyph::alignRight, 1, &W::einzugRechts, {}},
    };
    KelvoPanelAbschnitt<M> abstand{text("panel.sec.abstaende"), true, {}};
    // Each builder copies its table entry, because the table is gone by the time the builder runs.
    // The range reaches below zero, so a first-line indent of -18 lies within it.
    for (const auto& a : abstaende)
        abstand.felder.push_back(
            {{a.merkmal}, true, {[&b, a]() -> QWidget* {
                 const auto e =
                     kompakt(QStringLiteral("pt"), KelvoBereich{-10000, 10000}, a.schritt, a.vorgaben);
                 return kompaktFeld(b, a.wert, a.key, KelvoFieldSymbol::glyph(a.glyph), e);
             }}});
    abschnitte.push_back(std::move(abstand));

    Feld tabs{{M::tabstopps}, false, {[this]() -> QWidget* { return tabstoppListe(); }}};
    abschnitte.push_back({text("panel.sec.tabstopps"), false, {tabs}});

    struct Zahl {
        M merkmal;
        bool paarbar;
        const char* key;
        const char* symbol;
        KelvoBereich bereich;
        bool gesperrtOhneTrennung;
        int W::*wert;
    };
    // Makes the builder for a whole-number field. The description is captured by value, since it
    // may be a temporary, as for the widow and orphan field below.
    const auto zahlFeld = [&b](const Zahl& z) -> KelvoPanelZeile {
        return [&b, z]() -> QWidget* {
            const auto e = kompakt(std::nullopt, z.bereich, 1);
            auto* f = new KelvoCompactField(
                text(z.key), KelvoFieldSymbol::zeichen(QString::fromUtf8(z.symbol)), b.wert().*z.wert, e);
            f->setObjectName(QString::fromUtf8(z.key));
            // The field delivers a double while the value is an int: 3.6 is stored as 4. When
            // ganzzahl() gives none, nothing is stored and only melde() is called.
            QObject::connect(f->feld(), &KelvoNumberField::pointsChanged, f, [&b, z](double v) {
                if (const auto n = ganzzahl(v))
                    b.setzeFeld(z.wert, *n);
                else
                    b.melde();
            });
            // Shows the stored number again and, for fields that depend on hyphenation, enables
            // them only while it is on. The direct call below gives a new field its right enabled
            // state from the start.
            const auto folgen = [&b, z, f] {
                f->feld()->setPoints(b.wert().*z.wert);
                if (z.gesperrtOhneTrennung) f->setEnabled(b.wert().silbentrennung);
            };
            b.beobachte(f, folgen);
            folgen();
            return f;
        };
    };
    const std::vector<Zahl> zahlen{
        {M::minWortlaenge, true, "panel.a.minWort", "Ab", {2, 30}, true, &W::minWortlaenge},
        {M::trennungenInFolge, true, "panel.a.maxFolge", "--", {0, 10}, true, &W::trennungenInFolge},
        {M::zeichenVorTrennung, true, "panel.a.minDavor", "A-", {1, 10}, true, &W::zeichenVorTrennung},
        {M::zeichenNachTrennung, true, "panel.a.minDanach", "-A", {1, 10}, true, &W::zeichenNachTrennung},
    };
    KelvoPanelAbschnitt<M> trennung{text("panel.sec.trennung"), false, {}};
    trennung.felder.push_back({{M::silbentrennung}, false, {[&b]() -> QWidget* {
                                   return haken(b, &W::silbentrennung, "panel.a.silbentrennung");
                               }}});
    for (const auto& z : zahlen)
        trennung.felder.push_back({{z.merkmal}, z.paarbar, {zahlFeld(z)}});
    trennung.felder.push_back({{M::zeilenZusammenhalten}, false, {[&b]() -> QWidget* {
                                   return haken(b, &W::zeilenZusammenhalten, "panel.a.zusammenhalten");
                               }}});
    // Built apart from the table because it neither pairs nor depends on hyphenation: it stays
    // editable with hyphenation off.
    trennung.felder.push_back(
        {{M::witwenWaisen},
         false,
         {zahlFeld({M::witwenWaisen, false, "panel.a.witwen", "¶", {0, 10}, false, &W::witwenWaisen})}});
    abschnitte.push_back(std::move(trennung));
    return abschnitte;
}

} // namespace kelvo::ui
