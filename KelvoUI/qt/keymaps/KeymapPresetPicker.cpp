#include "KelvoUI/qt/keymaps/KeymapPresetPicker.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/keymaps/KeymapBindingEditor.hpp"
#include "KelvoUI/qt/keymaps/KeymapError.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Rolle = KelvoThemaText::Rolle;
namespace T = DesignTokens::Typography;

std::string dateiInhalt(const std::filesystem::path& ort) {
    std::ifstream ein(ort, std::ios::binary);
    if (!ein) throw KeymapError(KeymapError::Kind::unreadableFile, "the file cannot be opened", ort.string());
    std::string bytes{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    if (ein.bad())
        throw KeymapError(KeymapError::Kind::unreadableFile, "the file cannot be read", ort.string());
    return bytes;
}

// A radio button whose ring and dot come from the theme: the platform style draws its ring darker
// than the window, which on a dark window leaves it all but invisible.
class ThemenRadioKnopf : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this))
                                .adjusted(1.5, 1.5, -1.5, -1.5);
        const bool an = isChecked();
        QColor rand = qColor(an ? theme.accent : theme.textSecondary);
        if (!isEnabled()) rand.setAlphaF(0.4f);
        painter.setPen(QPen(rand, 1.5));
        painter.setBrush(an ? qColor(theme.accent) : qColor(theme.backgroundSecondary));
        painter.drawEllipse(ring);
        if (an) {
            const double r = ring.width() * 0.2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(Qt::white));
            painter.drawEllipse(ring.center(), r, r);
        }
        if (hasFocus()) {
            painter.setPen(QPen(qColor(theme.accent), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(ring.adjusted(-1.5, -1.5, 1.5, 1.5));
        }
        const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        painter.setPen(qColor(isEnabled() ? theme.textPrimary : theme.textSecondary));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, this->text());
    }
};

// The error line is red in both themes, a little lighter on dark backgrounds.
QColor systemRot(const DesignTokens::Theme& theme) {
    return theme.isDark() ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

} // namespace

KeymapPresetPicker::KeymapPresetPicker(KeymapManager& manager, std::vector<KeymapAction> actions,
                                       QWidget* parent)
    : KeymapPresetPicker(manager, std::move(actions), nullptr, nullptr, parent) {}

KeymapPresetPicker::KeymapPresetPicker(KeymapManager& manager, std::vector<KeymapAction> actions,
                                       std::unique_ptr<KeymapDateiPanels> panels,
                                       std::unique_ptr<KeymapKonfliktAlert> alert, QWidget* parent)
    : QWidget(parent)
    , manager_(manager)
    , actions_(std::move(actions))
    , panels_(panels ? std::move(panels) : KeymapDateiPanels::standard(this))
    , angeboten_(KeymapPresets::angebotenFuer(manager.appIdentifier())) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(6);

    auto* auswahl = new QGroupBox(qt(L10n::resolve("keymap.preset.title")));
    auswahl->setObjectName("keymap.preset");
    auswahl->setFlat(true);
    auto* reihen = new QVBoxLayout(auswahl);
    gruppe_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < angeboten_.size(); ++i) {
        auto* zeile = new ThemenRadioKnopf(qt(L10n::resolve(KeymapPresets::labelKey(angeboten_[i]))));
        zeile->setObjectName(qt("keymap.preset." + std::string(KeymapPresets::identifier(angeboten_[i]))));
        gruppe_->addButton(zeile, static_cast<int>(i));
        reihen->addWidget(zeile);
        zeilen_.push_back(zeile);
    }
    connect(gruppe_, &QButtonGroup::idClicked, this,
            [this](int id) { setSelection(angeboten_[static_cast<std::size_t>(id)]); });
    stapel->addWidget(auswahl);

    auto* hinweis =
        new KelvoThemaText(qt(L10n::resolve("keymap.preset.hint")), T::caption, Rolle::textSecondary);
    hinweis->setWordWrap(true);
    stapel->addWidget(hinweis);

    auto* knoepfe = new QWidget;
    knoepfe->setFocusPolicy(Qt::TabFocus);
    auto* reihe = new QHBoxLayout(knoepfe);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    export_ = new QPushButton(qt(L10n::resolve("keymap.export")));
    import_ = new QPushButton(qt(L10n::resolve("keymap.import")));
    reset_ = new QPushButton(qt(L10n::resolve("keymap.reset")));
    export_->setObjectName("keymap.export");
    import_->setObjectName("keymap.import");
    reset_->setObjectName("keymap.reset");
    connect(export_, &QPushButton::clicked, this, &KeymapPresetPicker::exportKeymap);
    connect(import_, &QPushButton::clicked, this, &KeymapPresetPicker::importKeymap);
    connect(reset_, &QPushButton::clicked, this, &KeymapPresetPicker::resetKeymap);
    reihe->addWidget(export_);
    reihe->addWidget(import_);
    reihe->addStretch(1);
    reihe->addWidget(reset_);
    stapel->addWidget(knoepfe);

    reportZeile_ = new KelvoThemaText({}, T::caption, Rolle::textSecondary);
    reportZeile_->setObjectName("keymap.importReport");
    reportZeile_->setWordWrap(true);
    stapel->addWidget(reportZeile_);
    fehlerZeile_ = new KelvoThemaText({}, T::caption, Rolle::standard);
    fehlerZeile_->setObjectName("keymap.importError");
    fehlerZeile_->setWordWrap(true);
    stapel->addWidget(fehlerZeile_);

    stapel->addWidget(new KelvoTrennlinie);

    editor_ = new KeymapBindingEditor(manager_, actions_, std::move(alert));
    stapel->addWidget(editor_, 1);

    connect(&manager_, &KeymapManager::keymapGeaendert, this, &KeymapPresetPicker::aktualisieren);
    aktualisieren();
    zeigeMeldungen();
}

