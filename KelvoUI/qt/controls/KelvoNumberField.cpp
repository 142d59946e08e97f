#include "KelvoUI/qt/controls/KelvoNumberField.hpp"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr int hoehe = 20;
constexpr int polster = 5;
constexpr double scrubPixel = 3;
constexpr double scrubMindestweg = 2;

// Spaces of every kind and tabs; line breaks stay.
QString ohneLeerraum(const QString& text) {
    return QString::fromStdString(std::string(kelvo::ohneLeerraum(text.toStdString(), Leerraum::horizontal)));
}

// Sign, digits with at most one "." and an optional exponent, as a whole; no hex, infinity or NaN.
std::optional<double> leseZahl(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f) return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    bool negativ = false;
    if (s[i] == '+' || s[i] == '-') negativ = s[i++] == '-';
    const size_t ziffernAnfang = i;
    size_t ziffern = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++ziffern;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++ziffern;
        }
    }
    if (ziffern == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t exponentAnfang = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        if (j == exponentAnfang) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    // from_chars takes no sign of its own here: the mantissa starts at the digits.
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data() + ziffernAnfang, s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(wert)) return std::nullopt;
    return negativ ? -wert : wert;
}

QString formatiere(double wert, int stellen, const QString& dezimal) {
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc()) return QString();
    QString text = QString::fromLatin1(puffer, ende - puffer);
    text.replace(QLatin1Char('.'), dezimal);
    return text;
}

QString ohneEinheit(double wert, const QString& dezimal) {
    return formatiere(wert, wert != std::round(wert) ? 1 : 0, dezimal);
}

// A small glyph scaled about its centre in the secondary text colour.
void maleGlyph(QPainter& painter, const QWidget* w, KelvoGlyph glyph, double faktor) {
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = kelvoTheme(w);
    const double seite = 12 * faktor;
    painter.translate((w->width() - seite) / 2.0, (w->height() - seite) / 2.0);
    KelvoGlyphView::zeichne(painter, glyph, false, seite, qColor(theme.textSecondary), theme);
}

class PfeilKnopf : public QAbstractButton {
public:
    PfeilKnopf(KelvoGlyph glyph, QWidget* parent)
        : QAbstractButton(parent)
        , glyph_(glyph) {
        setFixedSize(10, 9);
        // Reachable by keyboard; a click leaves the focus (and the typed text) where it is.
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return {10, 9}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        maleGlyph(painter, this, glyph_, 0.6);
    }

private:
    KelvoGlyph glyph_;
};

class VorgabenKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override { return {12, hoehe}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        maleGlyph(painter, this, KelvoGlyph::caretDown, 0.7);
    }
};

} // namespace

double KelvoBereich::klemme(double wert) const {
    if (wert < untere) wert = untere;
    if (wert > obere) wert = obere;
    return wert;
}

