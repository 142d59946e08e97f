// Before any Qt header: the log's member names would meet Qt's keyword macros.
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include "KelvoCADAppLib/inspectors/ParameterFeld.hpp"

#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <charconv>
#include <cmath>

namespace kelvo::app {

using cad::CADKoerperFeld;

namespace {

// The log entry carries the name of the field but not the text that was typed.
void melde(std::string_view ereignis, CADKoerperFeld feld) {
    diagnostics::KelvoLog::shared().error(ereignis, {{"feld", std::string(cad::text(feld))}});
}

// The body field a row of the table names; the table's options are the fields' names.
CADKoerperFeld koerperFeldVon(const cad::CADZahlFeld<cad::CADKoerper>& zeile) {
    // Runs in the constructor's initialiser list, so a table row whose option names no body field
    // throws before any widget of the row is created.
    const auto f = cad::ausText<CADKoerperFeld>(zeile.option);
    if (!f) throw cad::CADFeldSucheFehler(zeile.option);
    return *f;
}

} // namespace

SchrittKnopf::SchrittKnopf(bool plus, QWidget* parent)
    : QAbstractButton(parent) {
    setFixedSize(16, 16);
    // Tab reaches the button, but a mouse click does not move the focus to it. Stepping by mouse
    // therefore does not make the text field lose focus and commit a half-typed entry.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    auto* glyph = new ui::KelvoGlyphView(plus ? ui::KelvoGlyph::caretRight : ui::KelvoGlyph::caretLeft, false,
                                         ui::DesignTokens::Layout::GlyphSize::toolbar, this);
    // The glyph covers the whole button; without this attribute it would receive the clicks in
    // place of the button.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->setGeometry(0, 0, 16, 16);
    const QString name = inspektorText(plus ? "cad.koerper.plus" : "cad.koerper.minus");
    setAccessibleName(name);
    setToolTip(name);
}

// QAbstractButton leaves this method pure virtual, so it has to exist; the picture is drawn by the
// glyph child.
void SchrittKnopf::paintEvent(QPaintEvent*) {}

void SchrittKnopf::mousePressEvent(QMouseEvent* event) {
    modifikatoren_ = event->modifiers();
    QAbstractButton::mousePressEvent(event);
}

void SchrittKnopf::mouseReleaseEvent(QMouseEvent* event) {
    // The base class emits clicked from inside its release handler, so the modifiers must be
    // stored before that call. They replace those of the press: Shift let go before the mouse
    // button gives a single step.
    modifikatoren_ = event->modifiers();
    QAbstractButton::mouseReleaseEvent(event);
}

void SchrittKnopf::keyPressEvent(QKeyEvent* event) {
    // Space clicks the button when the key is released, and that event is not handled here, so the
    // modifiers held at the key press decide.
    modifikatoren_ = event->modifiers();
    QAbstractButton::keyPressEvent(event);
}

ParameterFeld::ParameterFeld(cad::CADWerkzeugController& controller, const cad::CADKoerper& koerper,
                             const cad::CADZahlFeld<cad::CADKoerper>& tabellenZeile, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , koerper_(koerper)
    , zeile_(tabellenZeile)
    , feld_(koerperFeldVon(tabellenZeile)) {
    const std::string_view label = zeile_.labelSchluessel;
    // A literal title is shown as it stands, any other label is a key into the interface texts.
    // The length is passed along because a string_view need not end in a zero.
    const QString titel = zeile_.zeile.titelWoertlich
                              ? QString::fromUtf8(label.data(), qsizetype(label.size()))
                              : inspektorText(label);
    auto* inhalt = new QWidget;
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    minus_ = new SchrittKnopf(false);
    plus_ = new SchrittKnopf(true);
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("kelvocad.koerper.") + QString::fromLatin1(cad::text(feld_).data()));
    text_->setAccessibleName(titel);
    text_->setAlignment(Qt::AlignRight);
    reihe->addWidget(minus_, 0, Qt::AlignVCenter);
    reihe->addWidget(text_, 1, Qt::AlignVCenter);
    reihe->addWidget(plus_, 0, Qt::AlignVCenter);
    auto* zeile = new ui::KelvoFieldRow(titel, std::nullopt, std::nullopt, inhalt);
    auto* stapel = new QHBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(zeile);

    // Return and leaving an edited field both commit; leaving an untouched one does not.
    connect(text_, &QLineEdit::editingFinished, this, &ParameterFeld::commit);
    connect(minus_, &QAbstractButton::clicked, this,
            [this] { schrittKnopf(-1, minus_->klickModifikatoren()); });
    connect(plus_, &QAbstractButton::clicked, this, [this] { schrittKnopf(1, plus_->klickModifikatoren()); });
    ungueltigSetzen(false);
    // gezeigt_ is still empty here, so this first call always fills the text field.
    aktualisiere(koerper);
}

