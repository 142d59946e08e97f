#include "KelvoAssetKit/qt/FontPicker/FontPickerRow.hpp"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerView.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::assets {

namespace font_picker_row {
namespace T = ui::DesignTokens::Typography;
using ui::DesignTokens::Layout::GlyphSize;
constexpr int randLinks = 9;
constexpr int randOben = 6;
constexpr int abstand = 9;
constexpr int musterBreite = 36;
constexpr int knopfSeite = 20;
constexpr int badgeRandX = 4;
constexpr int badgeRandY = 1;
constexpr int badgeAbstand = 4;

QString text(std::string_view key) {
    return qttexts::text(key);
}

QString verbunden(const std::vector<std::string>& styles) {
    QStringList teile;
    for (const auto& s : styles)
        teile << QString::fromStdString(s);
    return teile.join(QStringLiteral(" \u00B7 "));
}

int zeilenHoehe(const ui::DesignTokens::FontToken& token) {
    return QFontMetrics(ui::kelvoFont(token)).height();
}

int badgeHoehe() {
    return zeilenHoehe(T::caption) + 2 * badgeRandY;
}

// The sample's line height by family, known once a row of the family is built: measuring loads the
// family's font, which a list of every installed family must not do ahead of scrolling.
std::unordered_map<std::string, int>& musterHoehen() {
    static std::unordered_map<std::string, int> hoehen;
    return hoehen;
}

int musterHoehe(const std::string& familie) {
    if (const auto it = musterHoehen().find(familie); it != musterHoehen().end()) return it->second;
    QFont ersatz;
    ersatz.setPixelSize(20);
    return QFontMetrics(ersatz).height();
}

// The width of the name block: the row less its padding, the sample and, for a managed font, the
// two buttons with their spacing.
int nameBreite(const FontCatalog::Entry& entry, int breite) {
    int rechts = breite - randLinks;
    if (entry.managed) rechts -= 2 * knopfSeite + 2 * abstand;
    return std::max(1, rechts - (randLinks + musterBreite + abstand));
}

// The family name over as many lines as it needs, broken between words and inside a word that is
// wider than the block; it is never cut.
void umbreche(QTextLayout& layout, int breite) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(ui::kelvoFont(T::body));
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        zeile.setLineWidth(breite);
        zeile.setPosition(QPointF(0, y));
        y += zeile.height();
    }
    layout.endLayout();
}

int nameHoehe(const std::string& name, int breite) {
    QTextLayout layout(QString::fromStdString(name));
    umbreche(layout, breite);
    return std::max(zeilenHoehe(T::body), static_cast<int>(std::ceil(layout.boundingRect().height())));
}

// The name and the details line under it.
int blockHoehe(const FontCatalog::Entry& entry, int breite) {
    int block = nameHoehe(entry.familyName, nameBreite(entry, breite));
    if (entry.managed) {
        block += 2 + zeilenHoehe(T::caption);
    } else if (entry.installed) {
        block += 2 + badgeHoehe();
        if (!entry.installed->styles.empty()) block += 2 + zeilenHoehe(T::caption);
    }
    return block;
}
} // namespace font_picker_row

