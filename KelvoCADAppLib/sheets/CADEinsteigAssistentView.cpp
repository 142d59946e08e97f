/*
 * Builds a dialog that asks up to three questions, shows a plan and a 3D picture of the answers,
 * and hands the finished document or a units template to the app state. The answers live in
 * auswahl_: each input row writes its value there first and then calls eingabeGeaendert, which
 * updates the size error, the finish button and, if the preview key has changed, the preview. A
 * new choice in question one rebuilds the question rows from auswahl_ through baueFragen. The plan
 * is drawn at once, while the 3D picture comes from a background worker and carries the key of its
 * inputs, so that a late result for other inputs is dropped.
 */
#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"

#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
using cad::CADEinsteigWahl;
namespace E = cad::CADEinsteig;

constexpr DT::FontToken titel2{DT::FontToken::Familie::sans, 17, DT::FontToken::Gewicht::semibold, false};
constexpr DT::FontToken klein{DT::FontToken::Familie::sans, 11, DT::FontToken::Gewicht::regular, false};
const QColor rot(255, 59, 48);

QString t(std::string_view key) {
    return inspektorText(key);
}

QLabel* fett(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Takes the colour by palette role instead of a fixed value, so the label follows when
// themaAbgleichen replaces the dialog's palette.
QLabel* sekundaer(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

// The red is set in the label's own palette, so it stays when the dialog's palette is replaced
// later. Callers decide the visibility; the label itself does not hide when its text is empty.
QLabel* fehlerText(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setFont(ui::kelvoFont(DT::Typography::caption));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, rot);
    l->setPalette(p);
    l->setWordWrap(true);
    return l;
}

// A panel of one question or of the preview: a faint rounded ground behind its rows.
class Gruppe : public QWidget {
public:
    // The layout is public as liste: callers append their rows to it directly and make them
    // children of the group.
    explicit Gruppe(QWidget* eltern, int abstand = 6)
        : QWidget(eltern) {
        liste = new QVBoxLayout(this);
        liste->setContentsMargins(9, 9, 9, 9);
        liste->setSpacing(abstand);
        liste->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    }
    QVBoxLayout* liste;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The platform's quaternary label colour at 40 %.
        QColor grund = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).quartaerText);
        // Scales the colour's own alpha instead of replacing it: an alpha of 0.5 would become 0.2.
        grund.setAlphaF(grund.alphaF() * 0.4f);
        QPainterPath form = ui::stetigesRundRechteck(QRectF(rect()), 10);
        p.fillPath(form, grund);
    }
};

// An equipment row: a check box glyph and the title; a click flips the value.
class AusstattungsZeile : public QAbstractButton {
public:
    // The value is set before any caller connects to toggled, so the initial state is not reported
    // as a change.
    AusstattungsZeile(const QString& titel, bool wert, QWidget* eltern)
        : QAbstractButton(eltern) {
        setText(titel);
        setAccessibleName(titel);
        setCheckable(true);
        setChecked(wert);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override {
        const QFontMetrics m(font());
        // Glyph column 16, gap 6, the text and 2 spare: a title 60 wide gives 84. The height does
        // not fall below 18, even with a small font. paintEvent takes the glyph's side from a
        // design token, so the 16 here and that token belong together.
        return {16 + 6 + m.horizontalAdvance(text()) + 2, std::max(18, m.height())};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int seite = static_cast<int>(DT::Layout::punkte(DT::Layout::GlyphSize::toolbar));
        p.save();
        // Centres the glyph vertically: in a row 24 high, a glyph of side 16 would start at 4. The
        // shift is undone before the text is drawn, because the text rectangle is given in widget
        // coordinates.
        p.translate(0, (height() - seite) / 2.0);
        ui::KelvoGlyphView::zeichne(p, isChecked() ? ui::KelvoGlyph::checkSquare : ui::KelvoGlyph::square,
                                    false, seite, palette().color(QPalette::WindowText),
                                    ui::kelvoTheme(this));
        p.restore();
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(seite + 6, 0, width() - seite - 6, height()), Qt::AlignVCenter | Qt::AlignLeading,
                   text());
    }
};

// A preview picture with a half-point hairline in the secondary text colour over its edge.
class VorschauBild : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // After setzeBild has cleared the label there is no picture, and so no frame either.
        if (pixmap().isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::PlaceholderText), 0.5));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by a quarter point, half the pen's width,
        // keeps the whole line inside the widget. At a width of 100 the path runs from 0.25 to
        // 99.75.
        p.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    }
};

} // namespace

