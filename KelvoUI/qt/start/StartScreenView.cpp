/*
 * Builds the start screen once from its inputs and afterwards only rearranges and recolours it.
 * The click handlers remember positions in the input vectors, so these must keep their order and
 * size for the life of the view. Resizes of the two grid containers arrive through the event
 * filter, which places the tiles or cards anew only when the number of columns changes. A click on
 * a card runs through erzeuge(), which creates the document on a later turn of the event loop and
 * ends either in the receiver's callback or in the error message. Labels in the secondary colour
 * are collected while building, so that faerbe() can recolour them on a palette change.
 */
#include "KelvoUI/qt/start/StartScreenView.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/AppBrandBackground.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/start/TemplateCardActionButton.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"
#include "KelvoUI/suite/StartScreenResources.hpp"

namespace kelvo::ui {

namespace {

namespace Typography = DesignTokens::Typography;
using DesignTokens::Layout::GlyphSize;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QPainterPath abgerundet(const QRectF& rahmen, double radius) {
    QPainterPath pfad = stetigesRundRechteck(rahmen, radius);
    return pfad;
}

// One entry tile: glyph in the accent colour, title and an optional two-line subtitle.
class EinstiegsKachel : public QAbstractButton {
public:
    // A missing subtitle becomes an empty string, which sizeHint() and paintEvent() take as a tile
    // with a title only.
    EinstiegsKachel(const StartAction& eintrag, DesignTokens::KelvoColor akzent, QWidget* parent)
        : QAbstractButton(parent)
        , glyph_(eintrag.glyph)
        , untertitel_(eintrag.subtitle ? qt(*eintrag.subtitle) : QString())
        , akzent_(akzent) {
        setText(qt(eintrag.title));
        setAccessibleName(text());
        setAccessibleDescription(untertitel_);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Lets the grid squeeze a tile far below its hint of 240; the painting then shortens the
        // title and wraps the subtitle.
        setMinimumWidth(10);
    }

