/*
 * Builds a window-modal dialog that edits guides as table rows and margins as number fields. The
 * host's data stays behind bindungen_: each change reads a fresh copy, alters it and hands it
 * back. Edits within a row go through aendereGuide and leave the widgets standing, while adding
 * and removing end in neuLaden, which rebuilds the rows and refreshes the margin fields. Margin
 * edits go through aendereRaender, which also updates the column stepper. themaAbgleichen applies
 * colours and icons when the sheet is shown and again after a paint has found a different theme.
 */
#include "KelvoUI/qt/canvas/GuidesEditorSheet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

namespace Typo = DesignTokens::Typography;
using Rolle = KelvoThemaText::Rolle;

// Looked up at the moment of the call, so a text already placed in a widget stays as it is until
// that widget is built again.
QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

// Column widths of the guide table, shared by the header and every row.
constexpr int breiteRichtung = 110;
constexpr int breitePosition = 80;
constexpr int breiteStil = 130;
constexpr int breiteFarbe = 92;
constexpr int breiteSichtbar = 60;
constexpr int breiteGesperrt = 56;
constexpr int breiteEntfernen = 36;
// Gap between cells. The header and the guide rows both use it with zero margins, so equal cell
// widths are enough to line the columns up.
constexpr int abstand = 6;

// A 16 × 16 rounded swatch of the guide's colour with a faint inner outline.
class Farbfeld : public QWidget {
public:
    explicit Farbfeld(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(16, 16);
        setObjectName(QStringLiteral("swatch"));
    }
    void setFarbe(const QColor& farbe) {
        farbe_ = farbe;
        update();
    }
    QColor farbe() const { return farbe_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pfad = stetigesRundRechteck(QRectF(0, 0, 16, 16), 3);
        p.fillPath(pfad, farbe_);
        QColor rand = palette().color(QPalette::WindowText);
        rand.setAlphaF(0.2f);
        p.setPen(QPen(rand, 1));
        // The outline is inset by half its pen width, so the one-pixel stroke runs from 0 to 1 and
        // is not cut off at the widget's edge. The radius shrinks by the same half, from 3 to 2.5.
        p.drawPath(stetigesRundRechteck(QRectF(0.5, 0.5, 15, 15), 2.5));
    }

private:
    QColor farbe_;
};

// Template icons follow the application palette; a sheet on a dark host needs its own theme's text.
QIcon glyphIcon(KelvoGlyph glyph, double seite, const DesignTokens::Theme& theme) {
    // Drawn at double resolution: a side of 12 gives 24 × 24 pixels. The ratio has to be set
    // before the painter opens, so that the glyph can still be drawn in 12-unit coordinates.
    QPixmap bild(QSize(int(seite * 2), int(seite * 2)));
    bild.setDevicePixelRatio(2);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    KelvoGlyphView::zeichne(p, glyph, false, seite, qColor(theme.textPrimary), theme);
    // The painter has to release the pixmap before it is copied into the icon.
    p.end();
    return QIcon(bild);
}

// Puts a widget at the left of a fixed-width cell, the stretch taking up the rest. The cell owns
// the widget through its layout but has no parent itself until the caller adds it to a layout.
QWidget* zelle(QWidget* inhalt, int breite) {
    auto* z = new QWidget;
    z->setFixedWidth(breite);
    auto* l = new QHBoxLayout(z);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    l->addWidget(inhalt);
    l->addStretch();
    return z;
}

// Named by the column for assistive tools; Qt would name it by the entry it shows.
QComboBox* auswahl(const QString& name) {
    auto* box = new QComboBox;
    KelvoTitelZugang::einrichten(box, name);
    return box;
}

QString dezimalTrenner() {
    return QString::fromStdString(Locale::current().decimalSeparator());
}

QString gruppenTrenner() {
    return QString::fromStdString(Locale::current().groupingSeparator());
}

