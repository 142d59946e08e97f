#include "KelvoUI/qt/text/VariableAxesEditor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

constexpr double schritteJeEinheit = 1000;

bool anderswoGesetzt(const std::string& tag) {
    return tag == "wght" || tag == "wdth" || tag == "slnt";
}

int sliderWert(double v) {
    return static_cast<int>(std::lround(std::clamp(v * schritteJeEinheit, -2.0e9, 2.0e9)));
}

void leeren(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) delete w;
        if (QLayout* inner = item->layout()) leeren(inner);
        delete item;
    }
}

} // namespace

VariableAxesEditor::VariableAxesEditor(std::string fontFamily, Binding axes, bool isVariable, QWidget* parent)
    : QWidget(parent)
    , fontFamily_(std::move(fontFamily))
    , axes_(std::move(axes))
    , isVariable_(isVariable)
    , layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    neuAufbauen();
}

std::vector<FontAxis> VariableAxesEditor::available() const {
    std::vector<FontAxis> achsen = availableAxes(fontFamily_);
    std::erase_if(achsen, [](const FontAxis& a) { return anderswoGesetzt(a.tag); });
    std::stable_sort(achsen.begin(), achsen.end(),
                     [](const FontAxis& a, const FontAxis& b) { return a.name < b.name; });
    for (FontAxis& a : achsen) {
        // A font with crossed bounds still gets a usable range.
        if (a.maximum < a.minimum) std::swap(a.minimum, a.maximum);
    }
    return achsen;
}

double VariableAxesEditor::aktuell(const FontAxis& achse) const {
    const Achsen werte = axes_.get();
    const auto it = werte.find(achse.tag);
    return it != werte.end() ? it->second : achse.defaultValue;
}

void VariableAxesEditor::setzen(const FontAxis& achse, double wert) {
    double v = wert <= achse.minimum ? achse.minimum : wert;
    v = std::min(achse.maximum, v);
    Achsen werte = axes_.get();
    if (std::abs(v - achse.defaultValue) < 0.001)
        werte.erase(achse.tag);
    else
        werte[achse.tag] = v;
    axes_.set(werte);
}

void VariableAxesEditor::reset() {
    for (const FontAxis& a : available()) {
        Achsen werte = axes_.get();
        werte.erase(a.tag);
        axes_.set(werte);
    }
    for (const Block& b : bloecke_)
        wertZeigen(b);
}

void VariableAxesEditor::wertZeigen(const Block& block) {
    const double v = aktuell(block.achse);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", v);
    block.wert->setText(QString::fromUtf8(text));
    const QSignalBlocker still(block.slider);
    block.slider->setValue(sliderWert(v));
}

void VariableAxesEditor::neuAufbauen() {
    leeren(layout_);
    bloecke_.clear();
    primaer_.clear();
    sekundaer_.clear();
    const QFont beschriftung = kelvoFont(DesignTokens::Typography::caption);
    const QFont fest = kelvoFont(DesignTokens::Typography::monospaced);
    const auto label = [&](const QString& text, const QFont& font, bool primaer) {
        auto* l = new QLabel(text);
        l->setFont(font);
        (primaer ? primaer_ : sekundaer_).push_back(l);
        return l;
    };
    const auto titel = [&] {
        return label(QString::fromStdString(L10n::resolve("typography.axes.title")), beschriftung, false);
    };

    if (!isVariable_) {
        layout_->setSpacing(2);
        layout_->addWidget(titel());
        QLabel* hinweis =
            label(QString::fromStdString(L10n::resolve("typography.axes.unsupported")), beschriftung, false);
        hinweis->setObjectName("kelvo.axes.unsupported");
        hinweis->setWordWrap(true);
        layout_->addWidget(hinweis);
        faerben();
        return;
    }
    const std::vector<FontAxis> achsen = available();
    if (achsen.empty()) return;

    layout_->setSpacing(6);
    layout_->addWidget(titel());
    for (const FontAxis& a : achsen) {
        auto* block = new QVBoxLayout;
        block->setSpacing(2);
        auto* zeile = new QHBoxLayout;
        // The style's own spacing, not the 2 the row would take over from its block.
        zeile->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
        zeile->addWidget(label(QString::fromStdString(a.name), beschriftung, true));
        zeile->addStretch(1);
        zeile->addWidget(label(QString::fromStdString(a.tag), fest, false));
        QLabel* wert = label({}, fest, true);
        wert->setFixedWidth(44);
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wert->setObjectName(QString::fromStdString("kelvo.axis.value." + a.tag));
        zeile->addWidget(wert);
        block->addLayout(zeile);

        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QString::fromStdString("kelvo.axis." + a.tag));
        slider->setAccessibleName(
            QString::fromStdString(L10n::string("typography.axes.sliderLabel", a.name, a.tag)));
        slider->setRange(sliderWert(a.minimum), sliderWert(a.maximum));
        slider->setSingleStep(sliderWert(1));
        slider->setPageStep(std::max(1, (slider->maximum() - slider->minimum()) / 10));
        slider->setTracking(true);
        block->addWidget(slider);
        layout_->addLayout(block);

        bloecke_.push_back({a, slider, wert});
        wertZeigen(bloecke_.back());
        const FontAxis achse = a;
        connect(slider, &QSlider::valueChanged, this, [this, achse, wert, slider](int schritte) {
            setzen(achse, schritte / schritteJeEinheit);
            wertZeigen({achse, slider, wert});
        });
    }
    const QString rueckText = QString::fromStdString(L10n::resolve("typography.axes.reset"));
    auto* zurueck = new QPushButton(rueckText);
    zurueck->setObjectName("kelvo.axes.reset");
    zurueck->setAccessibleName(rueckText);
    zurueck->setFont(beschriftung);
    zurueck->setFocusPolicy(Qt::StrongFocus);
    connect(zurueck, &QPushButton::clicked, this, &VariableAxesEditor::reset);
    layout_->addWidget(zurueck, 0, Qt::AlignLeft);
    faerben();
}

void VariableAxesEditor::faerben() {
    faerbt_ = true;
    const DesignTokens::Theme theme = kelvoTheme(this);
    const auto setze = [](const std::vector<QLabel*>& labels, const QColor& farbe) {
        for (QLabel* l : labels) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, farbe);
            l->setPalette(p);
        }
    };
    setze(primaer_, qColor(theme.textPrimary));
    setze(sekundaer_, qColor(theme.textSecondary));
    faerbt_ = false;
}

void VariableAxesEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!faerbt_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange))
        faerben();
}

} // namespace kelvo::ui