FontPickerGlyphKnopf::FontPickerGlyphKnopf(ui::KelvoGlyph glyph, bool aktiv, bool akzent, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , aktiv_(aktiv)
    , akzent_(akzent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QColor FontPickerGlyphKnopf::farbe() const {
    const auto theme = ui::kelvoTheme(this);
    return ui::qColor(akzent_ ? theme.accent : theme.textSecondary);
}

void FontPickerGlyphKnopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double seite = ui::DesignTokens::Layout::punkte(font_picker_row::GlyphSize::toolbar);
    p.translate((width() - seite) / 2, (height() - seite) / 2);
    ui::KelvoGlyphView::zeichne(p, glyph_, aktiv_, seite, farbe(), ui::kelvoTheme(this));
}

FontPickerRow::FontPickerRow(std::optional<FontCatalog::Entry> entry, const QString& noneTitle, bool selected,
                             FontPickerView& picker, QWidget* parent)
    : QWidget(parent)
    , entry_(std::move(entry))
    , noneTitle_(noneTitle)
    , selected_(selected)
    , picker_(picker) {
    using namespace font_picker_row;
    setObjectName(entry_ ? QStringLiteral("picker.zeile") : QStringLiteral("picker.keine"));
    setAccessibleName(entry_ ? QString::fromStdString(entry_->familyName) : text("fontPicker.none"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy politik = sizePolicy();
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    if (entry_) musterHoehen()[entry_->familyName] = QFontMetrics(sampleFont()).height();
    if (!entry_ || !entry_->managed) return;
    const ManagedFont& font = *entry_->managed;

    sammlungen_ = new QToolButton(this);
    sammlungen_->setObjectName(QStringLiteral("picker.sammlungen"));
    sammlungen_->setAutoRaise(true);
    sammlungen_->setPopupMode(QToolButton::InstantPopup);
    sammlungen_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    sammlungen_->setIcon(QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::folder, GlyphSize::toolbar)));
    sammlungen_->setAccessibleName(text("fontPicker.collections"));
    sammlungen_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    ui::kelvoTooltip(sammlungen_, text("fontPicker.collections"));
    menue_ = new QMenu(sammlungen_);
    sammlungen_->setMenu(menue_);
    connect(menue_, &QMenu::aboutToShow, this, &FontPickerRow::baueSammlungsMenue);
    baueSammlungsMenue();

    stern_ = new FontPickerGlyphKnopf(ui::KelvoGlyph::star, font.isFavorite, font.isFavorite, this);
    stern_->setObjectName(QStringLiteral("picker.favorit"));
    stern_->setAccessibleName(text("fontPicker.favorite"));
    ui::kelvoTooltip(stern_, text(font.isFavorite ? "fontPicker.favoriteRemove" : "fontPicker.favoriteAdd"));
    connect(stern_, &QAbstractButton::clicked, this, &FontPickerRow::sternGedrueckt);
}

int FontPickerRow::hoehe(const std::optional<FontCatalog::Entry>& entry, int breite) {
    using namespace font_picker_row;
    int inhalt = zeilenHoehe(T::body);
    if (entry)
        inhalt = std::max(
            {blockHoehe(*entry, breite), musterHoehe(entry->familyName), entry->managed ? knopfSeite : 0});
    return inhalt + 2 * randOben;
}

int FontPickerRow::heightForWidth(int breite) const {
    return hoehe(entry_, breite);
}

QSize FontPickerRow::sizeHint() const {
    return {FontPickerView::mindestBreite,
            hoehe(entry_, width() > 0 ? width() : FontPickerView::mindestBreite)};
}

std::optional<std::string> FontPickerRow::familyName() const {
    if (!entry_) return std::nullopt;
    return entry_->familyName;
}

void FontPickerRow::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QString FontPickerRow::stylesText() const {
    if (!entry_) return {};
    if (entry_->managed) return font_picker_row::verbunden(entry_->managed->styles);
    if (entry_->installed) return font_picker_row::verbunden(entry_->installed->styles);
    return {};
}

QString FontPickerRow::licenseText() const {
    if (!entry_ || !entry_->managed) return {};
    return QString::fromStdString(entry_->managed->licenseInfo);
}

std::vector<FontPickerRow::Badge> FontPickerRow::badges() const {
    std::vector<Badge> liste;
    if (!entry_ || entry_->managed || !entry_->installed) return liste;
    const InstalledFontFamily& familie = *entry_->installed;
    for (const FontFormat format : familie.formats)
        liste.push_back(
            {QString::fromUtf8(displayName(format).data(), static_cast<int>(displayName(format).size())),
             false, true});
    liste.push_back({font_picker_row::text("fontPicker.opentype"), true, familie.supportsOpenTypeFeatures});
    liste.push_back({font_picker_row::text("fontPicker.variable"), true, familie.isVariable});
    return liste;
}

QFont FontPickerRow::sampleFont() const {
    // An unknown family shows Qt's fallback.
    QFont f(entry_ ? QString::fromStdString(entry_->familyName) : QString());
    f.setPixelSize(20);
    return f;
}

void FontPickerRow::baueSammlungsMenue() {
    if (!menue_ || !entry_ || !entry_->managed) return;
    menue_->clear();
    const ManagedFont& font = *entry_->managed;
    const auto alle = picker_.library().allCollections();
    for (const auto& name : alle) {
        const bool mitglied =
            std::find(font.collections.begin(), font.collections.end(), name) != font.collections.end();
        QAction* eintrag = menue_->addAction(QString::fromStdString(name));
        eintrag->setObjectName(QStringLiteral("picker.sammlung"));
        if (mitglied)
            eintrag->setIcon(QIcon(
                new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::check, font_picker_row::GlyphSize::status)));
        connect(eintrag, &QAction::triggered, this,
                [this, name, mitglied] { sammlungUmschalten(name, mitglied); });
    }
    if (!alle.empty()) menue_->addSeparator();
    QAction* neu = menue_->addAction(font_picker_row::text("fontPicker.collectionNew"));
    neu->setObjectName(QStringLiteral("picker.sammlung.neu"));
    const ManagedFont gezeigt = font;
    connect(neu, &QAction::triggered, this, [this, gezeigt] { picker_.oeffneNeueSammlung(gezeigt); });
}

void FontPickerRow::sternGedrueckt() {
    const ManagedFont& gezeigt = *entry_->managed;
    auto gespeichert = picker_.library().font(gezeigt.id);
    if (!gespeichert) return;
    gespeichert->isFavorite = !gezeigt.isFavorite;
    gespeichert->modifiedAt = assetNow();
    picker_.library().addOrUpdate(std::move(*gespeichert));
}

void FontPickerRow::sammlungUmschalten(const std::string& name, bool mitglied) {
    const ManagedFont& gezeigt = *entry_->managed;
    std::vector<std::string> neu = gezeigt.collections;
    if (mitglied)
        std::erase(neu, name);
    else
        neu.push_back(name);
    auto gespeichert = picker_.library().font(gezeigt.id);
    if (!gespeichert) return;
    gespeichert->collections = std::move(neu);
    gespeichert->modifiedAt = assetNow();
    picker_.library().addOrUpdate(std::move(*gespeichert));
}