// The shortest text that reads back as the same number, in the user's decimal format (grouped
// thousands, the locale's decimal separator).
QString zahlText(double wert) {
    // Fixed notation never uses an exponent, so the buffer has to hold the longest double: 309
    // digits for the largest, and under 330 characters for the smallest fractions.
    char puffer[400];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (fehler != std::errc()) return QString();
    const std::string roh(puffer, ende);
    // The sign is set apart so that grouping counts digits only, and punkt falls at the end of the
    // text when there is no fraction.
    const size_t start = roh.front() == '-' ? 1 : 0;
    const size_t punkt = std::min(roh.find('.'), roh.size());
    QString text = QString::fromLatin1(roh.substr(0, start));
    for (size_t i = start; i < punkt; ++i) {
        // A separator goes in wherever a multiple of three integer digits remains: in 12345.5 that
        // is before the 3, giving 12,345.5 with English separators. The test against start keeps
        // -123 from becoming -,123.
        if (i > start && (punkt - i) % 3 == 0) text += gruppenTrenner();
        text += QLatin1Char(roh[i]);
    }
    if (punkt < roh.size()) text += dezimalTrenner() + QString::fromLatin1(roh.substr(punkt + 1));
    return text;
}

std::optional<double> zahlLesen(const QString& text) {
    QString t = text.trimmed();
    // Grouping marks must go before the decimal separator is replaced. With German separators
    // 1.234,5 becomes 1234,5 and then 1234.5; the other way round both marks would be points and
    // the grouping step would remove them alike.
    if (!gruppenTrenner().isEmpty()) t.remove(gruppenTrenner());
    std::string s = t.replace(dezimalTrenner(), QStringLiteral(".")).toStdString();
    // from_chars does not accept a leading plus sign, though users may type one.
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    // The whole text has to be consumed, so 12abc is refused although its start reads as 12. The
    // finiteness test is needed because from_chars also accepts words such as inf and nan.
    if (s.empty() || fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

// A plain number field: the value in the user's decimal format, taken as typed on Return or when the
// field is left (no range, no steps, no dragging); text that does not read as a number shows the value
// again and writes nothing.
class Zahlenfeld : public QLineEdit {
public:
    Zahlenfeld(double wert, const QString& name, int breite, std::function<void(double)> geaendert)
        : geaendert_(std::move(geaendert)) {
        setAccessibleName(name);
        setFixedWidth(breite);
        setzeWert(wert);
        connect(this, &QLineEdit::editingFinished, this, [this] { uebernehmen(); });
    }
    void setzeWert(double wert) {
        wert_ = wert;
        // A refresh from outside must not wipe out what the user is typing. The new value is still
        // remembered in wert_, so input that does not parse falls back to it.
        if (!(hasFocus() && isModified())) {
            setText(zahlText(wert));
            setModified(false);
        }
    }

private:
    void uebernehmen() {
        // editingFinished can arrive on Return and again when focus leaves. The modified flag lets
        // only the first report an edit, and a visit without typing writes nothing.
        if (!isModified()) return;
        setModified(false);
        const auto gelesen = zahlLesen(text());
        if (!gelesen) {
            setText(zahlText(wert_));
            return;
        }
        wert_ = *gelesen;
        // Shown again in normal form, so with English separators a typed 1234.50 turns into
        // 1,234.5 before the callback passes the number on.
        setText(zahlText(wert_));
        geaendert_(wert_);
    }
    std::function<void(double)> geaendert_;
    double wert_ = 0;
};

} // namespace

Guide GuidesEditorSheet::neueGuide() {
    return Guide{kelvo::UUID::generate(),
                 "",
                 GuideOrientation::horizontal,
                 100,
                 "#1D4ED8",
                 GuideLineStyle::solid,
                 true,
                 false};
}

GuidesEditorSheet::GuidesEditorSheet(Bindungen bindungen, QWidget* fenster)
    : QDialog(fenster)
    , bindungen_(std::move(bindungen)) {
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("guidesEditorSheet"));
    setWindowTitle(text("common.guides.title"));
    setMinimumSize(mindestBreite, mindestHoehe);
    // The margin grid's four cells want a little more than the minimum.
    resize(720, 560);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* kopf = new QWidget;
    auto* kopfZeile = new QHBoxLayout(kopf);
    kopfZeile->setContentsMargins(9, 9, 9, 9);
    auto* titel = new KelvoThemaText(text("common.guides.title"), Typo::title, Rolle::textPrimary);
    titel->setObjectName(QStringLiteral("title"));
    kopfZeile->addWidget(titel);
    kopfZeile->addStretch();
    fertig_ = new QToolButton;
    fertig_->setObjectName(QStringLiteral("done"));
    fertig_->setText(text("common.done"));
    fertig_->setAutoRaise(false);
    // Closing the sheet writes no data of its own: the controls hand their changes to the bindings
    // as they report them, and nothing here rolls those changes back.
    connect(fertig_, &QToolButton::clicked, this, &QDialog::accept);
    kopfZeile->addWidget(fertig_);
    spalte->addWidget(kopf);
    spalte->addWidget(new KelvoTrennlinie);

    auto* rollen = new QScrollArea;
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->viewport()->setAutoFillBackground(false);
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* liste = new QVBoxLayout(inhalt);
    liste->setContentsMargins(9, 9, 9, 9);
    liste->setSpacing(9);
    liste->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    liste->addWidget(new KelvoThemaText(text("common.guides.sectionGuides"), Typo::body, Rolle::textPrimary));
    auto* kopfzeile = new QWidget;
    auto* kopfLayout = new QHBoxLayout(kopfzeile);
    kopfLayout->setContentsMargins(0, 0, 0, 0);
    kopfLayout->setSpacing(abstand);
    const std::pair<const char*, int> spalten[] = {{"common.orientation", breiteRichtung},
                                                   {"common.guides.columnPosition", breitePosition},
                                                   {"common.guides.columnStyle", breiteStil},
                                                   {"common.color", breiteFarbe},
                                                   {"common.guides.columnVisible", breiteSichtbar},
                                                   {"common.guides.columnLocked", breiteGesperrt},
                                                   {"", breiteEntfernen}};
    // Each heading sits in a cell of its column's width, so this list has to follow the order in
    // which baueZeile adds its widgets.
    for (const auto& [key, breite] : spalten) {
        auto* t = new KelvoThemaText(*key ? text(key) : QString(), Typo::caption, Rolle::textSecondary);
        kopfLayout->addWidget(zelle(t, breite));
    }
    kopfLayout->addStretch();
    liste->addWidget(kopfzeile);
    liste->addWidget(new KelvoTrennlinie);

    // Shown in place of the rows while there are no guides; neuLaden switches between the two.
    leer_ = new KelvoThemaText(text("common.guides.empty"), Typo::caption, Rolle::textSecondary);
    leer_->setObjectName(QStringLiteral("empty"));
    leer_->setContentsMargins(0, 6, 0, 6);
    liste->addWidget(leer_);
    auto* zeilen = new QWidget;
    zeilenListe_ = new QVBoxLayout(zeilen);
    zeilenListe_->setContentsMargins(0, 0, 0, 0);
    zeilenListe_->setSpacing(9);
    liste->addWidget(zeilen);

    hinzufuegen_ = new QToolButton;
    hinzufuegen_->setObjectName(QStringLiteral("addGuide"));
    hinzufuegen_->setText(text("common.guides.addGuide"));
    hinzufuegen_->setIconSize(QSize(12, 12));
    hinzufuegen_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    hinzufuegen_->setAutoRaise(true);
    connect(hinzufuegen_, &QToolButton::clicked, this, &GuidesEditorSheet::addGuide);
    liste->addWidget(hinzufuegen_);
    liste->addWidget(new KelvoTrennlinie);

    liste->addWidget(
        new KelvoThemaText(text("common.guides.sectionMargins"), Typo::body, Rolle::textPrimary));
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(16);
    raster->setVerticalSpacing(8);
    const MarginSettings m = bindungen_.margins();
    using Feld = double MarginSettings::*;
    // neuLaden refreshes these fields by index from a list of its own. A margin added or moved
    // here has to take the same place there, or fields would show each other's values.
    const std::pair<const char*, Feld> felder[] = {
        {"common.guides.marginTop", &MarginSettings::top},
        {"common.guides.marginBottom", &MarginSettings::bottom},
        {"common.guides.marginLeft", &MarginSettings::left},
        {"common.guides.marginRight", &MarginSettings::right},
        {"common.guides.marginHeader", &MarginSettings::header},
        {"common.guides.marginFooter", &MarginSettings::footer},
        {"common.guides.marginGutter", &MarginSettings::gutter},
        {"common.guides.marginColumnGutter", &MarginSettings::columnGutter},
    };
    int i = 0;
    for (const auto& [key, feld] : felder) {
        auto* z = new QWidget;
        auto* l = new QHBoxLayout(z);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(abstand);
        auto* beschriftung = new KelvoThemaText(text(key), Typo::caption, Rolle::textSecondary);
        beschriftung->setFixedWidth(84);
        l->addWidget(beschriftung);
        // The member pointer is captured by value because the callback runs long after this loop
        // and its array are gone. One lambda thus serves all eight margins.
        auto* zahl = new Zahlenfeld(m.*feld, text(key), 64, [this, feld = feld](double wert) {
            aendereRaender([&](MarginSettings& r) { r.*feld = wert; });
        });
        // The localisation key doubles as object name and as the key by which randFeld finds the
        // field.
        zahl->setObjectName(QString::fromLatin1(key));
        l->addWidget(zahl);
        randFelder_.emplace_back(key, zahl);
        // Four cells to a row: field 5 lands in row 1, column 1. The eight fields fill rows 0 and
        // 1, which leaves row 2 for the column stepper.
        raster->addWidget(z, i / 4, i % 4);
        ++i;
    }
    auto* spaltenZeile = new QWidget;
    auto* sl = new QHBoxLayout(spaltenZeile);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(abstand);
    auto* spaltenName = new KelvoThemaText(text("common.guides.columns"), Typo::caption, Rolle::standard);
    spaltenName->setFixedWidth(84);
    sl->addWidget(spaltenName);
    spaltenText_ = new QLabel;
    spaltenText_->setObjectName(QStringLiteral("columnsValue"));
    spaltenText_->setFont(
        kelvoFont({Typo::caption.familie, Typo::caption.pixelSize, Typo::caption.gewicht, true}));
    sl->addWidget(spaltenText_);
    spaltenMinus_ = new QToolButton;
    spaltenMinus_->setObjectName(QStringLiteral("columnsDecrement"));
    spaltenMinus_->setText(QStringLiteral("−"));
    spaltenMinus_->setAccessibleName(text("common.guides.columns"));
    spaltenPlus_ = new QToolButton;
    spaltenPlus_->setObjectName(QStringLiteral("columnsIncrement"));
    spaltenPlus_->setText(QStringLiteral("+"));
    spaltenPlus_->setAccessibleName(text("common.guides.columns"));
    // Like a stepper of 1…12: a step leaves the range never, a stored value outside it steps into it.
    connect(spaltenMinus_, &QToolButton::clicked, this, [this] {
        aendereRaender([](MarginSettings& r) {
            // The test stops a value already at or below the minimum from being moved by a
            // decrement, while the clamp pulls in values far above the range: a stored 20 steps to
            // 12, not 19.
            if (r.columns > kleinsteSpalten)
                r.columns = std::clamp(r.columns - 1, kleinsteSpalten, meisteSpalten);
        });
    });
    connect(spaltenPlus_, &QToolButton::clicked, this, [this] {
        aendereRaender([](MarginSettings& r) {
            // The mirror case: a stored -5 steps up to 1, while a count of 12 or more stays as it
            // is.
            if (r.columns < meisteSpalten)
                r.columns = std::clamp(r.columns + 1, kleinsteSpalten, meisteSpalten);
        });
    });
    sl->addWidget(spaltenMinus_);
    sl->addWidget(spaltenPlus_);
    raster->addWidget(spaltenZeile, 2, 0);
    // The empty fifth column takes the spare width, so the cells stay together at the left when
    // the sheet is widened.
    raster->setColumnStretch(4, 1);
    liste->addLayout(raster);
    liste->addStretch();

    // The content widget must already have its layout when it is handed over; Qt does not show a
    // scroll area's widget whose layout is added later.
    rollen->setWidget(inhalt);
    spalte->addWidget(rollen, 1);
    // Has to come last, as it fills the row list, the empty note, the margin fields and the
    // stepper created above.
    neuLaden();
}

