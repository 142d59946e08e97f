#include "KelvoAssetKit/qt/FontPicker/FontPickerListe.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerRow.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerView.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::assets {

namespace font_picker_liste {
// Rows this far above and below the viewport are built ahead of scrolling.
constexpr int vorlauf = 240;

std::string_view kopfSchluessel(FontCatalog::SectionKind kind) {
    switch (kind) {
    case FontCatalog::SectionKind::brandkit:
        return "fontPicker.section.brandkit";
    case FontCatalog::SectionKind::favorites:
        return "fontPicker.section.favorites";
    case FontCatalog::SectionKind::managed:
        return "fontPicker.section.managed";
    case FontCatalog::SectionKind::installed:
        return "fontPicker.section.installed";
    }
    return "fontPicker.section.installed";
}

// A section header: caption text in the secondary colour on the secondary background.
class SectionKopf : public QWidget {
public:
    SectionKopf(FontCatalog::SectionKind kind, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QString::fromStdString("picker.kopf." + std::string(FontCatalog::rawValue(kind))));
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(9, 4, 9, 4);
        auto* text =
            new ui::KelvoThemaText(qttexts::text(kopfSchluessel(kind)), ui::DesignTokens::Typography::caption,
                                   ui::KelvoThemaText::Rolle::textSecondary, this);
        zeile->addWidget(text, 1);
        setAccessibleName(text->text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ui::qColor(ui::kelvoTheme(this).backgroundSecondary));
    }
};
} // namespace font_picker_liste

FontPickerListe::FontPickerListe(const std::vector<FontCatalog::Section>& sections,
                                 const std::optional<std::string>& noneTitle, FontPickerView& picker,
                                 QScrollArea& scroll)
    : QWidget(nullptr)
    , picker_(picker)
    , scroll_(scroll)
    , noneTitle_(noneTitle) {
    setObjectName(QStringLiteral("picker.listenInhalt"));
    if (noneTitle_) posten_.push_back({std::nullopt, std::nullopt, 0, 0, nullptr});
    for (const auto& section : sections) {
        auto* kopf = new font_picker_liste::SectionKopf(section.kind, this);
        kopfHoehe_ = kopf->sizeHint().height();
        koepfe_.push_back({section.kind, 0, kopf, posten_.size()});
        for (const auto& entry : section.entries)
            posten_.push_back({section.kind, entry, 0, 0, nullptr});
    }
    // Until the scroll area sizes the list, rows are measured at the width the viewport has now.
    const int breite = scroll_.viewport()->width();
    ordne(breite > 0 ? breite : FontPickerView::mindestBreite);
    connect(scroll_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { folge(); });
}

bool FontPickerListe::istGewaehlt(const Posten& posten) const {
    const auto& wahl = picker_.selection();
    if (!posten.entry) return !wahl.has_value();
    return wahl.has_value() && *wahl == posten.entry->familyName;
}

FontPickerRow* FontPickerListe::baue(Posten& posten) {
    if (posten.zeile) return posten.zeile;
    posten.zeile =
        new FontPickerRow(posten.entry, noneTitle_ ? QString::fromStdString(*noneTitle_) : QString(),
                          istGewaehlt(posten), picker_, this);
    posten.zeile->setGeometry(0, posten.y, width(), posten.hoehe);
    posten.zeile->show();
    // Building measured the sample in the family's own font.
    if (FontPickerRow::hoehe(posten.entry, breite_) != posten.hoehe) {
        ordne(breite_);
        umordnen_ = true;
    }
    // Headers stay above the rows that scroll under them.
    for (const auto& kopf : koepfe_)
        kopf.widget->raise();
    return posten.zeile;
}

FontPickerRow* FontPickerListe::gebautUndGeordnet(Posten& posten) {
    FontPickerRow* zeile = baue(posten);
    // Headers and the rows that came into view follow a row that changed its height.
    if (umordnen_) folge();
    return zeile;
}

FontPickerRow* FontPickerListe::row(FontCatalog::SectionKind kind, const std::string& familyName) {
    for (auto& posten : posten_)
        if (posten.kind == kind && posten.entry && posten.entry->familyName == familyName)
            return gebautUndGeordnet(posten);
    return nullptr;
}

FontPickerRow* FontPickerListe::noneRow() {
    for (auto& posten : posten_)
        if (!posten.entry) return gebautUndGeordnet(posten);
    return nullptr;
}

QWidget* FontPickerListe::header(FontCatalog::SectionKind kind) const {
    for (const auto& kopf : koepfe_)
        if (kopf.kind == kind) return kopf.widget;
    return nullptr;
}

int FontPickerListe::gebauteZeilen() const {
    return static_cast<int>(
        std::count_if(posten_.begin(), posten_.end(), [](const Posten& p) { return p.zeile; }));
}

void FontPickerListe::markiere(const std::optional<std::string>&) {
    for (auto& posten : posten_)
        if (posten.zeile) posten.zeile->setSelected(istGewaehlt(posten));
}

void FontPickerListe::ordne(int breite) {
    breite_ = breite;
    int y = randOben;
    std::size_t kopf = 0;
    for (std::size_t i = 0; i < posten_.size(); ++i) {
        for (; kopf < koepfe_.size() && koepfe_[kopf].erster == i; ++kopf) {
            koepfe_[kopf].y = y;
            y += kopfHoehe_;
        }
        Posten& posten = posten_[i];
        posten.y = y;
        posten.hoehe = FontPickerRow::hoehe(posten.entry, breite);
        y += posten.hoehe;
        if (posten.zeile) posten.zeile->setGeometry(0, posten.y, width(), posten.hoehe);
    }
    for (; kopf < koepfe_.size(); ++kopf) {
        koepfe_[kopf].y = y;
        y += kopfHoehe_;
    }
    setMinimumHeight(y + randOben);
}

void FontPickerListe::resizeEvent(QResizeEvent*) {
    // A row's height follows its width: names wrap.
    if (width() > 0) ordne(width());
    folge();
}

void FontPickerListe::folge() {
    // Rows that turn out taller or shorter once built move the rest; what then comes into view is
    // built too.
    for (int runde = 0; runde < 4; ++runde) {
        const int oben = scroll_.verticalScrollBar()->value();
        const int unten = oben + scroll_.viewport()->height();
        for (auto& posten : posten_)
            if (posten.y + posten.hoehe >= oben - font_picker_liste::vorlauf &&
                posten.y <= unten + font_picker_liste::vorlauf)
                baue(posten);
        if (!umordnen_) break;
        umordnen_ = false;
    }
    const int oben = scroll_.verticalScrollBar()->value();
    // A header follows the top of the viewport until the next section's header pushes it away.
    for (std::size_t i = 0; i < koepfe_.size(); ++i) {
        const int grenze = i + 1 < koepfe_.size() ? koepfe_[i + 1].y - kopfHoehe_ : height();
        const int y = std::max(koepfe_[i].y, std::min(oben, grenze));
        koepfe_[i].widget->setGeometry(0, y, width(), kopfHoehe_);
        koepfe_[i].widget->raise();
    }
}

} // namespace kelvo::assets
