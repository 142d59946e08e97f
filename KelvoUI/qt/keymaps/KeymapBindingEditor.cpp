#include "KelvoUI/qt/keymaps/KeymapBindingEditor.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/keymaps/ShortcutRecorderView.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Rolle = KelvoThemaText::Rolle;
namespace T = DesignTokens::Typography;

QAbstractButton* zuruecksetzenKnopf(QWidget* parent) {
    auto* knopf = new QToolButton(parent);
    knopf->setAutoRaise(true);
    knopf->setCursor(Qt::ArrowCursor);
    auto* layout = new QHBoxLayout(knopf);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* glyphe = new KelvoGlyphView(KelvoGlyph::arrowCounterClockwise, false,
                                      DesignTokens::Layout::GlyphSize::toolbar, knopf);
    glyphe->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(glyphe);
    const QString text = qt(L10n::resolve("keymap.reset.action"));
    knopf->setAccessibleName(text);
    kelvoTooltip(knopf, text);
    return knopf;
}

} // namespace

KeymapBindingEditor::KeymapBindingEditor(KeymapManager& manager, std::vector<KeymapAction> actions,
                                         QWidget* parent)
    : KeymapBindingEditor(manager, std::move(actions), nullptr, parent) {}

KeymapBindingEditor::KeymapBindingEditor(KeymapManager& manager, std::vector<KeymapAction> actions,
                                         std::unique_ptr<KeymapKonfliktAlert> alert, QWidget* parent)
    : QWidget(parent)
    , manager_(manager)
    , actions_(std::move(actions))
    , alert_(alert ? std::move(alert) : KeymapKonfliktAlert::standard(this)) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(6);
    auto* hinweis =
        new KelvoThemaText(qt(L10n::resolve("keymap.recording.hint")), T::caption, Rolle::textSecondary);
    hinweis->setWordWrap(true);
    aussen->addWidget(hinweis);

    scroll_ = new QScrollArea;
    scroll_->setObjectName("keymap.bindings");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setMaximumHeight(260);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* liste = new QVBoxLayout(inhalt);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(2);

    zeilen_.resize(actions_.size());
    for (const std::string& kategorie : groupedCategories(actions_)) {
        liste->addSpacing(6);
        auto* titel = new KelvoThemaText(qt(categoryTitle(kategorie)), T::caption, Rolle::textSecondary);
        headings_.push_back(titel);
        liste->addWidget(titel);
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            const KeymapAction& action = actions_[i];
            if (action.category() != kategorie) continue;
            auto* zeile = new QWidget;
            auto* reihe = new QHBoxLayout(zeile);
            reihe->setContentsMargins(0, 2, 0, 2);
            reihe->setSpacing(6);
            reihe->addWidget(new KelvoThemaText(qt(action.title()), T::caption, Rolle::textPrimary), 0,
                             Qt::AlignVCenter);
            reihe->addItem(new QSpacerItem(12, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
            Zeile& z = zeilen_[i];
            z.reset = zuruecksetzenKnopf(zeile);
            const std::string id = action.id();
            connect(z.reset, &QAbstractButton::clicked, this, [this, id] { manager_.resetShortcut(id); });
            reihe->addWidget(z.reset, 0, Qt::AlignVCenter);
            z.recorder = new ShortcutRecorderView(
                manager_.shortcut(action.id()), qt(action.title()),
                [this, i](const ShortcutCaptureResult& r) { handleCapture(r, actions_[i]); }, zeile);
            z.recorder->setObjectName(qt("keymap.recorder." + action.id()));
            reihe->addWidget(z.recorder, 0, Qt::AlignVCenter);
            liste->addWidget(zeile);
        }
    }
    liste->addStretch(1);
    scroll_->setWidget(inhalt);
    aussen->addWidget(scroll_);
    // Height beyond the list stays below it; the hint keeps its own height.
    aussen->addStretch(1);

    connect(&manager_, &KeymapManager::keymapGeaendert, this, &KeymapBindingEditor::aktualisieren);
    aktualisieren();
}

KeymapBindingEditor::~KeymapBindingEditor() = default;

std::vector<std::string> KeymapBindingEditor::groupedCategories(const std::vector<KeymapAction>& actions) {
    std::vector<std::string> kategorien;
    for (const KeymapAction& a : actions)
        if (std::find(kategorien.begin(), kategorien.end(), a.category()) == kategorien.end())
            kategorien.push_back(a.category());
    return kategorien;
}

std::string KeymapBindingEditor::categoryTitle(const std::string& category) {
    const std::string key = "keymap.category." + qt(category).toLower().toStdString();
    std::string text = L10n::resolve(key);
    return text == key ? category : text;
}

void KeymapBindingEditor::handleCapture(const ShortcutCaptureResult& result, const KeymapAction& action) {
    switch (result.art) {
    case ShortcutCaptureResult::Art::cancelled:
        return;
    case ShortcutCaptureResult::Art::cleared:
        manager_.setShortcut(std::nullopt, action.id());
        return;
    case ShortcutCaptureResult::Art::recorded:
        break;
    }
    const KeyboardShortcut& kuerzel = *result.shortcut;
    const auto andere = manager_.conflictingActions(kuerzel, action.id());
    if (andere.empty()) {
        manager_.setShortcut(kuerzel, action.id());
        return;
    }
    Conflict konflikt{kuerzel, action.id(), {}};
    for (const std::string& id : andere) {
        const auto it = std::find_if(actions_.begin(), actions_.end(),
                                     [&](const KeymapAction& a) { return a.id() == id; });
        konflikt.conflictingTitles.push_back(it != actions_.end() ? it->title() : id);
    }
    std::string titel;
    for (const std::string& t : konflikt.conflictingTitles)
        titel += (titel.empty() ? "" : ", ") + t;
    conflict_ = konflikt;
    const bool nehmen = alert_->uebernehmen(
        L10n::resolve("keymap.conflict.title"),
        L10n::string("keymap.conflict.message", kuerzel.displayString().toStdString(), titel));
    const Conflict offen = *conflict_;
    conflict_.reset();
    if (nehmen) manager_.applyShortcut(offen.shortcut, offen.actionID, true);
}

std::vector<QString> KeymapBindingEditor::headings() const {
    std::vector<QString> texte;
    for (const auto* h : headings_)
        texte.push_back(h->text());
    return texte;
}

ShortcutRecorderView* KeymapBindingEditor::recorder(const std::string& actionID) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].id() == actionID) return zeilen_[i].recorder;
    return nullptr;
}

QAbstractButton* KeymapBindingEditor::resetButton(const std::string& actionID) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].id() == actionID) return zeilen_[i].reset;
    return nullptr;
}

void KeymapBindingEditor::aktualisieren() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Zeile& z = zeilen_[i];
        if (!z.recorder) continue;
        z.recorder->setShortcut(manager_.shortcut(actions_[i].id()));
        z.reset->setVisible(manager_.isCustomized(actions_[i].id()));
    }
}

} // namespace kelvo::ui
