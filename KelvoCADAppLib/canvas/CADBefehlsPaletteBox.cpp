/*
 * Keeps the open flag, the query and the highlight in the canvas state and brings the widgets in
 * line with it. Typing writes the query there and rebuilds the rows; the key combinations and the
 * invisible buttons move the highlight there and mark it again. Return and a click meet in one
 * path that settles on a command, updates the box and only then starts it. Nothing here watches
 * the state, so code that changes it from outside has to call aktualisiere afterwards.
 */
#include "KelvoCADAppLib/canvas/CADBefehlsPaletteBox.hpp"

#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCADAppLib/canvas/CADWerkzeugBild.hpp"
#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <variant>

namespace kelvo::app {

namespace DT = ui::DesignTokens;

namespace {

// Used both as the layout's spacing and in the height sum of baueZeilen; the two must agree or the
// list is cut short or leaves a gap.
constexpr int zeilenAbstand = 2;

// A drawing tool brings its own picture. A modify tool's glyph name is looked up, with gizmo
// standing in for an unknown one, and whatever is neither kind gets the keyboard glyph.
ui::KelvoGlyphView* befehlsBild(const cad::CADBefehl& befehl, QWidget* parent) {
    if (const auto* w = std::get_if<cad::Werkzeug>(&befehl.ausfuehrung)) return werkzeugBild(*w, parent);
    ui::KelvoGlyph glyph = ui::KelvoGlyph::keyboard;
    if (const auto* a = std::get_if<cad::CADAenderWerkzeug>(&befehl.ausfuehrung))
        glyph = ui::KelvoGlyphs::fromRaw(cad::CADAenderKatalog::glyph(*a)).value_or(ui::KelvoGlyph::gizmo);
    return new ui::KelvoGlyphView(glyph, false, DT::Layout::GlyphSize::toolbar, parent);
}

// A button of 1 × 1 that draws nothing: it only carries its shortcut while the palette is on screen.
class UnsichtbarerKnopf : public QAbstractButton {
public:
    UnsichtbarerKnopf(const QString& name, const QKeySequence& kuerzel, QWidget* parent)
        : QAbstractButton(parent) {
        setText(name);
        setAccessibleName(name);
        setShortcut(kuerzel);
        // A click must not pull the keyboard out of the field or canvas that has it.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(1, 1);
    }

protected:
    // Pressed at once: a button's own shortcut clicks it a tenth of a second later.
    bool event(QEvent* e) override {
        // An ambiguous shortcut, one that several widgets claim, goes on to the base class and
        // does not click here.
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
            click();
            return true;
        }
        return QAbstractButton::event(e);
    }
    void paintEvent(QPaintEvent*) override {}
};

// Ctrl with exactly this key and nothing else but the keypad flag.
bool strgMit(const QKeyEvent& taste, int key) {
    // Qt sets the keypad flag on arrow keys on macOS, so comparing the raw modifiers would miss
    // Ctrl+Up there. Ctrl+Shift+Up still does not match.
    const Qt::KeyboardModifiers m = taste.modifiers() & ~Qt::KeypadModifier;
    return taste.key() == key && m == Qt::ControlModifier;
}

} // namespace

CADBefehlsZeile::CADBefehlsZeile(const cad::CADBefehl& befehl, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QString::fromStdString(befehl.id));
    // One button named by its title: the icon and the text inside would only say it again. Marked
    // before the text is set, which already asks for the row's accessibility.
    ui::KelvoZugangsMarken::einrichten(this);
    ui::KelvoZugangsMarken::setzeOhneKinder(this);
    const QString titel = werkzeugText(befehl.titelSchluessel);
    setText(titel);
    setAccessibleName(titel);
    // Clicking a row leaves the keyboard in the search field, so a query that matched nothing can
    // be typed on.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(8, 4, 8, 4);
    auto* rahmen = new QWidget(this);
    rahmen->setFixedSize(18, 18);
    auto* mitte = new QHBoxLayout(rahmen);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(befehlsBild(befehl, rahmen), 0, Qt::AlignCenter);
    auto* text = new QLabel(titel, this);
    // Without this the label would guess the format and could read a title containing tags as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    // The icon frame and the label cover most of the row; letting the mouse through makes clicks
    // on them reach the button itself.
    for (QWidget* teil : {rahmen, static_cast<QWidget*>(text)})
        teil->setAttribute(Qt::WA_TransparentForMouseEvents);
    zeile->addWidget(rahmen);
    zeile->addWidget(text);
    zeile->addStretch(1);
}