std::optional<double> KelvoNumberField::parse(const QString& eingabe, std::optional<MeasurementUnit> unit,
                                              const std::optional<QString>& fixedSuffix) {
    QString text = ohneLeerraum(eingabe);
    const QString erwartet = ohneLeerraum(suffixText(unit, fixedSuffix));
    std::optional<MeasurementUnit> getippt;
    if (!erwartet.isEmpty() && text.endsWith(erwartet)) {
        text.chop(erwartet.size());
    } else if (unit) {
        std::vector<std::pair<MeasurementUnit, QString>> einheiten;
        for (const MeasurementUnit u : allMeasurementUnits)
            einheiten.emplace_back(u, ohneLeerraum(QString::fromStdString(suffix(u))));
        std::stable_sort(einheiten.begin(), einheiten.end(),
                         [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
        for (const auto& [u, s] : einheiten) {
            if (!s.isEmpty() && text.endsWith(s)) {
                text.chop(s.size());
                getippt = u;
                break;
            }
        }
    }
    text = ohneLeerraum(text);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto zahl = leseZahl(text);
    if (!zahl) return std::nullopt;
    if (getippt) return *zahl * pointsPerUnit(*getippt);
    if (unit) return *zahl * pointsPerUnit(*unit);
    return zahl;
}

QString KelvoNumberField::anzeigeText(double points, std::optional<MeasurementUnit> unit,
                                      const QString& dezimal) {
    if (!unit) return ohneEinheit(points, dezimal);
    return formatiere(points / pointsPerUnit(*unit), preferredFractionDigits(*unit), dezimal);
}

QString KelvoNumberField::dezimalTrenner() {
    const std::string trenner = Locale::current().decimalSeparator();
    return trenner.empty() ? QStringLiteral(",") : QString::fromStdString(trenner);
}

QString KelvoNumberField::suffixText(std::optional<MeasurementUnit> unit,
                                     const std::optional<QString>& fixedSuffix) {
    if (fixedSuffix) return *fixedSuffix;
    if (unit) return QString::fromStdString(suffix(*unit));
    return QString();
}

KelvoNumberField::KelvoNumberField(double points, Einstellungen einstellungen, QWidget* parent)
    : QWidget(parent)
    , punkte_(points)
    , einstellungen_(std::move(einstellungen)) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(polster, 0, polster, 0);
    zeile->setSpacing(2);

    eingabe_ = new QLineEdit(this);
    eingabe_->setFrame(false);
    eingabe_->setFont(kelvoFont(DesignTokens::Typography::fieldValue));
    eingabe_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eingabe_->setTextMargins(0, 0, 0, 0);
    // The field paints its own background and border.
    QPalette durchsichtig = eingabe_->palette();
    durchsichtig.setColor(QPalette::Base, Qt::transparent);
    eingabe_->setPalette(durchsichtig);
    eingabe_->setMinimumWidth(16);
    if (einstellungen_.accessibilityLabel) {
        eingabe_->setAccessibleName(*einstellungen_.accessibilityLabel);
        eingabe_->setPlaceholderText(*einstellungen_.accessibilityLabel);
    }
    eingabe_->installEventFilter(this);
    // Focusing the field (by tab or from a row) puts the cursor into the text.
    setFocusProxy(eingabe_);
    connect(eingabe_, &QLineEdit::textEdited, this, [this] { getippt_ = true; });
    zeile->addWidget(eingabe_, 1);

    const QString suffix = suffixText(einstellungen_.unit, einstellungen_.fixedSuffix);
    if (!suffix.isEmpty()) {
        // The faintest text colour: the unit only qualifies the number beside it.
        suffix_ = new KelvoThemaText(suffix, DesignTokens::Typography::fieldUnit,
                                     KelvoThemaText::Rolle::textTertiary, this);
        // Never squeezed: a cut unit would misstate the number.
        suffix_->setMinimumWidth(suffix_->sizeHint().width());
        suffix_->setObjectName(QStringLiteral("suffix"));
        suffix_->setAttribute(Qt::WA_TransparentForMouseEvents);
        zeile->addWidget(suffix_);
    }

    if (!einstellungen_.presets.empty()) {
        vorgaben_ = new VorgabenKnopf(this);
        vorgaben_->setFixedWidth(12);
        vorgaben_->setFocusPolicy(Qt::TabFocus);
        vorgaben_->setPopupMode(QToolButton::InstantPopup);
        vorgaben_->setAccessibleName(vorgabenName());
        kelvoTooltip(vorgaben_, vorgabenName());
        menue_ = new QMenu(vorgaben_);
        for (const double vorgabe : einstellungen_.presets) {
            QString titel = ohneEinheit(vorgabe, dezimalTrenner());
            if (!suffix.isEmpty()) titel += QLatin1Char(' ') + suffix;
            QAction* eintrag = menue_->addAction(titel);
            connect(eintrag, &QAction::triggered, this, [this, vorgabe] { waehleVorgabe(vorgabe); });
        }
        vorgaben_->setMenu(menue_);
        zeile->addWidget(vorgaben_);
    }

    if (einstellungen_.step) {
        auto* stepper = new QWidget(this);
        stepper->setFixedSize(10, 18);
        auto* spalte = new QVBoxLayout(stepper);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        auto* hoch = new PfeilKnopf(KelvoGlyph::caretUp, stepper);
        auto* runter = new PfeilKnopf(KelvoGlyph::caretDown, stepper);
        hoch->setAccessibleName(QStringLiteral("+"));
        runter->setAccessibleName(QString(QChar(0x2212)));
        spalte->addWidget(hoch);
        spalte->addWidget(runter);
        const auto shift = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
        connect(hoch, &QAbstractButton::clicked, this, [this, shift] { schritt(+1, shift()); });
        connect(runter, &QAbstractButton::clicked, this, [this, shift] { schritt(-1, shift()); });
        hoch_ = hoch;
        runter_ = runter;
        zeile->addWidget(stepper);
    }
    zeigeWert();
}

QString KelvoNumberField::vorgabenName() const {
    const QString text = QString::fromStdString(L10n::resolve("field.presets"));
    if (!einstellungen_.accessibilityLabel) return text;
    return *einstellungen_.accessibilityLabel + QStringLiteral(" \u2013 ") + text;
}

QString KelvoNumberField::angezeigt() const {
    return anzeigeText(punkte_, einstellungen_.unit, dezimalTrenner());
}

void KelvoNumberField::zeigeWert() {
    eingabe_->setText(angezeigt());
    getippt_ = false;
}

void KelvoNumberField::setPoints(double points) {
    punkte_ = points;
    if (!isEditing_) {
        zeigeWert();
        return;
    }
    // While editing only typed text waits for its commit. Without a keystroke since the field put its
    // text up (just focused, or just committed) the text is the old value: the new one replaces it, so
    // a caller's corrected answer to a commit shows, whether it comes during the commit or after it.
    // The same text is left alone, with its cursor and selection.
    if (!getippt_ && eingabe_->text() != angezeigt()) zeigeWert();
}

void KelvoNumberField::replacePoints(double points) {
    punkte_ = points;
    zeigeWert();
}

void KelvoNumberField::speichere(double wert) {
    if (einstellungen_.range) wert = einstellungen_.range->klemme(wert);
    punkte_ = wert;
    zeigeWert();
    emit pointsChanged(wert);
}

void KelvoNumberField::commitMelden() {
    if (einstellungen_.onCommit) einstellungen_.onCommit();
}

void KelvoNumberField::uebernehmen() {
    // Without a keystroke since the field put its text up there is nothing to take: committing the
    // shown text would round the value and report a change.
    if (!getippt_) return;
    const auto wert = parse(eingabe_->text(), einstellungen_.unit, einstellungen_.fixedSuffix);
    if (!wert) {
        zeigeWert();
        return;
    }
    speichere(*wert);
    commitMelden();
}

void KelvoNumberField::schritt(double richtung, bool mitShift) {
    if (!einstellungen_.step) return;
    speichere(punkte_ + richtung * *einstellungen_.step * (mitShift ? 10 : 1));
    commitMelden();
}

void KelvoNumberField::waehleVorgabe(double vorgabe) {
    // Presets are in the display unit, as their titles say.
    speichere(einstellungen_.unit ? vorgabe * pointsPerUnit(*einstellungen_.unit) : vorgabe);
    commitMelden();
}

bool KelvoNumberField::scrubDruck(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    scrub_ = Scrub{event->globalPosition(), punkte_, false};
    return false;
}

bool KelvoNumberField::scrubBewegung(QMouseEvent* event) {
    if (!scrub_ || !(event->buttons() & Qt::LeftButton)) return false;
    const QPointF weg = event->globalPosition() - scrub_->start;
    if (!scrub_->aktiv && std::hypot(weg.x(), weg.y()) < scrubMindestweg) return false;
    scrub_->aktiv = true;
    // Counted from the start value, so a pointer held still moves nothing further.
    const double schritte = std::round(weg.x() / scrubPixel);
    double wert = scrub_->startWert + schritte * einstellungen_.scrubStep;
    if (einstellungen_.range) wert = einstellungen_.range->klemme(wert);
    if (wert != punkte_) speichere(wert);
    return true;
}

bool KelvoNumberField::scrubEnde(QMouseEvent* event) {
    if (!scrub_ || event->button() != Qt::LeftButton) return false;
    const bool warDrag = scrub_->aktiv;
    scrub_.reset();
    if (warDrag) commitMelden();
    return warDrag;
}

void KelvoNumberField::mousePressEvent(QMouseEvent* event) {
    scrubDruck(event);
    eingabe_->setFocus(Qt::MouseFocusReason);
}

void KelvoNumberField::mouseMoveEvent(QMouseEvent* event) {
    scrubBewegung(event);
}

void KelvoNumberField::mouseReleaseEvent(QMouseEvent* event) {
    scrubEnde(event);
}

bool KelvoNumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != eingabe_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        isEditing_ = true;
        zeigeWert();
        update();
        break;
    case QEvent::FocusOut:
        uebernehmen();
        isEditing_ = false;
        zeigeWert();
        update();
        break;
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(event);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            uebernehmen();
            return true;
        }
        if (einstellungen_.step && (taste->key() == Qt::Key_Up || taste->key() == Qt::Key_Down)) {
            schritt(taste->key() == Qt::Key_Up ? +1 : -1, taste->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        scrubDruck(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (scrubBewegung(static_cast<QMouseEvent*>(event))) return true;
        break;
    case QEvent::MouseButtonRelease:
        if (scrubEnde(static_cast<QMouseEvent*>(event))) return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KelvoNumberField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = kelvoTheme(this);
    const bool fokus = eingabe_->hasFocus();
    const double strich = fokus ? 1.5 : 1;
    const QRectF r = QRectF(rect()).adjusted(strich / 2, strich / 2, -strich / 2, -strich / 2);
    QPainterPath form = stetigesRundRechteck(r, 4);
    painter.fillPath(form, qColor(theme.backgroundPrimary));
    // Qt has no system accent colour: the theme's accent marks the focus.
    painter.setPen(QPen(qColor(fokus ? theme.accent : theme.separator), strich));
    painter.drawPath(form);
}

QSize KelvoNumberField::sizeHint() const {
    int breite = 2 * polster + QFontMetrics(eingabe_->font()).horizontalAdvance(QStringLiteral("0000.0"));
    if (suffix_ != nullptr) breite += 2 + suffix_->sizeHint().width();
    if (vorgaben_ != nullptr) breite += 2 + 12;
    if (hoch_ != nullptr) breite += 2 + 10;
    return {breite, hoehe};
}

QSize KelvoNumberField::minimumSizeHint() const {
    return {2 * polster + 16, hoehe};
}

} // namespace kelvo::ui
