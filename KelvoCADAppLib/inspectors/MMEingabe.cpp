// Before any Qt header: the log's member names would meet Qt's keyword macros.
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"

#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCADAppLib/inspectors/InspektorFeldZeile.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace kelvo::app {

namespace {

// The refused field's red outline, over the field and following its size.
class RoterUmriss : public QWidget {
public:
    explicit RoterUmriss(QWidget* feld)
        : QWidget(feld) {
        setObjectName(QStringLiteral("kelvocad.mmEingabe.umriss"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(feld->rect());
        feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(objekt, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFF, 0x3B, 0x30), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 4));
    }
};

} // namespace

SchrittKnopf::SchrittKnopf(bool plus, QWidget* parent)
    : QAbstractButton(parent) {
    setFixedSize(16, 16);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    auto* glyph = new ui::KelvoGlyphView(plus ? ui::KelvoGlyph::caretRight : ui::KelvoGlyph::caretLeft, false,
                                         ui::DesignTokens::Layout::GlyphSize::toolbar, this);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->setGeometry(0, 0, 16, 16);
    const QString name = inspektorText(plus ? "cad.koerper.plus" : "cad.koerper.minus");
    // Named for assistive tools; the caret says enough to the eye, so no hover tooltip.
    setAccessibleName(name);
}

void SchrittKnopf::paintEvent(QPaintEvent*) {}

void SchrittKnopf::mousePressEvent(QMouseEvent* event) {
    modifikatoren_ = event->modifiers();
    QAbstractButton::mousePressEvent(event);
}

void SchrittKnopf::mouseReleaseEvent(QMouseEvent* event) {
    modifikatoren_ = event->modifiers();
    QAbstractButton::mouseReleaseEvent(event);
}

void SchrittKnopf::keyPressEvent(QKeyEvent* event) {
    modifikatoren_ = event->modifiers();
    QAbstractButton::keyPressEvent(event);
}

MMEingabe::MMEingabe(const QString& titel, double wert, std::function<void(double)> commit,
                     std::optional<CADFokusZiel> fokusZiel, std::optional<QString> einheit,
                     std::optional<ui::KelvoFieldSymbol> symbol, double schritt, QWidget* parent)
    : QWidget(parent)
    , wert_(wert)
    , commit_(std::move(commit)) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    const double entwurf = sechsStellen(wert);
    if (symbol) {
        ui::KelvoCompactField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, std::nullopt, {},
                                               {});
        e.fixedSuffix = einheit;
        e.step = schritt;
        e.onCommit = [this] { uebernehmen(); };
        auto* kompakt = new ui::KelvoCompactField(titel, *symbol, entwurf, std::move(e), this);
        feld_ = kompakt->feld();
        stapel->addWidget(kompakt);
    } else {
        ui::KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                              std::nullopt, {});
        e.fixedSuffix = einheit;
        e.scrubStep = 1.0;
        e.onCommit = [this] { uebernehmen(); };
        e.accessibilityLabel = titel;
        feld_ = new ui::KelvoNumberField(entwurf, std::move(e));
        stapel->addWidget(new InspektorFeldZeile(titel, feld_, this));
    }
    cadFokusWunsch(this, fokusZiel, [this] { feld_->eingabe()->setFocus(Qt::OtherFocusReason); });
}

MMEingabe::MMEingabe(const QString& titel, double wert, std::function<void(double)> commit,
                     Rasterschritte schritte, QWidget* parent)
    : QWidget(parent)
    , wert_(wert)
    , commit_(std::move(commit))
    , raster_(std::move(schritte)) {
    auto* inhalt = new QWidget;
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    minus_ = new SchrittKnopf(false);
    plus_ = new SchrittKnopf(true);
    text_ = new QLineEdit;
    text_->setObjectName(raster_->objektName);
    text_->setAccessibleName(titel);
    text_->setAlignment(Qt::AlignRight);
    reihe->addWidget(minus_, 0, Qt::AlignVCenter);
    reihe->addWidget(text_, 1, Qt::AlignVCenter);
    reihe->addWidget(plus_, 0, Qt::AlignVCenter);
    auto* stapel = new QHBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(new ui::KelvoFieldRow(titel, std::nullopt, std::nullopt, inhalt));

    // Return and leaving an edited field both commit; leaving an untouched one does not: a size the
    // shape does not carry reads 0, and tabbing through it would mark it refused and log an error
    // though nothing was typed.
    connect(text_, &QLineEdit::editingFinished, this, &MMEingabe::commit);
    connect(minus_, &QAbstractButton::clicked, this,
            [this] { schrittKnopf(-1, minus_->klickModifikatoren()); });
    connect(plus_, &QAbstractButton::clicked, this, [this] { schrittKnopf(1, plus_->klickModifikatoren()); });
    ungueltigSetzen(false);
    text_->setText(QString::fromStdString(zahlText(wert)));
}