void CADBefehlsZeile::setHervorgehoben(bool an) {
    // markiere calls this for every row on each move, so only the rows whose state really changes
    // are repainted.
    if (hervorgehoben_ == an) return;
    hervorgehoben_ = an;
    update();
}

QSize CADBefehlsZeile::sizeHint() const {
    // The button draws no text of its own, so the size has to come from the layout holding icon
    // and label. baueZeilen adds up these heights.
    return layout()->sizeHint();
}

void CADBefehlsZeile::paintEvent(QPaintEvent*) {
    // Only the highlight is filled; a pressed row keeps the look of its place in the list.
    if (!hervorgehoben_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor akzent = ui::qColor(ui::kelvoTheme(this).accent);
    akzent.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(akzent);
    painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()), 6));
}

// The scroll area, its column and the column's layout are each built with the one before as
// parent, so their declaration order in the class must stay as it is. The canvas is held by
// reference and has to outlive every use of the box.
CADBefehlsPaletteBox::CADBefehlsPaletteBox(ZeichenflaecheView& canvas, QWidget* parent)
    : QWidget(parent)
    , canvas_(canvas)
    , suche_(new QLineEdit(this))
    , liste_(new QScrollArea(this))
    , spalte_(new QWidget(liste_))
    , zeilenLayout_(new QVBoxLayout(spalte_))
    , leer_(new ui::KelvoThemaText(werkzeugText("cad.palette.leer"), DT::Typography::caption,
                                   ui::KelvoThemaText::Rolle::textSecondary, this)) {
    setObjectName(QStringLiteral("befehlsPalette"));
    // Marked before anything asks, so the command buttons can be left out of its accessible children.
    ui::KelvoZugangsMarken::einrichten(this);
    ui::KelvoZugangsMarken::setzeRolle(this, QAccessible::Client);
    setFixedWidth(breite);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(14, 14, 14, 14);
    stapel->setSpacing(10);

    const QString titel = werkzeugText("cad.palette.titel");
    suche_->setObjectName(QStringLiteral("befehlsPalette.suche"));
    suche_->setPlaceholderText(titel);
    suche_->setAccessibleName(titel);
    suche_->setClearButtonEnabled(false);
    // Lets eventFilter see the field's keys before the line edit handles them itself.
    suche_->installEventFilter(this);
    connect(suche_, &QLineEdit::textChanged, this, &CADBefehlsPaletteBox::anfrageGeaendert);

    liste_->setObjectName(QStringLiteral("befehlsPalette.liste"));
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    liste_->setWidgetResizable(true);
    // The rows lie on the box's material, whatever theme the window sets later.
    for (QWidget* w : {static_cast<QWidget*>(liste_), liste_->viewport(), spalte_}) {
        QPalette durchsichtig = w->palette();
        durchsichtig.setColor(QPalette::Base, Qt::transparent);
        durchsichtig.setColor(QPalette::Window, Qt::transparent);
        w->setPalette(durchsichtig);
        w->setAutoFillBackground(false);
    }
    zeilenLayout_->setContentsMargins(0, 0, 0, 0);
    zeilenLayout_->setSpacing(zeilenAbstand);
    zeilenLayout_->setAlignment(Qt::AlignTop);
    liste_->setWidget(spalte_);

    leer_->setObjectName(QStringLiteral("befehlsPalette.leer"));
    leer_->setAlignment(Qt::AlignCenter);

    // The highlight and closing keys also work while the keyboard is elsewhere in the window.
    auto* knopfZeile = new QWidget(this);
    ui::KelvoZugangsMarken::verbergen(knopfZeile);
    auto* knoepfe = new QHBoxLayout(knopfZeile);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->setSpacing(4);
    const std::pair<const char*, QKeySequence> befehle[] = {
        {"Vorheriger Befehl", QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"Nächster Befehl", QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {"Befehlspalette schließen", QKeySequence(Qt::CTRL | Qt::Key_Escape)},
    };
    // The table's order is fixed by the connections below: index 0 moves up, 1 moves down, 2
    // closes. The table and the array must have the same length.
    for (std::size_t i = 0; i < befehlsKnoepfe_.size(); ++i) {
        auto* knopf =
            new UnsichtbarerKnopf(QString::fromUtf8(befehle[i].first), befehle[i].second, knopfZeile);
        knoepfe->addWidget(knopf);
        befehlsKnoepfe_[i] = knopf;
    }
    knoepfe->addStretch(1);
    connect(befehlsKnoepfe_[0], &QAbstractButton::clicked, this, [this] {
        ZeichenPalette::hoch(canvas_.zeichenZustand());
        markiere();
    });
    connect(befehlsKnoepfe_[1], &QAbstractButton::clicked, this, [this] {
        // Moving down needs the number of rows now shown, read at the click because each query
        // rebuilds them.
        ZeichenPalette::runter(canvas_.zeichenZustand(), static_cast<int>(zeilen_.size()));
        markiere();
    });
    connect(befehlsKnoepfe_[2], &QAbstractButton::clicked, this, &CADBefehlsPaletteBox::schliessen);

    stapel->addWidget(suche_);
    stapel->addWidget(liste_);
    stapel->addWidget(leer_);
    stapel->addWidget(knopfZeile);
    // Starts hidden to match warOffen_ being false; the first aktualisiere with an open palette
    // shows it. While hidden, the buttons' shortcuts do not fire either.
    hide();
}

std::optional<int> CADBefehlsPaletteBox::hervorgehoben() const {
    if (zeilen_.empty()) return std::nullopt;
    return ZeichenPalette::hervorgehoben(canvas_.zeichenZustand(), static_cast<int>(zeilen_.size()));
}

// Compares the state's open flag with warOffen_, the last one acted on, so opening and closing
// each run once however often this is called. While the palette stays open, a query changed from
// outside rebuilds the rows, and otherwise only the highlight is renewed.
void CADBefehlsPaletteBox::aktualisiere() {
    ZeichenZustand& z = canvas_.zeichenZustand();
    const bool offen = z.paletteOffen;
    if (offen && !warOffen_) {
        warOffen_ = true;
        z.paletteSelektion = 0;
        {
            // Unblocked, the new text would run anfrageGeaendert and build the rows once more.
            const QSignalBlocker still(suche_);
            suche_->setText(QString::fromStdString(z.paletteAnfrage));
        }
        baueZeilen();
        show();
        suche_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!offen && warOffen_) {
        warOffen_ = false;
        // Asked before hiding, because hiding a widget that holds the focus already moves the
        // focus elsewhere.
        const bool hatteFokus = isAncestorOf(QApplication::focusWidget());
        hide();
        // The keyboard goes back to the plan, not to the next field in the chain.
        if (hatteFokus) canvas_.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Text typed into the field is already equal to the stored query here, so this catches only
    // changes made elsewhere. Unlike typing, it leaves the stored highlight position alone.
    if (offen && suche_->text().toStdString() != z.paletteAnfrage) {
        const QSignalBlocker still(suche_);
        suche_->setText(QString::fromStdString(z.paletteAnfrage));
        baueZeilen();
        return;
    }
    if (offen) markiere();
}

void CADBefehlsPaletteBox::anfrageGeaendert(const QString& text) {
    ZeichenZustand& z = canvas_.zeichenZustand();
    z.paletteAnfrage = text.toStdString();
    // The old position belonged to another list, so the highlight starts again at the first row.
    z.paletteSelektion = 0;
    baueZeilen();
}

void CADBefehlsPaletteBox::baueZeilen() {
    // Kept as a member because the rows know only their index into it. List and rows are always
    // replaced together, which keeps those indices valid.
    treffer_ = ZeichenPalette::treffer(canvas_.zeichenZustand());
    // Later: a row may be the one whose click runs this.
    for (CADBefehlsZeile* zeile : zeilen_) {
        // Hidden at once, since the deletion waits for the event loop and the old rows would
        // otherwise still take up room beside the new ones.
        zeile->hide();
        zeile->deleteLater();
    }
    zeilen_.clear();
    for (std::size_t i = 0; i < treffer_.size(); ++i) {
        auto* zeile = new CADBefehlsZeile(treffer_[i], spalte_);
        // The row passes its index and no text; Return does the reverse.
        connect(zeile, &QAbstractButton::clicked, this,
                [this, i] { fuehreAus(static_cast<int>(i), std::string()); });
        zeilenLayout_->addWidget(zeile);
        zeile->show();
        zeilen_.push_back(zeile);
    }
    const bool leer = treffer_.empty();
    liste_->setVisible(!leer);
    leer_->setVisible(leer);
    if (!leer) {
        // From the rows' own hints: new rows count as hidden until the layout shows them.
        int hoehe = zeilenAbstand * (static_cast<int>(zeilen_.size()) - 1);
        for (const CADBefehlsZeile* zeile : zeilen_)
            hoehe += zeile->sizeHint().height();
        // With rows 26 high, ten need 9 × 2 + 260 = 278 and fit, while eleven would need 306, so
        // the list stays at 300 and scrolls.
        liste_->setFixedHeight(std::min(hoehe, listeHoehe));
    }
    markiere();
}

void CADBefehlsPaletteBox::markiere() {
    const auto h = hervorgehoben();
    // Visits every row, not just the new one, so the previous highlight is cleared; without a
    // highlighted row all are cleared.
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        zeilen_[i]->setHervorgehoben(h && static_cast<int>(i) == *h);
    if (h) liste_->ensureWidgetVisible(zeilen_[static_cast<std::size_t>(*h)], 0, 0);
}

// A click gives the row's index with an empty query, Return gives no index but the field's text.
// The selection is made from treffer_, the list on screen.
void CADBefehlsPaletteBox::fuehreAus(std::optional<int> gewaehlt, const std::string& anfrage) {
    ZeichenZustand& z = canvas_.zeichenZustand();
    const auto befehl = ZeichenPalette::waehle(z, treffer_, gewaehlt, anfrage);
    if (!befehl) return; // stays open with its text
    ZeichenPalette::merke(z, *befehl);
    // The box follows the state before the command starts, so a command that opens a dialog does
    // not run in front of an outdated palette.
    aktualisiere();
    // An application command may open a dialog or even replace the canvas.
    const QPointer<CADBefehlsPaletteBox> selbst(this);
    ZeichenPalette::starte(canvas_.controller(), z, *befehl, canvas_.befehlAusfuehrer());
    // After the command the box may no longer exist, so no member may be touched before this
    // check.
    if (selbst) gemeldet();
}

void CADBefehlsPaletteBox::schliessen() {
    // The state changes first, then the widgets follow it, and the listener hears of it last, when
    // both agree.
    ZeichenPalette::schliessen(canvas_.zeichenZustand());
    aktualisiere();
    gemeldet();
}

void CADBefehlsPaletteBox::gemeldet() {
    if (geaendert) geaendert();
}

// Handles two events per key: the override claims it, the press acts on it. Claiming also keeps
// the invisible buttons, which carry the same combinations, from firing, so one Ctrl+Down moves
// the highlight one time. Plain Escape is not claimed here.
bool CADBefehlsPaletteBox::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt != suche_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(objekt, event);
    auto* taste = static_cast<QKeyEvent*>(event);
    const bool eigene =
        strgMit(*taste, Qt::Key_Up) || strgMit(*taste, Qt::Key_Down) || strgMit(*taste, Qt::Key_Escape);
    // Qt reports the main key as Return and the keypad's as Enter; modifiers are not checked for
    // either.
    const bool eingabe = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (event->type() == QEvent::ShortcutOverride) {
        // The field takes its keys before any window shortcut.
        if (eigene || eingabe) taste->accept();
        // Not consumed even when accepted: the accepted override makes Qt deliver the key as a
        // normal press, which the code below then handles.
        return false;
    }
    ZeichenZustand& z = canvas_.zeichenZustand();
    if (eingabe) {
        fuehreAus(std::nullopt, suche_->text().toStdString());
        return true;
    }
    if (strgMit(*taste, Qt::Key_Up)) {
        ZeichenPalette::hoch(z);
        markiere();
        return true;
    }
    if (strgMit(*taste, Qt::Key_Down)) {
        ZeichenPalette::runter(z, static_cast<int>(zeilen_.size()));
        markiere();
        return true;
    }
    if (strgMit(*taste, Qt::Key_Escape)) {
        schliessen();
        return true;
    }
    // All other keys go on to the line edit, which edits the query and so reaches
    // anfrageGeaendert.
    return QWidget::eventFilter(objekt, event);
}

void CADBefehlsPaletteBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = ui::kelvoTheme(this);
    QColor rand = ui::qColor(theme.textSecondary);
    rand.setAlphaF(0.3);
    painter.setPen(QPen(rand, 1));
    // Qt has no translucent, blurring material: the overlay colour laid on the window's ground once,
    // opaque, so the plan never shows through the entries.
    const QColor ueber = ui::qColor(DT::Color::surfaceOverlay(theme));
    const QColor grund = ui::qColor(theme.backgroundSecondary);
    const double a = ueber.alphaF();
    // Plain alpha blending per channel: an overlay of 0.5 at alpha 0.8 on a ground of 0.1 gives
    // 0.4 + 0.02 = 0.42.
    const auto mische = [a](double o, double g) { return o * a + g * (1.0 - a); };
    painter.setBrush(QColor::fromRgbF(float(mische(ueber.redF(), grund.redF())),
                                      float(mische(ueber.greenF(), grund.greenF())),
                                      float(mische(ueber.blueF(), grund.blueF()))));
    // Inset by half the pen's width so the one-pixel border lies fully inside the widget and is
    // not clipped at its edges.
    painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12));
}

} // namespace kelvo::app