    // The vertical policy is Fixed, so this height is the real one. Two subtitle lines are counted
    // even if the text needs one, which keeps tiles with subtitles equally high. With line heights
    // of 16 and 13: 16 + 2 + 26 + 12 = 56; without a subtitle 16 + 12 = 28 is raised to 40.
    QSize sizeHint() const override {
        const QFontMetrics titel(kelvoFont(Typography::body));
        const QFontMetrics neben(kelvoFont(Typography::caption));
        int hoehe = titel.height();
        if (!untertitel_.isEmpty()) hoehe += 2 + 2 * neben.height();
        return {240, std::max(40, hoehe + 12)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF rahmen = rect();
        p.fillPath(abgerundet(rahmen, 6), qColor(theme.surfaceOverlay));
        if (hasFocus()) {
            // The pen is 2 wide and centred on its path, so the path is moved in by 1 to keep the
            // ring from being cut at the widget's edge.
            p.setPen(QPen(qColor(theme.accent), 2));
            p.drawPath(abgerundet(rahmen.adjusted(1, 1, -1, -1), 6));
        }
        const double seite = DesignTokens::Layout::punkte(GlyphSize::sidebar);
        p.save();
        // The glyph is drawn at the painter's origin, so the origin is moved to 6 from the left
        // and centred vertically; restore() brings back widget coordinates for the text.
        p.translate(6, (height() - seite) / 2.0);
        KelvoGlyphView::zeichne(p, glyph_, false, seite, qColor(akzent_), theme);
        p.restore();

        // Left margin, glyph and gap. A glyph of 16 puts the text at 6 + 16 + 9 = 31 and leaves
        // 240 - 31 - 6 = 203 in a tile 240 wide. The width is held at 0 or more for very narrow
        // tiles.
        const int links = 6 + static_cast<int>(seite) + 9;
        const int breite = std::max(0, width() - links - 6);
        const QFont titelFont = kelvoFont(Typography::body);
        const QFont nebenFont = kelvoFont(Typography::caption);
        const QFontMetrics titel(titelFont);
        const QFontMetrics neben(nebenFont);
        int hoehe = titel.height();
        QRect nebenRahmen;
        if (!untertitel_.isEmpty()) {
            // Measures the wrapped subtitle at the present width. The result can be higher than
            // the rectangle passed in, hence the limit to two lines below.
            nebenRahmen = neben.boundingRect(QRect(0, 0, breite, 2 * neben.height()),
                                             Qt::TextWordWrap | Qt::AlignLeft, untertitel_);
            hoehe += 2 + std::min(nebenRahmen.height(), 2 * neben.height());
        }
        // Centres the text by the lines really used, not by the two reserved. With line heights of
        // 16 and 13 in a tile 56 high, a one-line subtitle gives 16 + 2 + 13 = 31 and y = 12, a
        // two-line one 44 and y = 6.
        int y = (height() - hoehe) / 2;
        p.setFont(titelFont);
        p.setPen(qColor(theme.textPrimary));
        p.drawText(QRect(links, y, breite, titel.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titel.elidedText(text(), Qt::ElideRight, breite));
        if (!untertitel_.isEmpty()) {
            y += titel.height() + 2;
            p.setFont(nebenFont);
            p.setPen(qColor(theme.textSecondary));
            // The rectangle is two lines high and clips the text, so a third line is not drawn;
            // unlike the title, the subtitle gets no ellipsis.
            p.drawText(QRect(links, y, breite, 2 * neben.height()),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, untertitel_);
        }
    }

private:
    KelvoGlyph glyph_;
    QString untertitel_;
    DesignTokens::KelvoColor akzent_;
};

// A template card: preview, name and a two-line description, with the invisible button on top.
class VorlagenKarte : public QWidget {
public:
    VorlagenKarte(const Template& vorlage, TemplatePreviewImage::Provider vorschau,
                  std::function<void()> klick, QWidget* parent)
        : QWidget(parent) {
        setObjectName(qt("vorlage." + vorlage.id));
        // Marked before its name is set: Qt keeps the description it made first.
        KelvoZugangsMarken::einrichten(this);
        KelvoZugangsMarken::setzeRolle(this, QAccessible::Client);
        setAccessibleName(qt(vorlage.name));
        setAccessibleDescription(qt(vorlage.description));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // ordneKarten() computes its columns with the same 200, so the two numbers have to change
        // together.
        setMinimumWidth(200);
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(6, 6, 6, 6);
        spalte->setSpacing(6);
        bild_ = new TemplatePreviewImage(vorlage, std::move(vorschau), this);
        bild_->setFixedHeight(190);
        KelvoZugangsMarken::verbergen(bild_);
        spalte->addWidget(bild_);
        name_ = new QLabel(this);
        name_->setFont(kelvoFont(Typography::body));
        name_->setText(qt(vorlage.name));
        // Without this QLabel would guess the format, and a name containing markup could be shown
        // as rich text.
        name_->setTextFormat(Qt::PlainText);
        spalte->addWidget(name_);
        beschreibung_ = new QLabel(qt(vorlage.description), this);
        beschreibung_->setObjectName("beschreibung");
        beschreibung_->setFont(kelvoFont(Typography::caption));
        beschreibung_->setTextFormat(Qt::PlainText);
        beschreibung_->setWordWrap(true);
        beschreibung_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Two lines are always reserved so cards in a row line up.
        beschreibung_->setFixedHeight(2 * QFontMetrics(beschreibung_->font()).height());
        spalte->addWidget(beschreibung_);
        knopf_ = new TemplateCardActionButton(qt(vorlage.name), qt(vorlage.description), false, true,
                                              std::move(klick), this);
        knopf_->setObjectName("karteKnopf");
        // The button is in no layout: resizeEvent() stretches it over the whole card. It has to
        // lie above the preview and the labels to receive clicks anywhere on the card.
        knopf_->raise();
    }

    QLabel* beschreibung() const { return beschreibung_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        knopf_->setGeometry(rect());
        const QFontMetrics fm(name_->font());
        // Shortened from the accessible name, which keeps the full text. Starting from the label's
        // own text would leave a name short after the card grows again. The 12 are the left and
        // right margins of 6.
        name_->setText(fm.elidedText(accessibleName(), Qt::ElideRight, std::max(0, width() - 12)));
    }
    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a point so that the 1 wide outline lies fully inside the card.
        const QPainterPath form = abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
        p.fillPath(form, qColor(theme.surfaceOverlay));
        p.setPen(QPen(qColor(theme.separator), 1));
        p.drawPath(form);
    }

private:
    TemplatePreviewImage* bild_;
    QLabel* name_;
    QLabel* beschreibung_;
    TemplateCardActionButton* knopf_;
};

// One recent document: clock glyph and the text on one line, shortened in the middle; the whole row
// reacts to clicks.
class ZuletztZeile : public QAbstractButton {
public:
    ZuletztZeile(const QString& text, QWidget* parent)
        : QAbstractButton(parent) {
        setText(text);
        setAccessibleName(text);
        setFocusPolicy(Qt::StrongFocus);
        setFont(kelvoFont(Typography::caption));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(10);
    }
    // A line height of 13 gives a row 19 high; fonts lower than 12 still give 18.
    QSize sizeHint() const override { return {200, std::max(fontMetrics().height(), 12) + 6}; }
    // The text as drawn at the current width.
    QString gezeigt() const {
        // Glyph width plus a gap of 6, the same sum paintEvent() uses for the start of the text.
        // With a glyph of 12 a row 200 wide leaves 182 for the text.
        const int seite = static_cast<int>(DesignTokens::Layout::punkte(GlyphSize::status));
        return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, width() - seite - 6));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor farbe = qColor(theme.textPrimary);
        if (hasFocus()) {
            p.setPen(QPen(qColor(theme.accent), 1));
            // Half a point inward, so the 1 wide focus frame is not cut at the edge.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        const double seite = DesignTokens::Layout::punkte(GlyphSize::status);
        p.save();
        p.translate(0, (height() - seite) / 2.0);
        KelvoGlyphView::zeichne(p, KelvoGlyph::clock, false, seite, farbe, theme);
        p.restore();
        p.setPen(farbe);
        p.setFont(font());
        const int links = static_cast<int>(seite) + 6;
        p.drawText(QRect(links, 0, width() - links, height()), Qt::AlignLeft | Qt::AlignVCenter, gezeigt());
    }
};

// The default for `fehlermeldung_`. It returns at once, since open() does not wait for the answer.
// `geschlossen` must hold a function, because it is called without a check.
void zeigeMeldung(QWidget* parent, const QString& titel, const QString& text,
                  std::function<void()> geschlossen) {
    auto* box = new QMessageBox(QMessageBox::Warning, titel, text, QMessageBox::NoButton, parent);
    box->setObjectName("vorlageFehler");
    KelvoMeldungsTexte::schlicht(*box);
    QPushButton* ok = box->addButton(qt(L10n::string("common.ok")), QMessageBox::RejectRole);
    // The one button serves as default and as escape button, so Enter and Escape both dismiss the
    // message.
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // Nobody keeps the pointer, so the box deletes itself once closed. If the parent goes first,
    // it takes the box along.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes however the box is closed, so `geschlossen` does not depend on the button
    // being pressed.
    QObject::connect(box, &QMessageBox::finished, box, [geschlossen] { geschlossen(); });
    box->open();
}

} // namespace

// Two tiles need 240 + 9 + 240 = 489: (489 + 9) / 249 is exactly 2, while 488 still gives 1. A
// width of 960 gives 3.
int StartScreenView::spaltenBudget(double breite) {
    // Converting infinity or NaN to int is undefined, so such widths are answered before the
    // division.
    if (!std::isfinite(breite)) return 1;
    return std::max(1, static_cast<int>(std::floor((breite + 9.0) / 249.0)));
}

// Both divisions round up: first the rows the budget needs, then the fewest columns that fill no
// more rows. Five tiles with a budget of 4 need 2 rows and so get 3 columns, placed 3 + 2 instead
// of 4 + 1. The result is at least 1, which ordneEinstiege() relies on when it divides by it.
int StartScreenView::ausgewogeneSpalten(int anzahl, int maxSpalten) {
    if (anzahl < 1) return 1;
    // A budget of zero or less counts as one column and cannot become a divisor.
    const int budget = maxSpalten < 2 ? 1 : maxSpalten;
    const int zeilen = (anzahl + budget - 1) / budget;
    return (anzahl + zeilen - 1) / zeilen;
}

void StartScreenView::installiereDesktopOeffner() {
    // The function captures nothing, so it stays valid after the view that installed it is gone.
    StartScreenResources::setOpener([](const std::filesystem::path& pfad) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pfad.string())));
    });
}