namespace {
// One counter for the whole process: every view passes its address to its own worker, and the
// static laufendeVorschauen reads it without needing a view.
std::atomic<int> laufendeVorschauenZahl{0};
} // namespace

int CADEinsteigAssistentView::laufendeVorschauen() {
    return laufendeVorschauenZahl.load();
}

// The order matters: eingabeGeaendert touches the finish button, the preview labels and the size
// error, so the preview column, the buttons and the questions must all exist before the call at
// the end.
CADEinsteigAssistentView::CADEinsteigAssistentView(CADAppState& ablage, QWidget* parent)
    : QDialog(parent)
    , ablage_(ablage)
    , dreiDVorschau_(std::make_shared<CADEinsteigVorschau>())
    , dreiD_(reactive::BackgroundWorker::Waiting::latestOnly, &laufendeVorschauenZahl) {
    setObjectName(QStringLiteral("einsteigAssistent"));
    setWindowTitle(t("cad.einsteig.titel"));
    setFixedWidth(breite);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(9, 9, 9, 9);
    stapel->setSpacing(9);
    // The dialog takes its size from the layout, so it grows and shrinks when baueFragen swaps the
    // rows, and the user cannot resize it.
    stapel->setSizeConstraint(QLayout::SetFixedSize);

    auto* titel = new QLabel(t("cad.einsteig.titel"), this);
    QFont tf = ui::kelvoFont(titel2);
    tf.setBold(true);
    titel->setFont(tf);
    stapel->addWidget(titel);
    auto* unter = sekundaer(t("cad.einsteig.untertitel"), this);
    unter->setWordWrap(true);
    // The dialog's width less the left and right margins of 9 each. A word-wrapped label needs a
    // definite width for its height to come out right.
    unter->setFixedWidth(breite - 18);
    stapel->addWidget(unter);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(20);
    reihe->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    fragen_ = new QWidget(this);
    fragen_->setFixedWidth(420);
    fragenListe_ = new QVBoxLayout(fragen_);
    fragenListe_->setContentsMargins(0, 0, 0, 0);
    fragenListe_->setSpacing(9);
    fragenListe_->setAlignment(Qt::AlignTop);
    reihe->addWidget(fragen_, 0, Qt::AlignTop);
    reihe->addWidget(vorschauSpalte(), 0, Qt::AlignTop);
    reihe->addStretch(1);
    stapel->addLayout(reihe);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this](std::string_view key) {
        auto* k = new QPushButton(t(key), this);
        k->setObjectName(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
        k->setAccessibleName(k->text());
        // Push buttons in a dialog are auto-default otherwise, and Enter would then press
        // whichever of them has the focus. With this off, Enter goes to the finish button, the one
        // made default below.
        k->setAutoDefault(false);
        return k;
    };
    auto* lernpaket = knopf("cad.einsteig.lernpaket");
    auto* abbrechen = knopf("cad.einsteig.abbrechen");
    fertig_ = knopf("cad.einsteig.fertig");
    fertig_->setDefault(true);
    knoepfe->addWidget(lernpaket);
    knoepfe->addStretch(1);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(fertig_);
    stapel->addLayout(knoepfe);
    connect(lernpaket, &QPushButton::clicked, this,
            [this] { ablage_.lernpaketOeffnen(cad::CADLernpaket::zimmerInFuenfMinuten); });
    connect(abbrechen, &QPushButton::clicked, this, &CADEinsteigAssistentView::reject);
    connect(fertig_, &QPushButton::clicked, this, &CADEinsteigAssistentView::fertigStellen);

    baueFragen();
    // The first preview: the key starts empty, so it differs.
    eingabeGeaendert();
}

CADEinsteigAssistentView::~CADEinsteigAssistentView() = default;

QString CADEinsteigAssistentView::fehlerMeldung() const {
    return fehlerMeldung_.value_or(QString());
}

// Asks for the explicit hidden state, not isVisible, which would be false for as long as the
// dialog itself is not on screen. setzeBild sets that state on every preview update.
bool CADEinsteigAssistentView::zeigtPlan() const {
    return !planBild_->isHidden();
}

bool CADEinsteigAssistentView::zeigtDreiD() const {
    return !dreiDBild_->isHidden();
}

QString CADEinsteigAssistentView::vorschauMass() const {
    return massZeile_->text();
}