KeymapPresetPicker::~KeymapPresetPicker() = default;

std::string KeymapPresetPicker::importFile(const std::filesystem::path& ort, KeymapManager& manager,
                                           const std::vector<KeymapAction>& actions) {
    const std::string bytes = dateiInhalt(ort);
    const std::string endung = asciiKlein(ort.extension().string());
    if (endung == ".kys" || endung == ".indk") {
        const KeymapImportReport report = manager.importForeign(bytes, ort.stem().string(), actions);
        return L10n::string("keymap.import.report", report.mapped, report.unmatched, report.unreadable);
    }
    manager.importJSON(bytes);
    return {};
}

KeymapPreset KeymapPresetPicker::selection() const {
    return KeymapPresets::matching(manager_.keymap().presetName).value_or(KeymapPreset::kelvoDefault);
}

void KeymapPresetPicker::setSelection(KeymapPreset preset) {
    manager_.applyPreset(KeymapPresets::keymap(preset, manager_.appIdentifier()));
}

void KeymapPresetPicker::exportKeymap() {
    const auto ort = panels_->sichernUnter(exportDateiname);
    if (!ort) return;
    try {
        platform::AtomicFile::write(*ort, manager_.exportAsString());
        importError_.reset();
    } catch (const std::exception& fehler) {
        importError_ = errorText(fehler);
    }
    zeigeMeldungen();
}

void KeymapPresetPicker::importKeymap() {
    const auto ort = panels_->oeffnen();
    if (!ort) return;
    try {
        importReport_ = importFile(*ort, manager_, actions_);
        importError_.reset();
    } catch (const std::exception&) {
        // The cause's own text would be a technical one; the user gets one plain message.
        importReport_.reset();
        importError_ = L10n::resolve("keymap.import.failed");
    }
    zeigeMeldungen();
}

void KeymapPresetPicker::resetKeymap() {
    manager_.resetToDefault();
}

void KeymapPresetPicker::aktualisieren() {
    const KeymapPreset gewaehlt = selection();
    // A preset the application does not offer leaves every row unchecked.
    const QSignalBlocker sperre(gruppe_);
    gruppe_->setExclusive(false);
    for (std::size_t i = 0; i < angeboten_.size(); ++i)
        zeilen_[i]->setChecked(angeboten_[i] == gewaehlt);
    gruppe_->setExclusive(true);
}

void KeymapPresetPicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme arrives as a palette change; the error line keeps its own red.
    if (event->type() == QEvent::PaletteChange) setKelvoTextfarbe(fehlerZeile_, systemRot(kelvoTheme(this)));
}

void KeymapPresetPicker::zeigeMeldungen() {
    const bool mitReport = importReport_ && !importReport_->empty();
    reportZeile_->setText(mitReport ? qt(*importReport_) : QString());
    reportZeile_->setVisible(mitReport);
    fehlerZeile_->setText(importError_ ? qt(*importError_) : QString());
    setKelvoTextfarbe(fehlerZeile_, systemRot(kelvoTheme(this)));
    fehlerZeile_->setVisible(importError_.has_value());
}

} // namespace kelvo::ui