StartScreenView::StartScreenView(Eingaben eingaben, QWidget* parent)
    : QWidget(parent)
    , eingaben_(std::move(eingaben))
    , fehlermeldung_(zeigeMeldung) {
    setObjectName("startScreen");
    // An opener set earlier is kept.
    if (!StartScreenResources::hasOpener()) installiereDesktopOeffner();
    auto* stapel = new QGridLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    auto* hintergrund =
        new AppBrandBackground(eingaben_.identity, AppBrandBackground::Style::waves, 0.12, this);
    stapel->addWidget(hintergrund, 0, 0);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("startScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(12);
    spalte->addWidget(baueKopf());
    spalte->addWidget(baueEinstiege());
    // Sections without entries are not built at all. Without templates `kartenGitter_` therefore
    // stays null, which ordneKarten() and eventFilter() check for.
    if (!eingaben_.templates.empty()) spalte->addWidget(baueVorlagen());
    if (!eingaben_.recents.empty()) spalte->addWidget(baueZuletzt());
    // Takes up the spare height, so the sections stay together at the top of a tall window.
    spalte->addStretch(1);
    scroll_->setWidget(inhalt);
    // The same cell as the background, so the two overlap at full size; raise() then puts the
    // scroll area in front.
    stapel->addWidget(scroll_, 0, 0);
    scroll_->raise();

    // baueEinstiege() creates the tiles without placing them. This first placing uses the initial
    // width of 960 until the container's first resize reports the real one.
    ordneEinstiege();
    // Has to follow the building of the sections, because it walks the labels and the button they
    // registered.
    faerbe();
}

QWidget* StartScreenView::baueKopf() {
    auto* kopf = new QWidget;
    kopf->setObjectName("startKopf");
    // One accessibility element for the whole header: the icon and both texts are its name only.
    KelvoZugangsMarken::einrichten(kopf);
    KelvoZugangsMarken::setzeRolle(kopf, QAccessible::StaticText);
    KelvoZugangsMarken::setzeOhneKinder(kopf);
    auto* spalte = new QVBoxLayout(kopf);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    const QIcon icon = QApplication::windowIcon();
    // Without an application icon the header starts with the name and leaves no gap.
    if (!icon.isNull()) {
        auto* bild = new QLabel;
        bild->setPixmap(icon.pixmap(QSize(80, 80)));
        bild->setAlignment(Qt::AlignCenter);
        spalte->addWidget(bild);
    }
    auto* texte = new QVBoxLayout;
    texte->setSpacing(6);
    auto* name = new QLabel(qt(eingaben_.identity.name));
    name->setObjectName("startName");
    name->setFont(kelvoFont(Typography::title));
    name->setAlignment(Qt::AlignCenter);
    texte->addWidget(name);
    auto* untertitel = new QLabel(qt(L10n::string("start.subtitle")));
    untertitel->setObjectName("startUntertitel");
    untertitel->setFont(kelvoFont(Typography::body));
    untertitel->setAlignment(Qt::AlignCenter);
    // Registered for faerbe(), which gives these labels the secondary text colour.
    nebenTexte_.push_back(untertitel);
    texte->addWidget(untertitel);
    spalte->addLayout(texte);
    kopf->setAccessibleName(name->text() + ", " + untertitel->text());
    return kopf;
}

QWidget* StartScreenView::baueEinstiege() {
    einstiege_ = new QWidget;
    einstiege_->setObjectName("startEinstiege");
    einstiegsGitter_ = new QGridLayout(einstiege_);
    einstiegsGitter_->setContentsMargins(0, 0, 0, 0);
    einstiegsGitter_->setHorizontalSpacing(9);
    einstiegsGitter_->setVerticalSpacing(6);
    for (size_t i = 0; i < eingaben_.actions.size(); ++i) {
        auto* kachel = new EinstiegsKachel(eingaben_.actions[i], eingaben_.identity.accentColor, einstiege_);
        kachel->setObjectName(QString("einstieg.%1").arg(i));
        // The position is captured, not the entry, and looked up in `eingaben_` at the click.
        connect(kachel, &QAbstractButton::clicked, this, [this, i] { klick(eingaben_.actions[i]); });
        kacheln_.push_back(kachel);
    }
    // The container is a plain QWidget, so the view watches its resizes from outside to learn the
    // width available to the tiles.
    einstiege_->installEventFilter(this);
    return einstiege_;
}

void StartScreenView::ordneEinstiege() {
    const int spalten =
        ausgewogeneSpalten(static_cast<int>(kacheln_.size()), spaltenBudget(einstiegsBreite_));
    // Resizes come in long runs while a window is dragged, and most leave the column count alone.
    // The stored count starts at 0 and the computed one is at least 1, so the first call always
    // places the tiles.
    if (spalten == einstiegsSpalten_) return;
    einstiegsSpalten_ = spalten;
    // The tiles leave their old cells before any gets a new one; removeWidget() does not delete
    // them.
    for (auto* k : kacheln_)
        einstiegsGitter_->removeWidget(k);
    // The grid does not give up columns it once had. After going from 3 columns to 2, the empty
    // third would keep its stretch and claim a share of the width.
    for (int c = 0; c < einstiegsGitter_->columnCount(); ++c)
        einstiegsGitter_->setColumnStretch(c, 0);
    // Filled row by row: with 3 columns the tile at index 4 goes to row 1, column 1.
    for (size_t i = 0; i < kacheln_.size(); ++i)
        einstiegsGitter_->addWidget(kacheln_[i], static_cast<int>(i) / spalten,
                                    static_cast<int>(i) % spalten);
    // Equal stretch shares the width evenly among the columns in use.
    for (int c = 0; c < spalten; ++c)
        einstiegsGitter_->setColumnStretch(c, 1);
}

QWidget* StartScreenView::baueVorlagen() {
    vorlagen_ = new QWidget;
    vorlagen_->setObjectName("startVorlagen");
    auto* spalte = new QVBoxLayout(vorlagen_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(9);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(6);
    auto* titel = new QLabel(qt(L10n::string("start.templates")));
    titel->setFont(kelvoFont(Typography::headline));
    kopf->addWidget(titel);
    kopf->addStretch(1);
    const auto anzahl = eingaben_.templates.size();
    // The button needs both a handler and templates that do not fit: with 12 templates it is
    // absent, with 13 it appears.
    if (eingaben_.onTemplatePickerRequested && anzahl > static_cast<size_t>(maxVorlagen)) {
        alleVorlagen_ = new QPushButton(qt(L10n::string("start.templates.all")));
        alleVorlagen_->setObjectName("alleVorlagen");
        alleVorlagen_->setFlat(true);
        alleVorlagen_->setFont(kelvoFont(Typography::caption));
        connect(alleVorlagen_, &QPushButton::clicked, this, [this] {
            if (eingaben_.onTemplatePickerRequested) eingaben_.onTemplatePickerRequested();
        });
        kopf->addWidget(alleVorlagen_);
    }
    spalte->addLayout(kopf);
    auto* gitter = new QWidget;
    gitter->setObjectName("startKarten");
    kartenGitter_ = new QGridLayout(gitter);
    kartenGitter_->setContentsMargins(0, 0, 0, 0);
    kartenGitter_->setSpacing(9);
    // Also bounds the positions the cards capture, so each of them is valid in
    // `eingaben_.templates`.
    const size_t gezeigt = std::min(anzahl, static_cast<size_t>(maxVorlagen));
    for (size_t i = 0; i < gezeigt; ++i) {
        const Template& vorlage = eingaben_.templates[i];
        auto* karte = new VorlagenKarte(
            vorlage, eingaben_.templatePreview, [this, i] { erzeuge(eingaben_.templates[i]); }, gitter);
        nebenTexte_.push_back(static_cast<VorlagenKarte*>(karte)->beschreibung());
        karten_.push_back(karte);
    }
    gitter->installEventFilter(this);
    spalte->addWidget(gitter);
    // The container has not been laid out yet, so this placing uses a provisional width; the
    // resize seen by the filter corrects it.
    ordneKarten();
    return vorlagen_;
}

void StartScreenView::ordneKarten() {
    if (!kartenGitter_) return;
    const int breite = kartenGitter_->parentWidget()->width();
    // n cards need 200n + 9(n - 1), so one gap is added before dividing by 209: a width of 409
    // gives 2 columns, 408 gives 1. Unlike the tiles, cards are not balanced: five cards at a
    // width of 960 stand as 4 + 1.
    const int spalten = std::max(1, (breite + 9) / (200 + 9));
    // As with the tiles, only a changed count moves the cards; `kartenSpalten_` starts at 0, so
    // the first call goes through.
    if (spalten == kartenSpalten_) return;
    kartenSpalten_ = spalten;
    for (auto* k : karten_)
        kartenGitter_->removeWidget(k);
    // Clears the stretch of columns that a narrower arrangement no longer uses.
    for (int c = 0; c < kartenGitter_->columnCount(); ++c)
        kartenGitter_->setColumnStretch(c, 0);
    for (size_t i = 0; i < karten_.size(); ++i)
        kartenGitter_->addWidget(karten_[i], static_cast<int>(i) / spalten, static_cast<int>(i) % spalten);
    for (int c = 0; c < spalten; ++c)
        kartenGitter_->setColumnStretch(c, 1);
}

QWidget* StartScreenView::baueZuletzt() {
    auto* bereich = new QWidget;
    bereich->setObjectName("startZuletzt");
    auto* spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    auto* titel = new QLabel(qt(L10n::string("start.recents")));
    titel->setFont(kelvoFont(Typography::caption));
    nebenTexte_.push_back(titel);
    spalte->addWidget(titel);
    for (size_t i = 0; i < eingaben_.recents.size(); ++i) {
        auto* zeile = new ZuletztZeile(qt(eingaben_.recents[i]), bereich);
        zeile->setObjectName(QString("zuletzt.%1").arg(i));
        const int position = static_cast<int>(i);
        // The callback receives the row's position in `recents`, not its text, so the texts may
        // repeat.
        connect(zeile, &QAbstractButton::clicked, this, [this, position] {
            if (eingaben_.onOpenRecent) eingaben_.onOpenRecent(position);
        });
        spalte->addWidget(zeile);
    }
    return bereich;
}

bool StartScreenView::eventFilter(QObject* objekt, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (objekt == einstiege_) {
            // Stored before placing, because ordneEinstiege() reads the width from this field and
            // not from the widget.
            einstiegsBreite_ = einstiege_->width();
            ordneEinstiege();
        } else if (kartenGitter_ && objekt == kartenGitter_->parentWidget()) {
            ordneKarten();
        }
    }
    // The resize is only observed: passing it on lets the container handle it as usual.
    return QWidget::eventFilter(objekt, event);
}

void StartScreenView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Recolouring sets palettes on child widgets only, so it does not bring a further palette
    // change to this view.
    if (event->type() == QEvent::PaletteChange) faerbe();
}