// The cancel button, Escape and closing the window all arrive here. The sheet's flag is cleared
// first, and the merken callback runs if one is set, before the dialog closes.
void CADEinsteigAssistentView::reject() {
    ablage_.setzeZeigen(CADAppState::Blatt::assistent, false);
    if (auto& merken = ablage_.gedaechtnis().merken) merken();
    QDialog::reject();
}

// Discards all question rows and builds them again from auswahl_, so anything not stored there is
// lost. It does not update the size error's visibility, the finish button or the preview; callers
// run eingabeGeaendert afterwards.
void CADEinsteigAssistentView::baueFragen() {
    // The old rows may be the sender of the change that rebuilds them.
    while (auto* eintrag = fragenListe_->takeAt(0)) {
        if (auto* w = eintrag->widget()) {
            // deleteLater takes effect once control is back in the event loop, so the old row is
            // hidden now to keep it from showing beside the new ones. The layout item is separate
            // from its widget, belongs to the caller after takeAt and is deleted by hand.
            w->hide();
            w->deleteLater();
        }
        delete eintrag;
    }
    // These pointers lead to rows about to be deleted. frage1 fills the map again; masseFehler_
    // stays null when question two is not asked, which eingabeGeaendert checks for.
    gruppen_.clear();
    masseFehler_ = nullptr;
    // Shown at once, not on the layout's next turn, so the rows answer to the input that made them.
    const auto zeile = [this](QWidget* w) {
        fragenListe_->addWidget(w);
        w->show();
    };
    zeile(frage1());
    // Some choices have no building kind and stand for a units template alone, so there are no
    // sizes or fittings to ask about. frage2 reads the choice without checking it and relies on
    // this condition.
    const bool mitArt = auswahl_.wahl && E::art(*auswahl_.wahl);
    if (mitArt) {
        zeile(frage2());
        zeile(frage3());
    }
    // Added without the helper above, which would show it at once: this row appears only if there
    // is a message.
    fehlerZeile_ = fehlerText(fehlerMeldung(), fragen_);
    fehlerZeile_->setObjectName(QStringLiteral("einsteigFehlerMeldung"));
    fehlerZeile_->setVisible(fehlerMeldung_.has_value());
    fragenListe_->addWidget(fehlerZeile_);
}

QWidget* CADEinsteigAssistentView::frage1() {
    auto* g = new Gruppe(fragen_);
    g->liste->addWidget(fett(t("cad.einsteig.frage1"), g));
    for (const auto gruppe : {E::Gruppe::grundriss, E::Gruppe::objekt, E::Gruppe::sanierung}) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(6);
        const std::string id(cad::text(gruppe));
        auto* label = sekundaer(t("cad.einsteig.gruppe." + id), g);
        label->setFixedWidth(100);
        zeile->addWidget(label);
        auto* wahl = new QComboBox(g);
        wahl->setObjectName(QString::fromStdString("cad.einsteig.gruppe." + id));
        wahl->setAccessibleName(label->text());
        // The item data is the number of the choice, with -1 for "none"; the handler below turns a
        // negative number back into an empty choice.
        wahl->addItem(t("cad.einsteig.keine"), -1);
        for (const auto art : E::arten(gruppe))
            wahl->addItem(t(E::titelSchluessel(art)), static_cast<int>(art));
        wahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // activated fires for the user's picks, not for setCurrentIndex, so gruppenAbgleichen can
        // move the boxes without coming back here. It also fires when the current entry is picked
        // again; waehle handles that case.
        connect(wahl, &QComboBox::activated, this, [this, wahl](int index) {
            const int wert = wahl->itemData(index).toInt();
            waehle(wert < 0 ? std::nullopt : std::optional(static_cast<CADEinsteigWahl>(wert)));
        });
        zeile->addWidget(wahl);
        zeile->addStretch(1);
        g->liste->addLayout(zeile);
        gruppen_[static_cast<int>(gruppe)] = wahl;
    }
    gruppenAbgleichen();
    return g;
}

// Offers the whole numbers from von to bis, both included, and selects wert: with 1 to 3 and a
// value of 2 the index is 1. A value outside the range selects nothing. The box is created without
// a parent; pickerZeile gives it one.
QComboBox* CADEinsteigAssistentView::zahlWahl(const char* name, int von, int bis, std::int64_t wert,
                                              std::function<void(std::int64_t)> setzen) {
    auto* wahl = new QComboBox;
    wahl->setObjectName(QString::fromLatin1(name));
    for (int i = von; i <= bis; ++i)
        wahl->addItem(QString::number(i), i);
    wahl->setCurrentIndex(wahl->findData(static_cast<int>(wert)));
    wahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(wahl, &QComboBox::activated, this, [this, wahl, setzen = std::move(setzen)](int index) {
        // The value must be stored before eingabeGeaendert runs, since that computes the preview
        // key from auswahl_.
        setzen(wahl->itemData(index).toInt());
        eingabeGeaendert();
    });
    return wahl;
}