// Reads through the table row from the body last passed to aktualisiere, not from the text field.
double ParameterFeld::anzeigeWert() const {
    return zeile_.weg->lies(controller_, koerper_);
}

std::string ParameterFeld::format(double wert) {
    // The longest text is a huge whole value in fixed notation: 309 digits and a sign, which fits.
    char puffer[400];
    const double r = std::round(wert);
    // Whole values within 64 bits as integers; larger whole values in full digits.
    if (wert == r && std::abs(r) < 9.2e18) {
        const auto e = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(r));
        return std::string(puffer, e.ptr);
    }
    if (wert == r && std::isfinite(wert)) {
        const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
        return std::string(puffer, e.ptr);
    }
    // Fractions such as 1200.5 arrive here, as do infinity and NaN, which the tests above let
    // through.
    const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return std::string(puffer, e.ptr);
}

void ParameterFeld::aktualisiere(const cad::CADKoerper& koerper) {
    koerper_ = koerper;
    const double neu = anzeigeWert();
    // An unchanged value leaves the field alone, so half-typed text and a red outline survive a
    // refresh caused by some other edit.
    if (gezeigt_ && *gezeigt_ == neu) return;
    const bool erstes = !gezeigt_;
    gezeigt_ = neu;
    ungueltigSetzen(false);
    if (!erstes) {
        // Text that already reads as the new value stays as typed ("1200,5" for 1200.5).
        std::string t = text_->text().toStdString();
        for (auto& c : t)
            if (c == ',') c = '.';
        // Only plain decimals count as matching; text that leseDezimal cannot read is replaced by
        // the formatted value.
        if (const auto gelesen = ui::leseDezimal(t); gelesen && *gelesen == neu) return;
    }
    text_->setText(QString::fromStdString(format(neu)));
}

void ParameterFeld::commit() {
    const std::string eingabe = text_->text().toStdString();
    std::string t(ohneLeerraum(eingabe, Leerraum::horizontal));
    // Each equals sign is dropped, so "=1200" reads like "1200".
    std::erase(t, '=');
    // Bare numbers are millimetres (degrees for the rotation) whatever the display unit.
    const auto ergebnis =
        feld_ == CADKoerperFeld::drehung
            ? cad::CADMassParser::millimeter(t, cad::CADVorlagenWerte::Einheiten::mm)
            : cad::CADMassParser::millimeterMitErgebnisEinheit(t, cad::CADVorlagenWerte::Einheiten::mm);
    const auto wert = ergebnis.mass();
    // Nothing is written to the model and the typed text stays in place, so the user can correct
    // it.
    if (!wert || !std::isfinite(*wert)) {
        ungueltigSetzen(true);
        melde("cad_koerperfeld_ungueltig", feld_);
        return;
    }
    commitWert(*wert, text_->text());
}

// The common end of typing and stepping: the value is checked, written through the table row, and
// only then shown. For a field that istMass accepts, 0 and -5 are refused; other fields take them.
void ParameterFeld::commitWert(double wert, const QString& eingabeText) {
    if (!std::isfinite(wert) || (cad::istMass(feld_) && !(wert > 0))) {
        ungueltigSetzen(true);
        melde("cad_koerperfeld_abgelehnt", feld_);
        return;
    }
    zeile_.weg->setze(controller_, koerper_.id, wert);
    // Set after the write, so the field ends up with this text even if the write itself refreshed
    // the row. setText does not emit editingFinished, so no second commit follows.
    text_->setText(eingabeText);
    ungueltigSetzen(false);
}

void ParameterFeld::schrittKnopf(int richtung, Qt::KeyboardModifiers modifikatoren) {
    const double f = modifikatoren.testFlag(Qt::ShiftModifier) ? 10 : 1;
    // Starts from the model value, ignoring uncommitted text. With a grid of 50 and a value of
    // 1200, minus with Shift gives 1200 + 50 × 10 × −1 = 700.
    const double v = anzeigeWert() + controller_.rasterSchrittMm() * f * richtung;
    // A step can be refused like a typed value: 40 less 50 is −10, which a measure field marks in
    // red while its text stays unchanged.
    commitWert(v, QString::fromStdString(format(v)));
}

// Flag, widget property and outline are changed together here, so they cannot disagree.
void ParameterFeld::ungueltigSetzen(bool an) {
    ungueltig_ = an;
    text_->setProperty("ungueltig", an);
    // A red outline while refused; otherwise the field's own frame stays as the style draws it.
    text_->setStyleSheet(an ? QStringLiteral("QLineEdit { border: 1.2px solid #FF3B30; border-radius: 4px; }")
                            : QString());
}

} // namespace kelvo::app