void StartScreenView::faerbe() {
    const DesignTokens::Theme theme = kelvoTheme(this);
    for (auto* label : nebenTexte_) {
        // Changes one role in a copy of the label's own palette and leaves its other colours as
        // they are.
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, qColor(theme.textSecondary));
        label->setPalette(p);
    }
    if (alleVorlagen_) {
        QPalette p = alleVorlagen_->palette();
        p.setColor(QPalette::ButtonText, qColor(eingaben_.identity.accentColor));
        alleVorlagen_->setPalette(p);
    }
}

// For these two kinds the view's callback goes before the entry's own action. If the callback is
// not set, the entry's action is the fallback, and with neither the click does nothing.
void StartScreenView::klick(const StartAction& eintrag) {
    if (eintrag.kind == StartActionKind::contentPacks && eingaben_.onContentPacksRequested)
        eingaben_.onContentPacksRequested();
    else if (eintrag.kind == StartActionKind::templatePicker && eingaben_.onTemplatePickerRequested)
        eingaben_.onTemplatePickerRequested();
    else if (eintrag.action)
        eintrag.action();
}

void StartScreenView::erzeuge(const Template& vorlage) {
    // Further clicks are dropped from the first click until the creation has ended, so a double
    // click makes one document.
    if (erzeugtGerade_) return;
    erzeugtGerade_ = true;
    // On the next turn of the event loop, so the click returns first.
    QTimer::singleShot(0, this, [this, vorlage] {
        std::filesystem::path datei;
        // Covers the creation alone, so an exception from the receiver below is not reported as a
        // failed template.
        try {
            datei = vorlage.createTemporaryDocument(TemplateContext::empty());
        } catch (...) {
            // Whatever failed, the message names the template.
            erzeugtGerade_ = false;
            // Stored before the call, since zeigeFehler() takes the template's name from here.
            erzeugenFehlgeschlagen_ = vorlage.name;
            zeigeFehler();
            return;
        }
        // Reset before the receiver is called, so the view already accepts new clicks while it
        // runs.
        erzeugtGerade_ = false;
        if (eingaben_.onTemplateCreated) eingaben_.onTemplateCreated(vorlage, datei);
    });
}

void StartScreenView::zeigeFehler() {
    // With an empty message function nothing is shown and the stored name stays readable through
    // erzeugenFehlgeschlagen().
    if (!erzeugenFehlgeschlagen_ || !fehlermeldung_) return;
    // The text is composed now, while the name is still set; the name is cleared only when the
    // message reports that it was closed.
    fehlermeldung_(this, qt(L10n::string("template.picker.error.title")),
                   qt(L10n::string("template.picker.error.message", *erzeugenFehlgeschlagen_)),
                   [this] { erzeugenFehlgeschlagen_.reset(); });
}

} // namespace kelvo::ui