QWidget* CADEinsteigAssistentView::frage2() {
    auto* g = new Gruppe(fragen_);
    g->liste->addWidget(fett(t("cad.einsteig.frage2"), g));
    // Adopts the box into the group and names it after its label for screen readers.
    const auto pickerZeile = [g](std::string_view key, QComboBox* wahl) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(6);
        auto* label = new QLabel(t(key), g);
        wahl->setParent(g);
        wahl->setAccessibleName(label->text());
        zeile->addWidget(label);
        zeile->addWidget(wahl);
        zeile->addStretch(1);
        g->liste->addLayout(zeile);
    };
    using P = E::MasseProfil;
    // The profile decides which rows appear. Room count with area and storey count with ground
    // area get a number box first; the profile with a gate gets a yes/no box after its fields.
    const P profil = E::masseProfil(*auswahl_.wahl);
    switch (profil) {
    case P::zimmerFlaeche:
        pickerZeile("cad.einsteig.feld.zimmer", zahlWahl("cad.einsteig.feld.zimmer", 1, 3, auswahl_.zimmer,
                                                         [this](std::int64_t n) { auswahl_.zimmer = n; }));
        g->liste->addWidget(massFeld(CADEinsteigFeld::flaeche, t("cad.einsteig.einheit.m2")));
        break;
    case P::geschosseGrundflaeche:
        pickerZeile("cad.einsteig.feld.geschosse",
                    zahlWahl("cad.einsteig.feld.geschosse", 1, 2, auswahl_.geschosse,
                             [this](std::int64_t n) { auswahl_.geschosse = n; }));
        break;
    default:
        break;
    }
    // The room profile has already added its one area field above, with a unit; the other profiles
    // get their fields here without one.
    if (profil != P::zimmerFlaeche)
        for (const auto f : felder(profil))
            g->liste->addWidget(massFeld(f, {}));
    if (profil == P::grundrissTor) {
        auto* tor = new QComboBox;
        tor->setObjectName(QStringLiteral("cad.einsteig.feld.tor"));
        tor->addItem(t("cad.einsteig.tor.nein"), false);
        tor->addItem(t("cad.einsteig.tor.ja"), true);
        tor->setCurrentIndex(auswahl_.tor ? 1 : 0);
        tor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(tor, &QComboBox::activated, this, [this, tor](int index) {
            auswahl_.tor = tor->itemData(index).toBool();
            eingabeGeaendert();
        });
        pickerZeile("cad.einsteig.feld.tor", tor);
    }
    // Left for eingabeGeaendert to show or hide, once the rows are complete.
    masseFehler_ = fehlerText(t("cad.einsteig.fehler.masse"), g);
    masseFehler_->setObjectName(QStringLiteral("cad.einsteig.fehler.masse"));
    g->liste->addWidget(masseFehler_);
    return g;
}

QWidget* CADEinsteigAssistentView::massFeld(CADEinsteigFeld feld, const QString& einheit) {
    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    const QString titel = t(labelSchluessel(feld));
    auto* label = new QLabel(titel, zeile);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    reihe->addWidget(label);
    // Starts from the stored text, so a rebuilt row shows what auswahl_ holds for this field.
    auto* eingabe = new QLineEdit(QString::fromStdString(auswahl_.feld(feld)), zeile);
    eingabe->setObjectName(QString::fromStdString(labelSchluessel(feld)));
    eingabe->setAccessibleName(titel);
    eingabe->setFixedWidth(110);
    // textEdited reports typing and not setText. The text is stored as typed, even if it is not a
    // valid number; auswahl_ judges it in masseUngueltig.
    connect(eingabe, &QLineEdit::textEdited, this, [this, feld](const QString& text) {
        auswahl_.feldText[feld] = text.toStdString();
        eingabeGeaendert();
    });
    reihe->addWidget(eingabe);
    if (!einheit.isEmpty()) reihe->addWidget(sekundaer(einheit, zeile));
    reihe->addStretch(1);
    return zeile;
}

