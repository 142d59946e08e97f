#include "KelvoUI/qt/panels/SidebarSection.hpp"

#include <QVBoxLayout>

#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoAufklappAnimation.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

SidebarSection::SidebarSection(const QString& title, const std::optional<std::string>& panelID,
                               bool isCollapsible, bool initiallyExpanded, Inhalt content, QWidget* parent)
    : SidebarSection(title, panelID, isCollapsible, initiallyExpanded, std::move(content),
                     PanelLayoutStore::shared(), parent) {}

SidebarSection::SidebarSection(const QString& title, const std::optional<std::string>& panelID,
                               bool isCollapsible, bool initiallyExpanded, Inhalt content,
                               PanelLayoutStore& layout, QWidget* parent)
    : QWidget(parent)
    , panelID_(panelID)
    , layout_(layout)
    , contentFn_(std::move(content)) {
    assertMainThread();
    const auto eintrag = panelID_ ? layout_.eintrag(*panelID_) : std::nullopt;
    isExpanded_ = eintrag ? eintrag->isExpanded : initiallyExpanded;
    animation_ = new KelvoAufklappAnimation(this);
    stapel_ = new QVBoxLayout(this);
    auto* stapel = stapel_;
    stapel->setContentsMargins(0, 3, 0, 3);
    stapel->setSpacing(6);
    if (isCollapsible) {
        KelvoSektionsKopf::Form form;
        form.schrift = DesignTokens::Typography::caption;
        form.farbe = &DesignTokens::Theme::textSecondary;
        form.innen = {6, 3, 6, 3};
        form.zugangsRolle = QAccessible::Heading;
        kopf_ = new KelvoSektionsKopf(title, isExpanded_, form, this);
        stapel->addWidget(kopf_);
        connect(kopf_, &QAbstractButton::clicked, this, &SidebarSection::umschalten);
    } else {
        ueberschrift_ = new KelvoThemenText(title, &DesignTokens::Theme::textSecondary, this);
        ueberschrift_->setFont(kelvoFont(DesignTokens::Typography::caption));
        ueberschrift_->setContentsMargins(6, 0, 6, 0);
        KelvoZugangsMarken::setzeRolle(ueberschrift_, QAccessible::Heading);
        KelvoZugangsMarken::einrichten(ueberschrift_);
        ueberschrift_->setAccessibleName(title);
        stapel->addWidget(ueberschrift_);
    }
    if (!isCollapsible || isExpanded_) zeigeInhalt();
}

void SidebarSection::zeigeInhalt() {
    if (!content_ && contentFn_) {
        content_ = contentFn_();
        if (content_) stapel_->addWidget(content_);
    }
    if (content_) content_->show();
}

void SidebarSection::umschalten() {
    if (!kopf_) return;
    animation_->vorher(content_);
    isExpanded_ = !isExpanded_;
    kopf_->setAufgeklappt(isExpanded_);
    if (isExpanded_)
        zeigeInhalt();
    else if (content_)
        content_->hide();
    animation_->starten();
    if (panelID_) layout_.setzeAufgeklappt(*panelID_, isExpanded_, PanelLayoutEntry{true, true, 0});
}

} // namespace kelvo::ui
