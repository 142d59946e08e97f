/*
 * Lays out a check result as a fixed-width card with a glyph on the left and a column of title,
 * reasons and close button on the right. The result is taken once in the constructor and decides
 * the glyph, the title and whether reasons are listed. Colours are not fixed at that point: the
 * glyph is recoloured on every palette change, and the card's background is looked up at each
 * paint.
 */
#include "KelvoCADAppLib/sheets/LernpaketHinweisView.hpp"

#include "KelvoCADAppLib/text/CADSchriften.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;

constexpr DT::FontToken callout = CADSchriften::callout;
constexpr int rand = 9;

const QColor gruen(52, 199, 89);

// Plain text keeps characters such as "<" in a message from being read as markup. Wrapping lets a
// long line grow in height, which sizeHint() accounts for.
QLabel* zeile(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setWordWrap(true);
    l->setFont(ui::kelvoFont(callout));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return l;
}

} // namespace

LernpaketHinweisView::LernpaketHinweisView(cad::CADLernpaketPruefErgebnis ergebnis,
                                           std::function<void()> schliessen, QWidget* parent)
    : QFrame(parent)
    , ergebnis_(std::move(ergebnis))
    , schliessenAktion_(std::move(schliessen)) {
    setObjectName(QStringLiteral("lernpaketHinweis"));
    // One element that contains its children.
    ui::KelvoZugangsMarken::einrichten(this);
    ui::KelvoZugangsMarken::setzeRolle(this, QAccessible::Grouping);
    setFixedWidth(breite);
    // paintEvent() fills only the rounded shape, so the corners outside it have to stay
    // transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(rand, rand, rand, rand);
    reihe->setSpacing(9);
    reihe->setAlignment(Qt::AlignTop);

    const bool gueltig = ergebnis_.gueltig;
    glyph_ = new ui::KelvoGlyphView(gueltig ? ui::KelvoGlyph::checkCircle : ui::KelvoGlyph::warning, gueltig,
                                    DT::Layout::GlyphSize::toolbar, this);
    reihe->addWidget(glyph_, 0, Qt::AlignTop);

    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    spalte->setContentsMargins(0, 0, 0, 0);
    if (gueltig) {
        titel_ = zeile(inspektorText("cad.lernpaket.pruefung.bestanden"), this);
    } else {
        titel_ = zeile(inspektorText("cad.lernpaket.pruefung.fehlerTitel"), this);
        // Changes a copy of the label's font, so the callout size set by zeile() is kept and only
        // the weight differs.
        QFont fett = titel_->font();
        fett.setBold(true);
        titel_->setFont(fett);
    }
    spalte->addWidget(titel_);
    if (!gueltig) {
        // A failed check without reasons shows the title alone. The labels belong to the banner as
        // their parent, and gruende_ only refers to them.
        for (const auto& grund : ergebnis_.gruende) {
            auto* l = zeile(QStringLiteral("• ") + inspektorText(grund), this);
            gruende_.push_back(l);
            spalte->addWidget(l);
        }
    }
    schliessen_ = new QPushButton(inspektorText("cad.lernpaket.pruefung.schliessen"), this);
    schliessen_->setFlat(true);
    schliessen_->setFont(ui::kelvoFont(callout));
    schliessen_->setCursor(Qt::PointingHandCursor);
    schliessen_->setObjectName(QStringLiteral("cad.lernpaket.pruefung.schliessen"));
    connect(schliessen_, &QPushButton::clicked, this, [this] {
        // An empty callback makes the button do nothing. The banner doesn't hide itself, so
        // removing it is up to the callback.
        if (schliessenAktion_) schliessenAktion_();
    });
    spalte->addWidget(schliessen_, 0, Qt::AlignLeading);
    reihe->addLayout(spalte, 1);

    auto* schatten = new QGraphicsDropShadowEffect(this);
    schatten->setColor(QColor(0, 0, 0, 84));
    schatten->setBlurRadius(6);
    schatten->setOffset(0, 2);
    setGraphicsEffect(schatten);
    // Comes after the glyph has been created, because it reads and sets the glyph's palette.
    farbenAbgleichen();
}

QSize LernpaketHinweisView::sizeHint() const {
    // Wrapped lines make the height depend on the width, so the layout is asked for its height at
    // exactly the fixed 380. minimumSizeHint() returns the same size.
    return {breite, layout()->totalHeightForWidth(breite)};
}

void LernpaketHinweisView::farbenAbgleichen() {
    // Starts from the glyph's current palette so that only the WindowText role changes. Success
    // uses the fixed green, failure the warning colour of the current theme.
    QPalette p = glyph_->palette();
    p.setColor(QPalette::WindowText,
               ergebnis_.gueltig ? gruen : ui::qColor(DT::Color::warning(ui::kelvoTheme(this))));
    glyph_->setPalette(p);
}

void LernpaketHinweisView::changeEvent(QEvent* event) {
    // The new palette is set on the glyph, not on the banner, so this doesn't trigger itself
    // again. The event still goes on to QFrame.
    if (event->type() == QEvent::PaletteChange) farbenAbgleichen();
    QFrame::changeEvent(event);
}

void LernpaketHinweisView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto thema = ui::kelvoTheme(this);
    // Half a pixel is taken off each side, so at 380 wide the shape runs from 0.5 to 379.5 and its
    // smoothed edge stays inside the widget.
    QPainterPath form = ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    // The card is set off by its shadow alone, with no outline.
    p.fillPath(form, ui::qColor(DT::Color::backgroundSecondary(thema)));
}

} // namespace kelvo::app