void FontPickerRow::resizeEvent(QResizeEvent*) {
    using namespace font_picker_row;
    if (!stern_) return;
    // The collections menu, then the star, at the right edge and vertically centred.
    const int rechts = width() - randLinks;
    const int y = (height() - knopfSeite) / 2;
    stern_->setGeometry(rechts - knopfSeite, y, knopfSeite, knopfSeite);
    sammlungen_->setGeometry(rechts - 2 * knopfSeite - abstand, y, knopfSeite, knopfSeite);
}

void FontPickerRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        picker_.waehle(familyName());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FontPickerRow::paintEvent(QPaintEvent*) {
    using namespace font_picker_row;
    const auto theme = ui::kelvoTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (selected_) p.fillRect(rect(), ui::qColor(theme.surfaceOverlay));
    const QFont body = ui::kelvoFont(T::body);
    const QFont caption = ui::kelvoFont(T::caption);
    const QFontMetrics bodyMass(body), captionMass(caption);
    int rechts = width() - randLinks;
    if (stern_) rechts -= 2 * knopfSeite + 2 * abstand;

    if (!entry_) {
        p.setFont(body);
        p.setPen(ui::qColor(theme.textSecondary));
        const QRect feld(randLinks, 0, std::max(0, rechts - randLinks), height());
        p.drawText(feld, Qt::AlignLeft | Qt::AlignVCenter,
                   bodyMass.elidedText(noneTitle_, Qt::ElideRight, feld.width()));
        return;
    }

    p.setFont(sampleFont());
    p.setPen(ui::qColor(theme.textPrimary));
    const int muster = QFontMetrics(sampleFont()).height();
    p.drawText(QRect(randLinks, (height() - muster) / 2, musterBreite, muster), Qt::AlignCenter,
               QStringLiteral("Ag"));

    const int links = randLinks + musterBreite + abstand;
    const int breite = nameBreite(*entry_, width());
    const bool managed = entry_->managed.has_value();
    const bool installed = !managed && entry_->installed.has_value();
    int y = (height() - blockHoehe(*entry_, width())) / 2;
    QTextLayout name(QString::fromStdString(entry_->familyName));
    umbreche(name, breite);
    name.draw(&p, QPointF(links, y));
    y += nameHoehe(entry_->familyName, breite) + 2;
    p.setFont(caption);

    if (managed) {
        p.setPen(ui::qColor(theme.textSecondary));
        int x = links;
        const QString stile = stylesText();
        if (!stile.isEmpty()) {
            const QString zeile =
                captionMass.elidedText(stile, Qt::ElideRight, std::max(0, links + breite - x));
            p.drawText(QRect(x, y, captionMass.horizontalAdvance(zeile), captionMass.height()),
                       Qt::AlignVCenter, zeile);
            x += captionMass.horizontalAdvance(zeile) + 8;
        }
        const QString lizenz = licenseText();
        if (!lizenz.isEmpty() && x < links + breite) {
            const int glyph = static_cast<int>(ui::DesignTokens::Layout::punkte(GlyphSize::status));
            p.save();
            p.translate(x, y + (captionMass.height() - glyph) / 2.0);
            ui::KelvoGlyphView::zeichne(p, ui::KelvoGlyph::sealCheck, false, glyph,
                                        ui::qColor(theme.textSecondary), theme);
            p.restore();
            x += glyph + 4;
            const QString zeile =
                captionMass.elidedText(lizenz, Qt::ElideRight, std::max(0, links + breite - x));
            p.drawText(QRect(x, y, std::max(0, links + breite - x), captionMass.height()), Qt::AlignVCenter,
                       zeile);
        }
        return;
    }
    if (!installed) return;

    int x = links;
    for (const Badge& badge : badges()) {
        const int b = captionMass.horizontalAdvance(badge.title) + 2 * badgeRandX;
        const QRectF feld(x, y, b, badgeHoehe());
        p.save();
        QColor grund = ui::qColor(theme.surfaceOverlay);
        QColor schrift = palette().color(QPalette::WindowText);
        if (badge.capability) {
            if (badge.active) {
                grund = ui::qColor(theme.accent);
                grund.setAlphaF(grund.alphaF() * 0.15);
                schrift = ui::qColor(theme.textPrimary);
            } else {
                schrift = ui::qColor(theme.textSecondary);
                p.setOpacity(0.5);
            }
        }
        QPainterPath form;
        form.addRoundedRect(feld, 4, 4);
        p.fillPath(form, grund);
        p.setPen(schrift);
        p.drawText(feld, Qt::AlignCenter, badge.title);
        p.restore();
        x += b + badgeAbstand;
    }
    y += badgeHoehe() + 2;
    const QString stile = stylesText();
    if (!stile.isEmpty()) {
        p.setPen(ui::qColor(theme.textSecondary));
        p.drawText(QRect(links, y, breite, captionMass.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   captionMass.elidedText(stile, Qt::ElideRight, breite));
    }
}

} // namespace kelvo::assets