void GuidesEditorSheet::showEvent(QShowEvent* event) {
    // Done before the base class handles the event, so the palette and the icon of the add button
    // are in place for the first paint.
    themaAbgleichen();
    QDialog::showEvent(event);
}

void GuidesEditorSheet::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundPrimary));
    // A window does not take its parent's palette: follow a theme changed while the sheet is open.
    if (theme != angewandt_) QTimer::singleShot(0, this, [this] { themaAbgleichen(); });
}

// Safe to call repeatedly, since an unchanged theme returns at once. paintEvent defers its call
// through a timer because changing palette and style sheet in the middle of painting would disturb
// the paint under way; the timer is bound to the sheet and lapses if the sheet is destroyed first.
void GuidesEditorSheet::themaAbgleichen() {
    const auto theme = kelvoTheme(this);
    if (theme == angewandt_) return;
    // Recording the theme ends the cycle: the update() below brings another paint, which then
    // finds nothing left to apply.
    angewandt_ = theme;
    setPalette(kelvoPalette(theme));
    hinzufuegen_->setIcon(glyphIcon(KelvoGlyph::plus, 12, theme));
    // Only rows that already exist need new icons; later ones take the current theme's icon in
    // baueZeile.
    for (QWidget* zeile : zeilen())
        if (auto* knopf = zeile->findChild<QToolButton*>(QStringLiteral("remove")))
            knopf->setIcon(glyphIcon(KelvoGlyph::trash, 16, theme));
    // The prominent action: accent fill, white label.
    fertig_->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border-radius: 5px; "
                                          "padding: 3px 12px; }")
                               .arg(qColor(theme.accent).name()));
    update();
}

