#include "KelvoCADAppLib/docks/CADDockPanelInhalt.hpp"

#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/panels/KelvoSuchZeile.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

namespace kelvo::app {

namespace {

QString lokal(std::string_view key) {
    return QString::fromStdString(ui::L10n::resolve(key));
}

} // namespace

CADDockPanelInhalt::CADDockPanelInhalt(bool showsSearch, Aktion onAdd, Aktion onEdit, Aktion onDelete,
                                       Inhalt inhalt, QWidget* parent)
    : QWidget(parent)
    , inhaltFn_(std::move(inhalt)) {
    stapel_ = new QVBoxLayout(this);
    stapel_->setContentsMargins(0, 0, 0, 0);
    stapel_->setSpacing(6);
    stapel_->setAlignment(Qt::AlignTop);

    using ui::KelvoGlyph;
    std::pair<Aktion, std::pair<KelvoGlyph, const char*>> aktionen[] = {
        {std::move(onAdd), {KelvoGlyph::plus, "shell.action.add"}},
        {std::move(onEdit), {KelvoGlyph::pencilSimple, "shell.action.edit"}},
        {std::move(onDelete), {KelvoGlyph::trash, "shell.action.delete"}},
    };
    for (auto& [aktion, art] : aktionen) {
        if (!aktion) continue;
        if (!knopfZeile_) {
            knopfZeile_ = new QWidget(this);
            auto* reihe = new QHBoxLayout(knopfZeile_);
            reihe->setContentsMargins(0, 0, 0, 0);
            reihe->setSpacing(2);
            reihe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            stapel_->addWidget(knopfZeile_);
        }
        auto* knopf = new CADGlyphKnopf(art.first, ui::DesignTokens::Layout::GlyphSize::status, 18,
                                        lokal(art.second), std::move(aktion), knopfZeile_);
        knopf->setObjectName(QString::fromLatin1(art.second));
        knopfZeile_->layout()->addWidget(knopf);
        knoepfe_.push_back(knopf);
    }

    if (showsSearch) {
        auto* suche = new ui::KelvoSuchZeile(this);
        suchZeile_ = suche;
        suchFeld_ = suche->feld();
        stapel_->addWidget(suchZeile_);
        connect(suchFeld_, &QLineEdit::textChanged, this, [this](const QString& neu) {
            suchText_ = neu;
            baueInhalt();
        });
    }
    baueInhalt();
}

void CADDockPanelInhalt::baueInhalt() {
    QWidget* neu = inhaltFn_ ? inhaltFn_(suchText_) : nullptr;
    if (neu == inhalt_) return;
    if (inhalt_) inhalt_->deleteLater();
    inhalt_ = neu;
    if (inhalt_) stapel_->addWidget(inhalt_);
}

} // namespace kelvo::app