QLineEdit* MMEingabe::eingabe() const {
    return text_ ? text_ : feld_->eingabe();
}

void MMEingabe::setWert(double wert) {
    if (raster_) {
        if (wert == wert_) return;
        wert_ = wert;
        ungueltigSetzen(false);
        // Text that already reads as the new value stays as typed.
        std::string t = text_->text().toStdString();
        for (auto& c : t)
            if (c == ',') c = '.';
        if (const auto gelesen = ui::leseDezimal(t); gelesen && *gelesen == wert) return;
        text_->setText(QString::fromStdString(zahlText(wert)));
        return;
    }
    const bool geaendert = sechsStellen(wert) != sechsStellen(wert_);
    wert_ = wert;
    // A new model value (an undo, a drag on the canvas) replaces a number being typed; a refresh that
    // brings the same value leaves the typing alone.
    if (geaendert)
        feld_->replacePoints(sechsStellen(wert));
    else
        feld_->setPoints(sechsStellen(wert));
}

void MMEingabe::uebernehmen() {
    const double entwurf = feld_->points();
    // The value already stored never reaches the controller, so it makes no undo step.
    if (entwurf == sechsStellen(wert_)) return;
    if (commit_) commit_(entwurf);
    // A refused value leaves the model as it was: the field goes back to it once it is left, since a
    // refused number left standing would read as stored. An accepted one arrives with the model's next
    // change.
    feld_->setPoints(sechsStellen(wert_));
}

std::string MMEingabe::zahlText(double wert) {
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
    const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return std::string(puffer, e.ptr);
}

void MMEingabe::commit() {
    if (!raster_) return;
    const std::string eingabe = text_->text().toStdString();
    std::string t(ohneLeerraum(eingabe, Leerraum::horizontal));
    std::erase(t, '=');
    const auto ergebnis =
        raster_->grad
            ? cad::CADMassParser::millimeter(t, cad::CADVorlagenWerte::Einheiten::mm)
            : cad::CADMassParser::millimeterMitErgebnisEinheit(t, cad::CADVorlagenWerte::Einheiten::mm);
    const auto wert = ergebnis.mass();
    if (!wert || !std::isfinite(*wert)) {
        ungueltigSetzen(true);
        diagnostics::KelvoLog::shared().error(raster_->meldung + "_ungueltig", {{"feld", raster_->name}});
        return;
    }
    commitWert(*wert, text_->text());
}

void MMEingabe::commitWert(double wert, const QString& eingabeText) {
    if (!std::isfinite(wert) || (raster_->positiv && !(wert > 0))) {
        ungueltigSetzen(true);
        diagnostics::KelvoLog::shared().error(raster_->meldung + "_abgelehnt", {{"feld", raster_->name}});
        return;
    }
    if (commit_) commit_(wert);
    text_->setText(eingabeText);
    ungueltigSetzen(false);
}

void MMEingabe::schrittKnopf(int richtung, Qt::KeyboardModifiers modifikatoren) {
    if (!raster_) return;
    const double f = modifikatoren.testFlag(Qt::ShiftModifier) ? 10 : 1;
    const double v = wert_ + raster_->raster() * f * richtung;
    commitWert(v, QString::fromStdString(zahlText(v)));
}

void MMEingabe::ungueltigSetzen(bool an) {
    ungueltig_ = an;
    text_->setProperty("ungueltig", an);
    // A red outline while refused; otherwise the field's own frame stays as the style draws it. A style
    // sheet's border-radius bends circularly, so the sheet only leaves the room and a child paints it.
    text_->setStyleSheet(an ? QStringLiteral("QLineEdit { border: 1.2px solid transparent; }") : QString());
    auto* umriss =
        text_->findChild<QWidget*>(QStringLiteral("kelvocad.mmEingabe.umriss"), Qt::FindDirectChildrenOnly);
    if (an && umriss == nullptr) umriss = new RoterUmriss(text_);
    if (umriss != nullptr) umriss->setVisible(an);
}

} // namespace kelvo::app