QWidget* GuidesEditorSheet::baueZeile(const Guide& g) {
    // The callbacks capture the id, not the guide or its index. The reference may point into a
    // list that is gone once neuLaden returns, and an index would shift when an earlier guide is
    // removed.
    const kelvo::UUID id = g.id;
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("guideRow"));
    zeile->setProperty("guideID", QString::fromStdString(id.uuidString()));
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);

    auto* richtung = auswahl(text("common.orientation"));
    richtung->setObjectName(QStringLiteral("orientation"));
    for (auto o : allGuideOrientations)
        richtung->addItem(QString::fromStdString(label(o)));
    // The entries were added in list order, which matches the enum's numbering: horizontal is 0,
    // vertical is 1. Reordering one without the other would select and store the wrong
    // orientation.
    richtung->setCurrentIndex(static_cast<int>(g.orientation));
    richtung->setFixedWidth(breiteRichtung);
    // activated reports choices by the user only, so setting the index from code does not write
    // back to the host.
    connect(richtung, &QComboBox::activated, this, [this, id](int index) {
        aendereGuide(id,
                     [&](Guide& x) { x.orientation = allGuideOrientations.at(static_cast<size_t>(index)); });
    });
    l->addWidget(richtung);

    auto* position =
        new Zahlenfeld(g.position, text("common.guides.columnPosition"), breitePosition,
                       [this, id](double wert) { aendereGuide(id, [&](Guide& x) { x.position = wert; }); });
    position->setObjectName(QStringLiteral("position"));
    l->addWidget(position);

    auto* stil = auswahl(text("common.guides.columnStyle"));
    stil->setObjectName(QStringLiteral("lineStyle"));
    for (auto s : allGuideLineStyles)
        stil->addItem(QString::fromStdString(label(s)));
    // Relies on the same match of order and numbering as the orientation box: solid 0, dashed 1,
    // dotted 2.
    stil->setCurrentIndex(static_cast<int>(g.lineStyle));
    stil->setFixedWidth(breiteStil);
    connect(stil, &QComboBox::activated, this, [this, id](int index) {
        aendereGuide(id, [&](Guide& x) { x.lineStyle = allGuideLineStyles.at(static_cast<size_t>(index)); });
    });
    l->addWidget(stil);

    auto* farbe = new QWidget;
    farbe->setFixedWidth(breiteFarbe);
    auto* fl = new QHBoxLayout(farbe);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(abstand);
    auto* feld = new Farbfeld(farbe);
    feld->setFarbe(qColor(g.color()));
    auto* hex = new QLineEdit(QString::fromStdString(g.colorHex));
    hex->setObjectName(QStringLiteral("colorHex"));
    hex->setAccessibleName(text("common.color"));
    // Stored as typed; the swatch shows what the lenient reader makes of it.
    connect(hex, &QLineEdit::textEdited, this, [this, id, feld](const QString& t) {
        // Runs on each keystroke, so half-typed colours reach the host too. The swatch is updated
        // directly because aendereGuide rebuilds nothing; it lives in the same cell as the text
        // field, so the captured pointer lasts as long as the signal can fire.
        const std::string hexText = t.toStdString();
        feld->setFarbe(qColor(HexColor::color(hexText)));
        aendereGuide(id, [&](Guide& x) { x.colorHex = hexText; });
    });
    fl->addWidget(feld);
    fl->addWidget(hex, 1);
    l->addWidget(farbe);

    auto* sichtbar = new KelvoSchalter;
    sichtbar->setObjectName(QStringLiteral("isVisible"));
    sichtbar->setAccessibleName(text("common.guides.columnVisible"));
    // Set before the signal is connected, as toggled also fires for changes made by code and
    // building a row would otherwise write to the host. The locked switch below keeps the same
    // order.
    sichtbar->setChecked(g.isVisible);
    connect(sichtbar, &QAbstractButton::toggled, this,
            [this, id](bool an) { aendereGuide(id, [&](Guide& x) { x.isVisible = an; }); });
    l->addWidget(zelle(sichtbar, breiteSichtbar));

    auto* gesperrt = new KelvoSchalter;
    gesperrt->setObjectName(QStringLiteral("isLocked"));
    gesperrt->setAccessibleName(text("common.guides.columnLocked"));
    gesperrt->setChecked(g.isLocked);
    connect(gesperrt, &QAbstractButton::toggled, this,
            [this, id](bool an) { aendereGuide(id, [&](Guide& x) { x.isLocked = an; }); });
    l->addWidget(zelle(gesperrt, breiteGesperrt));

    auto* entfernen = new QToolButton;
    entfernen->setObjectName(QStringLiteral("remove"));
    entfernen->setIcon(glyphIcon(KelvoGlyph::trash, 16, kelvoTheme(this)));
    entfernen->setIconSize(QSize(16, 16));
    entfernen->setAutoRaise(true);
    entfernen->setAccessibleName(text("common.guides.removeGuide"));
    kelvoTooltip(entfernen, text("common.guides.removeGuide"));
    // Queued: the click's own button goes with the row it removes.
    connect(
        entfernen, &QToolButton::clicked, this, [this, id] { removeGuide(id); }, Qt::QueuedConnection);
    l->addWidget(zelle(entfernen, breiteEntfernen));
    l->addStretch();
    return zeile;
}