QWidget* CADEinsteigAssistentView::frage3() {
    auto* g = new Gruppe(fragen_);
    g->liste->addWidget(fett(t("cad.einsteig.frage3"), g));
    // Takes a pointer to the member, so the same code reads the start value and writes each later
    // change for all three switches.
    const auto zeile = [this, g](std::string_view key, bool CADEinsteigAuswahl::*wert) {
        auto* knopf = new AusstattungsZeile(t(key), auswahl_.*wert, g);
        knopf->setObjectName(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
        connect(knopf, &QAbstractButton::toggled, this, [this, wert](bool an) {
            auswahl_.*wert = an;
            eingabeGeaendert();
        });
        g->liste->addWidget(knopf, 0, Qt::AlignLeading);
    };
    zeile("cad.einsteig.ausstattung.tuerenFenster", &CADEinsteigAuswahl::tuerenFenster);
    zeile("cad.einsteig.ausstattung.moebel", &CADEinsteigAuswahl::moebelPlatzhalter);
    zeile("cad.einsteig.ausstattung.raumnamen", &CADEinsteigAuswahl::raumnamen);
    return g;
}

// Creates both pictures, the size line and the hint for an empty preview. Their content and
// visibility are set by aktualisiereVorschau and, for the 3D picture, dreiDAngekommen.
QWidget* CADEinsteigAssistentView::vorschauSpalte() {
    auto* g = new Gruppe(this);
    g->setFixedWidth(380);
    g->liste->addWidget(fett(t("cad.einsteig.vorschau.titel"), g));
    auto* bilder = new QHBoxLayout;
    bilder->setSpacing(10);
    bilder->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    const auto bild = [g, bilder](std::string_view key) {
        auto* l = new VorschauBild(g);
        l->setObjectName(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
        l->setAccessibleName(t(key));
        bilder->addWidget(l, 0, Qt::AlignTop);
        return l;
    };
    planBild_ = bild("cad.einsteig.vorschau.plan");
    dreiDBild_ = bild("cad.einsteig.vorschau.dreiD");
    bilder->addStretch(1);
    g->liste->addLayout(bilder);
    massZeile_ = new QLabel(g);
    massZeile_->setObjectName(QStringLiteral("cad.einsteig.vorschau.mass"));
    massZeile_->setAccessibleName(t("cad.einsteig.vorschau.mass"));
    massZeile_->setFont(ui::kelvoFont(klein));
    // A fixed height keeps the column from jumping when the size text is empty.
    massZeile_->setFixedHeight(16);
    g->liste->addWidget(massZeile_);
    leer_ = new QLabel(t("cad.einsteig.vorschau.leer"), g);
    leer_->setObjectName(QStringLiteral("cad.einsteig.vorschau.leer"));
    leer_->setFont(ui::kelvoFont(DT::Typography::caption));
    leer_->setForegroundRole(QPalette::PlaceholderText);
    g->liste->addWidget(leer_);
    return g;
}

// Takes the choice from any of the group boxes; an empty one means "none" was picked, which clears
// the choice whichever group it came from.
void CADEinsteigAssistentView::waehle(std::optional<CADEinsteigWahl> wahl) {
    // Picking the same entry again rebuilds nothing, so the rows and the text typed into them stay
    // as they are.
    if (wahl == auswahl_.wahl) {
        gruppenAbgleichen();
        return;
    }
    auswahl_.waehle(wahl);
    // Reset before the rebuild, because baueFragen creates the error row from this message.
    fehlerMeldung_.reset();
    baueFragen();
    eingabeGeaendert();
}

// At most one group shows a choice: the box of the chosen group goes to its entry, the others to
// index 0, "none". Picking an entry in the second group thus sets the first back.
void CADEinsteigAssistentView::gruppenAbgleichen() {
    for (const auto& [gruppe, wahl] : gruppen_) {
        int index = 0;
        if (auswahl_.wahl && static_cast<int>(E::gruppe(*auswahl_.wahl)) == gruppe)
            index = wahl->findData(static_cast<int>(*auswahl_.wahl));
        const QSignalBlocker still(wahl);
        // findData gives -1 for an entry it does not find; that also becomes "none" instead of an
        // empty box.
        wahl->setCurrentIndex(std::max(0, index));
    }
}

// The common end of every input change. Comparing keys avoids needless drawing: a change that
// leaves the key as it was updates the error and the button but starts no preview.
void CADEinsteigAssistentView::eingabeGeaendert() {
    if (masseFehler_) masseFehler_->setVisible(auswahl_.masseUngueltig());
    fertig_->setEnabled(!auswahl_.fertigGesperrt());
    if (auswahl_.vorschauSchluessel() != vorschauSchluessel_) aktualisiereVorschau();
}

namespace {
// Without a picture the label is cleared and hidden, so it takes no room in the row, and zeigtPlan
// and zeigtDreiD read their answer from that.
void setzeBild(QLabel* l, const std::optional<QImage>& bild) {
    if (bild)
        l->setPixmap(QPixmap::fromImage(*bild));
    else
        l->clear();
    l->setVisible(bild.has_value());
}
} // namespace

// The key is stored first, because it marks the 3D job submitted below and makes results of
// earlier inputs recognisable.
void CADEinsteigAssistentView::aktualisiereVorschau() {
    vorschauSchluessel_ = auswahl_.vorschauSchluessel();
    std::optional<cad::CADDocument> dokument;
    const auto bilder = vorschau_.erstelleOhneDreiD(auswahl_, dokument);
    setzeBild(planBild_, bilder.plan);
    // The picture of earlier inputs goes at once; that of these comes when drawn.
    setzeBild(dreiDBild_, std::nullopt);
    massZeile_->setText(QString::fromStdString(bilder.mass));
    // With a document but no plan picture the hint stays hidden for now, since a 3D picture may
    // still come; dreiDAngekommen then decides.
    leer_->setVisible(!bilder.plan && !dokument);
    if (!dokument) {
        // Drops what has not started yet. A drawing already under way may still finish, and its
        // result is then rejected by its key.
        dreiD_.dropWaiting();
        return;
    }
    // The job owns all it needs: the document is moved into it, and the shared pointer keeps the
    // 3D preview object alive while it draws. The key is copied into the result handler, so later
    // input does not change it.
    dreiD_.submit([vorschau = dreiDVorschau_, d = std::move(*dokument)] { return vorschau->dreiD(d); },
                  [this, schluessel = vorschauSchluessel_](std::optional<QImage> bild) {
                      dreiDAngekommen(schluessel, bild);
                  });
}

void CADEinsteigAssistentView::dreiDAngekommen(const std::string& schluessel,
                                               const std::optional<QImage>& bild) {
    // If the inputs go from A to B while A is being drawn, A's picture is dropped here. If they
    // have gone back to A by then, the keys match and the picture is right for them.
    if (schluessel != vorschauSchluessel_) return;
    setzeBild(dreiDBild_, bild);
    leer_->setVisible(planBild_->isHidden() && !bild);
}

// Hands over the result but does not close the dialog itself; what happens next is up to the app
// state. The lock is checked again here, so the call does not rely on the button being disabled.
void CADEinsteigAssistentView::fertigStellen() {
    if (!auswahl_.wahl || auswahl_.fertigGesperrt()) return;
    const CADEinsteigWahl wahl = *auswahl_.wahl;
    // A choice without a building kind creates no document here; its units template goes to the
    // app state instead.
    if (!E::art(wahl)) {
        ablage_.waehleVorlage(E::einheitenVorlage(wahl));
        return;
    }
    const auto parameter = auswahl_.bauParameter();
    if (!parameter) return;
    try {
        auto dokument =
            cad::CADVorlagenBau::erzeuge(parameter->art, parameter->masse, parameter->ausstattung);
        // Inside the try block, so an exception during the handover also ends as a message in the
        // dialog, as one from building does.
        ablage_.assistentHatErzeugt(std::move(dokument), wahl);
    } catch (const cad::CADVorlagenBauFehler& fehler) {
        fehlerMeldung_ = QString::fromStdString(fehler.meldung());
    } catch (const std::exception&) {
        fehlerMeldung_ = t("cad.einsteig.fehler.erzeugung");
    }
    if (fehlerMeldung_ && fehlerZeile_) {
        fehlerZeile_->setText(*fehlerMeldung_);
        fehlerZeile_->show();
    }
}

// The palette is set before the dialog first appears, so it is not drawn in other colours for a
// moment.
void CADEinsteigAssistentView::showEvent(QShowEvent* event) {
    themaAbgleichen();
    QDialog::showEvent(event);
}

void CADEinsteigAssistentView::changeEvent(QEvent* event) {
    // A new parent may bring another theme. Setting the palette sends a palette change, not a
    // parent change, so this does not call itself again.
    if (event->type() == QEvent::ParentChange) themaAbgleichen();
    QDialog::changeEvent(event);
}

void CADEinsteigAssistentView::themaAbgleichen() {
    // A window does not take its parent's palette; the window's theme is looked up instead.
    setPalette(ui::kelvoPalette(ui::kelvoTheme(this)));
}

} // namespace kelvo::app