// The new guide goes to the end of the list, hence to the bottom of the table and, in the overlay,
// over the earlier guides.
void GuidesEditorSheet::addGuide() {
    auto liste = bindungen_.guides();
    liste.push_back(neueGuide());
    bindungen_.setGuides(std::move(liste));
    neuLaden();
}

void GuidesEditorSheet::removeGuide(const kelvo::UUID& id) {
    auto liste = bindungen_.guides();
    // Takes out every guide with this id. If none is left with it, the unchanged list is still
    // written back and the rows are rebuilt.
    std::erase_if(liste, [&](const Guide& g) { return g.id == id; });
    bindungen_.setGuides(std::move(liste));
    neuLaden();
}

// Changes the first guide with this id and writes the whole list back; an id no longer present
// writes nothing. The rows are deliberately not rebuilt, since that would destroy the very field
// the user is typing in.
void GuidesEditorSheet::aendereGuide(const kelvo::UUID& id, const std::function<void(Guide&)>& aenderung) {
    auto liste = bindungen_.guides();
    bool gefunden = false;
    for (auto& g : liste)
        if (g.id == id) {
            aenderung(g);
            gefunden = true;
            break;
        }
    if (gefunden) bindungen_.setGuides(std::move(liste));
}

void GuidesEditorSheet::aendereRaender(const std::function<void(MarginSettings&)>& aenderung) {
    MarginSettings m = bindungen_.margins();
    aenderung(m);
    bindungen_.setMargins(m);
    // The count is read back through the binding, so the stepper shows what the host now reports
    // and not what was asked for.
    zeigeSpalten();
}

void GuidesEditorSheet::zeigeSpalten() {
    const int n = bindungen_.margins().columns;
    spaltenText_->setText(QString::number(n));
    // Outside the range just the button leading back stays enabled: at 0 only plus works, at 20
    // only minus.
    spaltenMinus_->setEnabled(n > kleinsteSpalten);
    spaltenPlus_->setEnabled(n < meisteSpalten);
}

void GuidesEditorSheet::neuLaden() {
    while (QLayoutItem* item = zeilenListe_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deleting the layout item does not delete its widget. The old row is hidden at once
            // and destroyed later by the event loop, so it neither shows beside the new rows nor
            // vanishes under a signal it is still delivering.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto liste = bindungen_.guides();
    for (const auto& g : liste)
        zeilenListe_->addWidget(baueZeile(g));
    leer_->setVisible(liste.empty());
    // The container is hidden along with its rows, so that an empty one does not add a second gap
    // below the note.
    zeilenListe_->parentWidget()->setVisible(!liste.empty());
    const MarginSettings m = bindungen_.margins();
    using Feld = double MarginSettings::*;
    const Feld felder[] = {&MarginSettings::top,    &MarginSettings::bottom,      &MarginSettings::left,
                           &MarginSettings::right,  &MarginSettings::header,      &MarginSettings::footer,
                           &MarginSettings::gutter, &MarginSettings::columnGutter};
    // The cast holds because the constructor puts nothing but Zahlenfeld objects into randFelder_.
    // setzeWert leaves a field alone while the user is editing it.
    for (size_t i = 0; i < randFelder_.size(); ++i)
        static_cast<Zahlenfeld*>(randFelder_[i].second)->setzeWert(m.*felder[i]);
    zeigeSpalten();
}

// Walks the layout and not the child widgets, so rows already taken out but still awaiting
// deletion are not returned.
std::vector<QWidget*> GuidesEditorSheet::zeilen() const {
    std::vector<QWidget*> ergebnis;
    for (int i = 0; i < zeilenListe_->count(); ++i)
        if (QWidget* w = zeilenListe_->itemAt(i)->widget()) ergebnis.push_back(w);
    return ergebnis;
}

QLineEdit* GuidesEditorSheet::randFeld(const char* key) const {
    // Compares the characters, not the pointers, so a key from another string with the same text
    // is found; an unknown key gives null.
    for (const auto& [k, feld] : randFelder_)
        if (std::string_view(k) == key) return feld;
    return nullptr;
}

} // namespace kelvo::ui
