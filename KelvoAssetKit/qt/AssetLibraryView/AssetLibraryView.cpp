/*
 * Builds the asset browser out of plain Qt widgets: a header, a body with filters, grid, notice
 * and a collapsible section, and an inspector beside them. State that filters and selects lives in
 * the shared view model. Clicks write to its published values, and the subscriptions set up in
 * beobachte() answer by refreshing the widgets that depend on them. Two open/closed flags live in
 * the user defaults, and a process-wide counter tells the other browsers to read them again.
 * Dialogs hang on view model values or on guarded setters, so a button and a command reach them
 * the same way. Work that may change the model much is posted to the main executor with a weak
 * pointer, since the view can be gone by then.
 */
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryView.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryFehler.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorSheet.hpp"
#include "KelvoAssetKit/qt/AssetInspector/AssetInspector.hpp"
#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetFilterChipViews.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetGridView.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibrarySheets.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandSection.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo::assets {

namespace asset_library_view {

namespace anzeige = asset_library_anzeige;

// Looks the text up on each call and keeps no copy, so calling it again after a language change is
// enough to get the new wording.
QString ansicht(std::string_view key) {
    return QString::fromStdString(asset_library_texte::text(key));
}

// Every browser re-reads the two shared flags when one of them writes them.
reactive::Published<int>& flaggenGeaendert() {
    // A function-local static gives the whole process one counter, made on first use. Its number
    // carries no meaning: a writer adds one, for example 4 becomes 5, and the change makes the
    // subscribers read the flags.
    static reactive::Published<int> zaehler{0};
    return zaehler;
}

// Sets three roles because widgets draw their text from different ones: labels from WindowText,
// buttons from ButtonText, input fields from Text. One helper can then colour them all.
void setzeTextfarbe(QWidget* widget, const QColor& farbe) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, farbe);
    palette.setColor(QPalette::ButtonText, farbe);
    palette.setColor(QPalette::Text, farbe);
    widget->setPalette(palette);
}

// The line is a widget one pixel high that is filled with its window colour. Without
// autoFillBackground the palette colour would not be painted. faerbe() later recolours it through
// the same role.
QFrame* trennlinie(QWidget* parent, const ui::DesignTokens::Theme& theme) {
    auto* linie = new QFrame(parent);
    linie->setFixedHeight(1);
    linie->setAutoFillBackground(true);
    QPalette palette = linie->palette();
    palette.setColor(QPalette::Window, ui::qColor(theme.separator));
    linie->setPalette(palette);
    return linie;
}

// Draws the glyph into a bitmap, so the colour is baked in. When the theme changes the icon has to
// be made again, which faerbe() does.
QIcon glyphIcon(ui::KelvoGlyph glyph, double seite, const QColor& farbe,
                const ui::DesignTokens::Theme& theme) {
    // Twice the side in pixels with a ratio of 2 keeps the icon sharp on dense screens while the
    // painter still works in logical units. A side of 16 gives 32 by 32 pixels that count as 16 by
    // 16.
    QPixmap bild(static_cast<int>(seite * 2), static_cast<int>(seite * 2));
    bild.setDevicePixelRatio(2);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::KelvoGlyphView::zeichne(painter, glyph, false, seite, farbe, theme);
    return QIcon(bild);
}

// InstantPopup opens the menu on the press itself, so the button needs no click handler. The
// button starts without text and menu; baueMenues() supplies both.
QToolButton* menueKnopf(const QString& name, QWidget* parent) {
    auto* knopf = new QToolButton(parent);
    knopf->setObjectName(name);
    knopf->setPopupMode(QToolButton::InstantPopup);
    knopf->setAutoRaise(true);
    knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    knopf->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    knopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return knopf;
}

// The menu is the context of the connection, so the handler goes away together with the menu that
// neuesMenue() throws out. The action is returned for callers that want to add to it, such as
// making it checkable.
QAction* menueEintrag(QMenu* menue, const QString& titel, const QString& name, std::function<void()> aktion) {
    QAction* action = menue->addAction(titel);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menue, [aktion = std::move(aktion)] { aktion(); });
    return action;
}

// A new menu for the button; the old one goes once its own signals are done.
QMenu* neuesMenue(QToolButton* knopf) {
    // Choosing an entry can change a filter, and that rebuilds this very menu while the entry's
    // signal may still be running. The old menu is therefore detached first and deleted from the
    // event loop, not on the spot.
    if (QMenu* alt = knopf->menu()) {
        knopf->setMenu(nullptr);
        alt->deleteLater();
    }
    auto* menue = new QMenu(knopf);
    knopf->setMenu(menue);
    return menue;
}

// The search field's frame: its background (the palette's window colour) in a rectangle rounded by 6.
class SuchRahmen : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath form = ui::stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(form, palette().color(QPalette::Window));
    }
};

// The inspector's frame: at least 180 wide, ideally 260, and no upper bound.
class InspektorBereich : public QWidget {
public:
    using QWidget::QWidget;
    // The width is fixed at 260 as a wish, while the height still comes from the layout. The lower
    // bound of 180 is set by the constructor.
    QSize sizeHint() const override { return {260, QWidget::sizeHint().height()}; }
};

// Posts the work to the main executor's queue instead of calling it here. The view or the view
// model may have gone before it runs, so callers hand in a weak pointer or a QPointer and copies
// of the values, not references.
void spaeter(std::function<void()> arbeit) {
    reactive::MainExecutor::main().post(std::move(arbeit));
}

} // namespace asset_library_view

// The steps have an order. The services come first because the builders use them, then the
// widgets, then the subscriptions whose handlers touch those widgets, and last colours, texts and
// a full refresh that fills in what the builders left empty.
AssetLibraryView::AssetLibraryView(std::shared_ptr<AssetLibraryViewModel> viewModel, bool showsTitle,
                                   AssetLibraryViewTeile teile, QWidget* parent)
    : QWidget(parent)
    , viewModel_(std::move(viewModel))
    , showsTitle_(showsTitle)
    , teile_(std::move(teile)) {
    using namespace asset_library_view;
    setObjectName("assetLibrary");
    // Fills the gaps in what the caller passed. This must come before baueKoerper(), which copies
    // dienste into a grid callback; a later default would not reach that copy.
    if (!teile_.dienste) teile_.dienste = AssetLibraryDienste::standard();
    // defaults and bibliothek are held as plain addresses, so the view does not own them. An
    // object passed in by the caller has to outlive the view.
    if (!teile_.defaults) teile_.defaults = &platform::UserDefaults::standard();
    if (!teile_.bibliothek) teile_.bibliothek = &GrundbestandBibliothek::shared();
    const auto theme = ui::kelvoTheme(this);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    auto* haupt = new QWidget(this);
    haupt_ = haupt;
    haupt->setObjectName("assetBrowser.hauptSpalte");
    haupt->setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(haupt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    baueKopf(spalte);
    baueKoerper(spalte);
    zeile->addWidget(haupt, 1);

    inspektorBereich_ = new InspektorBereich(this);
    inspektorBereich_->setObjectName("assetBrowser.inspektor");
    inspektorBereich_->setMinimumWidth(180);
    inspektorBereich_->setAutoFillBackground(true);
    auto* inspektorSpalte = new QVBoxLayout(inspektorBereich_);
    inspektorSpalte->setContentsMargins(0, 0, 0, 0);
    // Starts hidden and takes no room in the row, so the main column gets the full width. Once it
    // is shown, the equal stretch of 1 shares spare width between the two.
    inspektorBereich_->hide();
    zeile->addWidget(inspektorBereich_, 1);

    beobachte();
    faerbe();
    texteSetzen();
    aktualisiere();
}

void AssetLibraryView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The faerbt_ flag keeps palette changes that arrive while faerbe() is writing palettes from
    // starting it again. The chips are not coloured in faerbe(), so they are built anew for the
    // new theme.
    if (event->type() == QEvent::PaletteChange && !faerbt_) {
        faerbe();
        baueChipZeilen();
    }
    // Every text is looked up again in the language now chosen.
    if (event->type() == QEvent::LanguageChange) {
        // texteSetzen() covers the fixed labels. Menus, chips, counter and toggle mix text with
        // state and get their new wording from the full refresh.
        texteSetzen();
        aktualisiere();
    }
}

void AssetLibraryView::texteSetzen() {
    using namespace asset_library_view;
    // The title exists in just one of the two header forms, so it has to be tested here and in
    // faerbe(). The import button and the search field are there in both.
    if (titel_) titel_->setText(ansicht("assetLibrary.title"));
    importKnopf_->setAccessibleName(ansicht("assetLibrary.import"));
    ui::kelvoTooltip(importKnopf_, ansicht("assetLibrary.import"));
    suchfeld_->setPlaceholderText(ansicht("assetLibrary.searchPlaceholder"));
    suchfeld_->setAccessibleName(ansicht("assetLibrary.searchPlaceholder"));
}

// Reads the theme afresh and writes it into the widgets' palettes. A new widget with a colour of
// its own must be added here too, or it keeps the old colour after a theme change.
void AssetLibraryView::faerbe() {
    using namespace asset_library_view;
    faerbt_ = true;
    const auto theme = ui::kelvoTheme(this);
    const auto hintergrund = [](QWidget* w, const QColor& farbe) {
        QPalette palette = w->palette();
        // Window fills the widget's own background and Base is what input fields use. Child
        // widgets inherit the palette, so the search field takes on the colour of the frame around
        // it and the two look like one.
        palette.setColor(QPalette::Window, farbe);
        palette.setColor(QPalette::Base, farbe);
        w->setPalette(palette);
    };
    hintergrund(haupt_, ui::qColor(theme.backgroundSecondary));
    hintergrund(inspektorBereich_, ui::qColor(theme.backgroundSecondary));
    hintergrund(suchRahmen_, ui::qColor(theme.backgroundTertiary));
    // baueKoerper() records each separator in this list when it creates it. A line left out of the
    // list would not follow the theme.
    for (QWidget* linie : trennlinien_)
        hintergrund(linie, ui::qColor(theme.separator));
    if (titel_) setzeTextfarbe(titel_, ui::qColor(theme.textPrimary));
    if (umschalter_) setzeTextfarbe(umschalter_, ui::qColor(theme.accent));
    for (QWidget* w : std::initializer_list<QWidget*>{anzahl_, hinweis_, grundbestandKnopf_, suchLupe_})
        setzeTextfarbe(w, ui::qColor(theme.textSecondary));
    const double seite = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::toolbar);
    importKnopf_->setIcon(glyphIcon(ui::KelvoGlyph::plus, seite, ui::qColor(theme.textSecondary), theme));
    faerbt_ = false;
}

AssetLibraryView::~AssetLibraryView() = default;

// Null until the section is first opened. From then on the same object stays, even while its area
// is collapsed.
GrundbestandSection* AssetLibraryView::grundbestand() const {
    return grundbestand_;
}

// Gives the inspector built last. Hiding the inspector area does not clear it, so a pointer here
// does not mean that it can be seen.
AssetInspector* AssetLibraryView::inspektor() const {
    return inspektor_;
}

// Set from the moment zeigeEditor() opens the sheet until the sheet reports that it is finished;
// otherwise null.
AssetEditorSheet* AssetLibraryView::editorSheet() const {
    return editor_;
}

// Read from the defaults on each call and not cached, so several browsers agree once the counter
// has told them to look. A flag that was never written counts as closed.
bool AssetLibraryView::inspektorOffen() const {
    return teile_.defaults->boolean(asset_library_anzeige::inspektorOffenSchluessel).value_or(false);
}

bool AssetLibraryView::grundbestandManuell() const {
    return teile_.defaults->boolean(asset_library_anzeige::grundbestandOffenSchluessel).value_or(false);
}

// With a title the browser has no toggle, so it must count as open whatever the flag says. Without
// one the flag decides: a stored true shows the body, and false or no entry leaves just the
// header.
bool AssetLibraryView::istOffen() const {
    return showsTitle_ || inspektorOffen();
}

// Creates either the title or the toggle, depending on showsTitle_. The other member stays unset,
// which is why later code tests both before use.
void AssetLibraryView::baueKopf(QVBoxLayout* spalte) {
    using namespace asset_library_view;
    const auto theme = ui::kelvoTheme(this);
    auto* kopf = new QWidget(this);
    kopf->setObjectName("assetBrowser.kopf");
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(9, 6, 9, 6);
    zeile->setSpacing(6);
    if (showsTitle_) {
        // One line, cut at the tail when the header is narrow.
        titel_ = new ui::KelvoThemaText(QString(), ui::DesignTokens::Typography::headline,
                                        ui::KelvoThemaText::Rolle::textPrimary, kopf);
        titel_->setObjectName("assetLibrary.title");
        // Ignored drops the title's width from the layout's demands, so a long title cannot force
        // the window wider. It takes the room that is left instead.
        titel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        zeile->addWidget(titel_, 1);
    } else {
        umschalter_ = new QPushButton(kopf);
        umschalter_->setObjectName("assetLibrary.inspektorUmschalter");
        umschalter_->setFlat(true);
        umschalter_->setCursor(Qt::PointingHandCursor);
        umschalter_->setFocusPolicy(Qt::StrongFocus);
        umschalter_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        umschalter_->setStyleSheet("QPushButton { border: none; padding: 0; text-align: left; }");
        setzeTextfarbe(umschalter_, ui::qColor(theme.accent));
        connect(umschalter_, &QPushButton::clicked, this, [this] {
            // The flag is written before the counter is raised, because the subscribers read the
            // flag as soon as they are told. In the other order they would refresh with the old
            // state. This browser refreshes by the same route and needs no direct call.
            teile_.defaults->setBoolean(asset_library_anzeige::inspektorOffenSchluessel, !inspektorOffen());
            flaggenGeaendert().set(flaggenGeaendert().value() + 1);
        });
        zeile->addWidget(umschalter_);
        zeile->addStretch(1);
    }
    zeile->addSpacing(6);
    // Shrinks to 70 % of its size before it is cut.
    auto* anzahl = new ui::KelvoThemaText(QString(), ui::DesignTokens::Typography::caption,
                                          ui::KelvoThemaText::Rolle::textSecondary, kopf);
    anzahl->setMindestSkalierung(0.7);
    anzahl_ = anzahl;
    anzahl_->setObjectName("assetLibrary.count");
    zeile->addWidget(anzahl_);
    importKnopf_ = new QToolButton(kopf);
    importKnopf_->setObjectName("assetLibrary.import");
    importKnopf_->setAutoRaise(true);
    const double seite = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::toolbar);
    importKnopf_->setIconSize(QSize(static_cast<int>(seite), static_cast<int>(seite)));
    // The click just sets the flag. The subscription in beobachte() opens the file dialog, and the
    // import command takes the same path.
    connect(importKnopf_, &QToolButton::clicked, this, [this] { viewModel_->isImporting.set(true); });
    zeile->addWidget(importKnopf_);
    spalte->addWidget(kopf);
}

// Stacks the body from top to bottom in one container. That way aktualisiere() can fold the whole
// browser with a single setVisible on koerper_. Texts and menu entries stay empty here until the
// first refresh.
void AssetLibraryView::baueKoerper(QVBoxLayout* spalte) {
    using namespace asset_library_view;
    const auto theme = ui::kelvoTheme(this);
    koerper_ = new QWidget(this);
    koerper_->setObjectName("assetBrowser.koerper");
    auto* inhalt = new QVBoxLayout(koerper_);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(0);
    trennlinien_.push_back(trennlinie(koerper_, theme));
    inhalt->addWidget(trennlinien_.back());

    filterLeiste_ = baueFilterLeiste();
    auto* filterRahmen = new QWidget(koerper_);
    auto* filterRand = new QVBoxLayout(filterRahmen);
    filterRand->setContentsMargins(9, 6, 9, 6);
    filterRand->addWidget(filterLeiste_);
    inhalt->addWidget(filterRahmen);

    AssetKachelMenueAktionen aktionen;
    aktionen.stapelZeigen = [this] { setZeigtStapelSheet(true); };
    // Takes its own copy of dienste and not the view, since showing a file in the file manager
    // needs nothing else from here.
    aktionen.imDateimanagerZeigen = [dienste = teile_.dienste](const std::filesystem::path& datei) {
        dienste->imDateimanagerZeigen(datei);
    };
    grid_ = new AssetGridView(viewModel_, std::move(aktionen), koerper_);
    // One of the two services is enough to hand them on, and the other may then be null. With
    // neither, the grid is left as it was built.
    if (teile_.repository || teile_.center)
        grid_->setZellDienste({viewModel_->store(), teile_.repository, teile_.center});
    auto* gridRahmen = new QWidget(koerper_);
    auto* gridRand = new QVBoxLayout(gridRahmen);
    gridRand->setContentsMargins(6, 6, 6, 6);
    gridRand->addWidget(grid_);
    inhalt->addWidget(gridRahmen, 1);

    hinweis_ = new QLabel(koerper_);
    hinweis_->setObjectName("assetBrowser.hinweis");
    // The notice may carry a typed search name: never read as markup.
    hinweis_->setTextFormat(Qt::PlainText);
    hinweis_->setWordWrap(true);
    hinweis_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    hinweis_->setContentsMargins(9, 0, 9, 4);
    setzeTextfarbe(hinweis_, ui::qColor(theme.textSecondary));
    inhalt->addWidget(hinweis_);
    trennlinien_.push_back(trennlinie(koerper_, theme));
    inhalt->addWidget(trennlinien_.back());

    grundbestandKnopf_ = new QPushButton(koerper_);
    grundbestandKnopf_->setObjectName("assetBrowser.grundbestand");
    grundbestandKnopf_->setFlat(true);
    grundbestandKnopf_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    grundbestandKnopf_->setStyleSheet("QPushButton { border: none; padding: 6px 9px; text-align: left; }");
    setzeTextfarbe(grundbestandKnopf_, ui::qColor(theme.textSecondary));
    // Same order as for the toggle in the header: store the flag, then raise the counter. What is
    // shown is settled in aktualisiereGrundbestand(), which also looks at the search text, so this
    // flag alone does not decide it.
    connect(grundbestandKnopf_, &QPushButton::clicked, this, [this] {
        teile_.defaults->setBoolean(asset_library_anzeige::grundbestandOffenSchluessel,
                                    !grundbestandManuell());
        flaggenGeaendert().set(flaggenGeaendert().value() + 1);
    });
    inhalt->addWidget(grundbestandKnopf_);
    auto* bereich = new QScrollArea(koerper_);
    bereich->setObjectName("assetBrowser.grundbestandBereich");
    bereich->setFrameShape(QFrame::NoFrame);
    // Lets the section follow the width of the area. It has no widget yet; the section is put in
    // on first opening, so a browser that leaves it closed does not pay for it.
    bereich->setWidgetResizable(true);
    bereich->setMaximumHeight(320);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grundbestandBereich_ = bereich;
    grundbestandBereich_->hide();
    // Shares the height with the grid, up to its 320 points.
    inhalt->addWidget(grundbestandBereich_, 1);
    spalte->addWidget(koerper_, 1);
}

QWidget* AssetLibraryView::baueFilterLeiste() {
    using namespace asset_library_view;
    const auto theme = ui::kelvoTheme(this);
    auto* leiste = new QWidget(this);
    leiste->setObjectName("assetBrowser.filterLeiste");
    auto* spalte = new QVBoxLayout(leiste);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);

    typChips_ = new QWidget(leiste);
    typChips_->setObjectName("assetBrowser.typChips");
    auto* typSpalte = new QVBoxLayout(typChips_);
    typSpalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(typChips_);

    auto* suche = new SuchRahmen(leiste);
    suchRahmen_ = suche;
    suche->setObjectName("assetBrowser.suchfeld");
    auto* suchZeile = new QHBoxLayout(suche);
    suchZeile->setContentsMargins(6, 6, 6, 6);
    suchZeile->setSpacing(6);
    suchLupe_ = new ui::KelvoGlyphView(ui::KelvoGlyph::magnifyingGlass, false,
                                       ui::DesignTokens::Layout::GlyphSize::status, suche);
    suchLupe_->setObjectName("assetBrowser.suchLupe");
    suchZeile->addWidget(suchLupe_);
    suchfeld_ = new QLineEdit(suche);
    suchfeld_->setFrame(false);
    suchfeld_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::body));
    // The view model may already hold a search when the view is made, so the field starts with it.
    suchfeld_->setText(QString::fromStdString(viewModel_->searchText.value()));
    // textEdited fires for typing but not for setText(). The subscription to searchText can
    // therefore write into the field without setting off another write to the view model.
    connect(suchfeld_, &QLineEdit::textEdited, this,
            [this](const QString& text) { viewModel_->searchText.set(text.toStdString()); });
    suchZeile->addWidget(suchfeld_, 1);
    spalte->addWidget(suche);

    spalte->addWidget(baueWerkzeugZeile());
    chipZeilen_ = new QWidget(leiste);
    chipZeilen_->setObjectName("assetBrowser.chipZeilen");
    auto* chipSpalte = new QVBoxLayout(chipZeilen_);
    chipSpalte->setContentsMargins(0, 0, 0, 0);
    chipSpalte->setSpacing(6);
    spalte->addWidget(chipZeilen_);
    return leiste;
}

// The four buttons are members because baueMenues() replaces their menus and titles again and
// again, while the buttons themselves stay.
QWidget* AssetLibraryView::baueWerkzeugZeile() {
    using namespace asset_library_view;
    auto* zeile = new QWidget(this);
    zeile->setObjectName("assetBrowser.werkzeugZeile");
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    bewertungsMenue_ = menueKnopf("assetBrowser.bewertungsMenue", zeile);
    farbMenue_ = menueKnopf("assetBrowser.farbMenue", zeile);
    dublettenMenue_ = menueKnopf("assetBrowser.dublettenMenue", zeile);
    suchMenue_ = menueKnopf("assetBrowser.suchMenue", zeile);
    for (QToolButton* knopf : {bewertungsMenue_, farbMenue_, dublettenMenue_, suchMenue_})
        layout->addWidget(knopf);
    layout->addStretch(1);
    return zeile;
}

// Rebuilds all four menus from the view model's present values. It runs on every change of a value
// shown in them, so no entry has to be updated in place and nothing may hold on to an action from
// an earlier run.
void AssetLibraryView::baueMenues() {
    using namespace asset_library_view;
    AssetLibraryViewModel& vm = *viewModel_;
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;

    bewertungsMenue_->setText(QString::fromStdString(anzeige::bewertungsMenueTitel(vm.minRating.value())));
    QMenu* bewertung = neuesMenue(bewertungsMenue_);
    // A minimum of 0 stands for no rating filter. The entries below set 1 to 5, so choosing the
    // third one sets minRating to 3 and the subscription rebuilds the menu with the matching
    // title.
    menueEintrag(bewertung, ansicht("assetLibrary.bewertung.alle"), "assetLibrary.bewertung.alle",
                 [this] { viewModel_->minRating.set(0); });
    for (int64_t n = 1; n <= 5; ++n) {
        menueEintrag(
            bewertung,
            QString::fromStdString(asset_library_texte::text("assetLibrary.bewertung.mindestens", n)),
            QString::number(n), [this, n] { viewModel_->minRating.set(n); });
    }

    farbMenue_->setText(QString::fromStdString(anzeige::farbMenueTitel(vm.selectedColorLabel.value())));
    QMenu* farbe = neuesMenue(farbMenue_);
    menueEintrag(farbe, ansicht("assetLibrary.farbe.alle"), "assetLibrary.farbe.alle",
                 [this] { viewModel_->selectedColorLabel.set(std::nullopt); });
    for (const auto& [marke, name] : EnumCases<AssetColorLabel>::cases) {
        // A name from a structured binding cannot be captured by a lambda before C++20, so the
        // value is copied into a variable first.
        const AssetColorLabel label = marke;
        menueEintrag(farbe, QString::fromStdString(anzeige::markenTitel(label)),
                     QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                     [this, label] { viewModel_->selectedColorLabel.set(label); });
    }

    dublettenMenue_->setText(ansicht("assetLibrary.dubletten"));
    QMenu* dubletten = neuesMenue(dublettenMenue_);
    menueEintrag(dubletten, ansicht("assetLibrary.dubletten.suchen"), "assetLibrary.dubletten.suchen",
                 [schwach] {
                     // Lets the click handler return before the search starts. New duplicate
                     // groups rebuild this menu, and the weak pointer turns the work into nothing
                     // if the view model is gone by then.
                     spaeter([schwach] {
                         if (auto vm = schwach.lock()) vm->findeDubletten();
                     });
                 });
    // The switch is offered just while there are groups to narrow down to. Its action is empty
    // because the state travels through the toggled signal below.
    if (!vm.dublettenGruppen.value().empty()) {
        QAction* nur = menueEintrag(dubletten, ansicht("assetLibrary.dubletten.nurZeigen"),
                                    "assetLibrary.dubletten.nurZeigen", [] {});
        nur->setCheckable(true);
        // Set before toggled is connected. The other way round, building the menu would itself
        // write to nurDubletten and could start the next rebuild.
        nur->setChecked(vm.nurDubletten.value());
        connect(nur, &QAction::toggled, this, [this](bool an) { viewModel_->nurDubletten.set(an); });
    }

    suchMenue_->setText(ansicht("assetLibrary.suche"));
    QMenu* suche = neuesMenue(suchMenue_);
    menueEintrag(suche, ansicht("assetLibrary.suche.speichern"), "assetLibrary.suche.speichern",
                 [this] { setZeigtSucheSpeichern(true); });
    // This reference is good for the time of the build. The entries below capture each search by
    // value, because the list may have changed by the time one is clicked.
    const auto& gespeichert = vm.gespeicherteSuchen.value();
    if (!gespeichert.empty()) {
        suche->addSeparator();
        for (const AssetCollection& s : gespeichert) {
            menueEintrag(suche, QString::fromStdString(s.name), "assetBrowser.suche.anwenden",
                         [this, s] { viewModel_->wendeSucheAn(s); });
        }
        suche->addSeparator();
        // Ordinary entries: Qt's menus know no destructive role.
        QMenu* loeschen = suche->addMenu(ansicht("assetLibrary.suche.loeschen"));
        loeschen->setObjectName("assetLibrary.suche.loeschen");
        for (const AssetCollection& s : gespeichert) {
            menueEintrag(loeschen, QString::fromStdString(s.name), "assetBrowser.suche.loeschen.eintrag",
                         [schwach, s] {
                             // Deleting changes the very list this menu was built from, so it
                             // waits until the click has been dealt with. The captured copy still
                             // names the search to delete.
                             spaeter([schwach, s] {
                                 if (auto vm = schwach.lock()) vm->loescheSuche(s);
                             });
                         });
        }
    }
}

// Builds the type chips and then up to three rows for tags, clients and projects. The selected
// state is passed in when a chip is created, so a new selection shows through a rebuild.
void AssetLibraryView::baueChipZeilen() {
    using namespace asset_library_view;
    AssetLibraryViewModel& vm = *viewModel_;
    // Chips keep no state: each change builds the row anew; the old one goes after its signals.
    auto* typLayout = typChips_->layout();
    // takeAt() hands the layout item to the caller, who must delete it. The widget is separate and
    // still belongs to its parent, so without hide() it would stay on screen, outside the layout,
    // until deleteLater() takes effect.
    while (QLayoutItem* item = typLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto* typen = new QWidget(typChips_);
    auto* fluss = new FlowLayout(4, typen);
    for (const AssetFilterChip chip : alleFilterChips()) {
        auto* knopf = new AssetFilterChipButton(
            glyph(chip), QString::fromStdString(title(chip)), vm.selectedChip.value() == chip,
            [this, chip] { viewModel_->selectedChip.set(chip); }, typen);
        const auto raw = rawValue(chip);
        // Passes the length along, since the raw value is a view of characters and need not end in
        // a zero.
        knopf->setObjectName(QString::fromUtf8(raw.data(), static_cast<int>(raw.size())));
        fluss->addWidget(knopf);
    }
    typLayout->addWidget(typen);

    // The cast rests on baueFilterLeiste(), which gives chipZeilen_ a QVBoxLayout. Change both
    // together.
    auto* spalte = static_cast<QVBoxLayout*>(chipZeilen_->layout());
    while (QLayoutItem* item = spalte->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Shared by the three optional rows. It adds to the layout that was just emptied, so the order
    // of the calls below is the order on screen.
    const auto zeileMit = [&](const char* name, const char* labelKey, std::vector<QWidget*> chips) {
        auto* zeile = new AssetChipZeile(ansicht(labelKey), chips, chipZeilen_);
        zeile->setObjectName(name);
        spalte->addWidget(zeile);
    };
    // Without tags the row is left out, even its "all" chip. That chip is marked while no tag is
    // chosen. If the chosen tag is no longer among the available ones, no chip in the row is
    // marked, though the filter is still set.
    if (!vm.availableTags().empty()) {
        std::vector<QWidget*> chips;
        const auto& gewaehlt = vm.selectedTag.value();
        chips.push_back(new AssetFilterChipButton(ansicht("assetLibrary.allTags"), !gewaehlt,
                                                  [this] { viewModel_->selectedTag.set(std::nullopt); }));
        for (const Tag& tag : vm.availableTags()) {
            chips.push_back(
                new AssetFilterChipButton(QString::fromStdString(tag.name), gewaehlt && *gewaehlt == tag.name,
                                          [this, name = tag.name] { viewModel_->selectedTag.set(name); }));
        }
        zeileMit("assetLibrary.tags", "assetLibrary.tags", chips);
    }
    if (!vm.availableClients().empty()) {
        std::vector<QWidget*> chips;
        const auto& gewaehlt = vm.selectedClient.value();
        chips.push_back(new AssetFilterChipButton(ansicht("assetLibrary.allClients"), !gewaehlt,
                                                  [this] { viewModel_->selectedClient.set(std::nullopt); }));
        for (const Client& kunde : vm.availableClients()) {
            // Clients and projects are compared by id where tags are compared by name. Two clients
            // of the same name stay apart, and a renamed one is still recognised as chosen.
            chips.push_back(new AssetFilterChipButton(
                QString::fromStdString(kunde.name), gewaehlt && gewaehlt->id == kunde.id,
                [this, kunde] { viewModel_->selectedClient.set(kunde); }));
        }
        zeileMit("assetLibrary.clients", "assetLibrary.clients", chips);
    }
    const std::vector<Project> projekte = vm.availableProjects();
    if (!projekte.empty()) {
        std::vector<QWidget*> chips;
        const auto& gewaehlt = vm.selectedProject.value();
        chips.push_back(new AssetFilterChipButton(ansicht("assetLibrary.allProjects"), !gewaehlt,
                                                  [this] { viewModel_->selectedProject.set(std::nullopt); }));
        for (const Project& p : projekte) {
            chips.push_back(new AssetFilterChipButton(QString::fromStdString(p.name),
                                                      gewaehlt && gewaehlt->id == p.id,
                                                      [this, p] { viewModel_->selectedProject.set(p); }));
        }
        zeileMit("assetLibrary.projects", "assetLibrary.projects", chips);
    }
    // With no rows the container is hidden, so it leaves no gap under the tool row. The count is
    // right at this point because the old items were taken out above.
    chipZeilen_->setVisible(spalte->count() > 0);
}

// Connects each published value to the smallest refresh that covers it: filters in the menus
// rebuild the menus, chip selections rebuild the chips, and the result list, the notice and the
// shared flags refresh everything. The handlers capture this, so the subscriptions are kept in
// members of the view. A new value shown in a widget needs its line here.
void AssetLibraryView::beobachte() {
    using namespace asset_library_view;
    AssetLibraryViewModel& vm = *viewModel_;
    const auto alles = [this](const auto&) { aktualisiere(); };
    const auto menues = [this](const auto&) { baueMenues(); };
    const auto chips = [this](const auto&) { baueChipZeilen(); };
    beobachter_.push_back(vm.filteredAssets.subscribe(alles));
    beobachter_.push_back(vm.hinweis.subscribe(alles));
    beobachter_.push_back(vm.selectedAsset.subscribe([this](const auto&) { aktualisiereInspektor(); }));
    beobachter_.push_back(vm.searchText.subscribe([this](const std::string& text) {
        // Compares first, because setText() moves the cursor to the end. While the user types in
        // the middle of a word both texts already match and the field is left alone; a saved
        // search being applied differs and is written in.
        if (suchfeld_->text().toStdString() != text) suchfeld_->setText(QString::fromStdString(text));
        aktualisiereGrundbestand();
    }));
    beobachter_.push_back(vm.minRating.subscribe(menues));
    beobachter_.push_back(vm.selectedColorLabel.subscribe(menues));
    beobachter_.push_back(vm.dublettenGruppen.subscribe(menues));
    beobachter_.push_back(vm.nurDubletten.subscribe(menues));
    beobachter_.push_back(vm.gespeicherteSuchen.subscribe(menues));
    beobachter_.push_back(vm.selectedChip.subscribe(chips));
    beobachter_.push_back(vm.selectedTag.subscribe(chips));
    beobachter_.push_back(vm.selectedClient.subscribe(chips));
    beobachter_.push_back(vm.selectedProject.subscribe(chips));
    beobachter_.push_back(flaggenGeaendert().subscribe(alles));
    // Reacts to true alone, since zeigeImport() sets the value back to false itself. The zero
    // timer opens the dialog after the setter has returned, and with this as its context it is
    // dropped if the view dies first. Errors and the editor below work the same way.
    beobachter_.push_back(vm.isImporting.subscribe([this](bool an) {
        if (an) QTimer::singleShot(0, this, [this] { zeigeImport(); });
    }));
    beobachter_.push_back(vm.errorMessage.subscribe([this](const auto& text) {
        if (text) QTimer::singleShot(0, this, [this] { zeigeFehler(); });
    }));
    beobachter_.push_back(vm.editingAsset.subscribe([this](const auto& asset) {
        if (asset) QTimer::singleShot(0, this, [this] { zeigeEditor(); });
    }));
    // The returned handle is kept in a member for as long as the view listens for commands.
    befehle_ =
        AssetLibraryBefehl::beobachte([this](const std::string& kennung) { befehlEmpfangen(kennung); });
}

// The full refresh. It can be called at any time after the constructor has built the widgets,
// since it derives everything from the view model and the flags and keeps nothing from the last
// run.
void AssetLibraryView::aktualisiere() {
    using namespace asset_library_view;
    if (umschalter_)
        umschalter_->setText(
            ansicht(inspektorOffen() ? "assetLibrary.ausblenden" : "assetLibrary.einblenden"));
    // Counts what the filters let through, not the whole stock: if 12 of 40 assets match, the text
    // is made with 12.
    anzahl_->setText(QString::fromStdString(asset_library_texte::text(
        "assetLibrary.count", static_cast<int64_t>(viewModel_->filteredAssets.value().size()))));
    koerper_->setVisible(istOffen());
    const auto& text = viewModel_->hinweis.value();
    // Without a notice the label is hidden and also emptied, so no old text is left behind in it.
    hinweis_->setVisible(text.has_value());
    hinweis_->setText(QString::fromStdString(text.value_or("")));
    baueMenues();
    baueChipZeilen();
    aktualisiereGrundbestand();
    aktualisiereInspektor();
}

void AssetLibraryView::aktualisiereGrundbestand() {
    using namespace asset_library_view;
    // The section can depend on the search as well as on the stored flag, so this runs for each
    // change of the search text too.
    const bool offen = anzeige::grundbestandOffen(viewModel_->searchText.value(), grundbestandManuell());
    grundbestandKnopf_->setText(
        ansicht(offen ? "assetLibrary.grundbestand.zuklappen" : "assetLibrary.grundbestand.aufklappen"));
    auto* bereich = static_cast<QScrollArea*>(grundbestandBereich_);
    const QString such = QString::fromStdString(viewModel_->searchText.value());
    // The first opening creates the section with the current search text and gives it to the
    // scroll area, which then owns it. After that it just receives the text, even while closed, so
    // it is up to date when it is opened again.
    if (offen && !grundbestand_) {
        grundbestand_ = new GrundbestandSection(such, *teile_.bibliothek);
        bereich->setWidget(grundbestand_);
    } else if (grundbestand_) {
        grundbestand_->setSuchText(such);
    }
    grundbestandBereich_->setVisible(offen);
}

void AssetLibraryView::aktualisiereInspektor() {
    const auto& fokus = viewModel_->selectedAsset.value();
    // Three conditions must hold: the body is open, the context allows an inspector, and an asset
    // is selected. As soon as one fails, the area is hidden.
    const bool zeigen = istOffen() && viewModel_->filterContext().showInspector && fokus.has_value();
    // An inspector is built when the id differs from the last one shown; an empty
    // letzterInspektor_ differs from every id. A filter change with the same asset selected
    // therefore keeps the inspector and what the user has open in it. fokus may be read here
    // because zeigen includes has_value().
    if (zeigen && letzterInspektor_ != fokus->id) {
        auto* layout = inspektorBereich_->layout();
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget()) w->deleteLater();
            delete item;
        }
        inspektor_ = new AssetInspector(*fokus, teile_.repository, teile_.center, inspektorBereich_);
        layout->addWidget(inspektor_);
        letzterInspektor_ = fokus->id;
    }
    // Forgets the id when the area closes, so selecting the same asset again builds a fresh
    // inspector instead of showing the old one.
    if (!zeigen) letzterInspektor_.reset();
    inspektorBereich_->setVisible(zeigen);
}

// Loads on each show, not just the first, so a browser that was hidden comes back with current
// data. The load is posted so that the show event is finished first.
void AssetLibraryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
    asset_library_view::spaeter([schwach] {
        if (auto vm = schwach.lock()) vm->loadAssets();
    });
}

void AssetLibraryView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
}

void AssetLibraryView::befehlEmpfangen(const std::string& kennung) {
    // Commands reach every browser that listens. Just the form with a title acts on them, so an
    // embedded browser next to it does not carry out the same command a second time.
    if (!showsTitle_) return;
    // An identifier that does not translate into a command is dropped without a message.
    if (const auto befehl = AssetLibraryBefehl::ausKennung(kennung)) fuehreAus(*befehl);
}

// Takes the same command wrapped in JSON. Anything that is not an object, lacks the key or holds
// something other than a string is ignored, and the rest goes through befehlEmpfangen() with its
// title rule.
void AssetLibraryView::empfange(const json::JSONValue& userInfo) {
    const auto* objekt = userInfo.asObject();
    if (!objekt) return;
    const json::JSONValue* wert = objekt->get(AssetLibraryBefehl::befehlSchluessel);
    if (!wert || !wert->asString()) return;
    befehlEmpfangen(wert->asString()->str());
}

// Commands that change assets are posted, while those that open a dialog or set a flag run at
// once. The posted ones copy their value out of befehl, because the reference need not last until
// they run.
void AssetLibraryView::fuehreAus(const AssetLibraryBefehl& befehl) {
    using namespace asset_library_view;
    using Art = AssetLibraryBefehl::Art;
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
    // Called inside the posted work, so the target ids are those at the time of running and not at
    // the time of the command. It captures nothing and takes the view model as an argument, which
    // lets it be copied into the lambdas.
    const auto zielIDs = [](const AssetLibraryViewModel& vm) {
        std::vector<UUID> ids;
        for (const Asset& a : vm.zielAssets())
            ids.push_back(a.id);
        return ids;
    };
    switch (befehl.art) {
    case Art::oeffnen:
        // Looks the app up by its id in the list of known apps. An id that is not in it opens
        // nothing.
        for (const ui::AppIdentity& app : ui::AppIdentity::all()) {
            if (app.id == befehl.appID) {
                viewModel_->oeffneAuswahl(app);
                break;
            }
        }
        break;
    case Art::bewerten:
        spaeter([schwach, zielIDs, wert = befehl.wert] {
            if (auto vm = schwach.lock()) vm->setzeBewertung(wert, zielIDs(*vm));
        });
        break;
    case Art::farbmarke:
        spaeter([schwach, zielIDs, marke = befehl.marke] {
            if (auto vm = schwach.lock()) vm->setzeFarbmarke(marke, zielIDs(*vm));
        });
        break;
    case Art::importieren:
        viewModel_->isImporting.set(true);
        break;
    case Art::exportieren:
        exportiere();
        break;
    case Art::dubletten:
        spaeter([schwach] {
            if (auto vm = schwach.lock()) vm->findeDubletten();
        });
        break;
    case Art::sucheSpeichern:
        setZeigtSucheSpeichern(true);
        break;
    case Art::stapelMetadaten:
        // Without target assets the sheet would have nothing to change, so the command does
        // nothing.
        if (!viewModel_->zielAssets().empty()) setZeigtStapelSheet(true);
        break;
    }
}

void AssetLibraryView::exportiere() {
    // Checked before the folder dialog, so nobody is asked for a folder when there is nothing to
    // export. A cancelled dialog ends just as quietly below.
    if (viewModel_->zielAssets().empty()) return;
    const auto ordner = teile_.dienste->exportOrdnerWaehlen(
        window(), asset_library_view::ansicht("assetLibrary.export.waehlen"));
    if (!ordner) return;
    try {
        viewModel_->exportiereAuswahl(*ordner);
    } catch (const std::exception&) {
        // The alert names the failure; the error itself is not shown.
        viewModel_->errorMessage.set(asset_library_texte::text("assetLibrary.export.fehler"));
    }
}

void AssetLibraryView::importAssets(const AssetLibraryDienste::ImportAuswahl& auswahl) {
    // The choice holds either an error or the list of paths. The return in this branch matters,
    // because std::get below throws when the variant holds the error.
    if (const auto* fehler = std::get_if<AssetWahlFehler>(&auswahl)) {
        assetLog(AssetLogLevel::error, "Asset-Import fehlgeschlagen",
                 {{"errorDomain", fehler->domain}, {"errorCode", std::to_string(fehler->code)}});
        viewModel_->errorMessage.set(std::string("Assets konnten nicht importiert werden."));
        return;
    }
    viewModel_->importURLs(std::get<std::vector<std::filesystem::path>>(auswahl));
}

void AssetLibraryView::zeigeImport() {
    // The flag can have been taken back between the timer's start and this call, so it is read
    // again. zeigtAuswahl_ blocks a second dialog, since events, timers among them, can still be
    // handled while the first one is open.
    if (zeigtAuswahl_ || !viewModel_->isImporting.value()) return;
    zeigtAuswahl_ = true;
    const auto auswahl = teile_.dienste->importDateienWaehlen(window());
    zeigtAuswahl_ = false;
    // Taken back before the result is looked at, so a cancelled dialog resets it too. Otherwise
    // the next click would set a value that is already true.
    viewModel_->isImporting.set(false);
    if (!auswahl) return;
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
    QPointer<AssetLibraryView> selbst(this);
    // The dialog may have stayed open for long, and the view can be gone when the posted import
    // runs. The QPointer is null then and the choice is dropped.
    asset_library_view::spaeter([selbst, auswahl = *auswahl] {
        if (selbst) selbst->importAssets(auswahl);
    });
}

void AssetLibraryView::zeigeFehler() {
    // A copy, because the view model's value may change while the alert is open. The message is
    // cleared after the alert has closed, and the subscription ignores that empty value.
    const auto text = viewModel_->errorMessage.value();
    if (zeigtFehler_ || !text) return;
    zeigtFehler_ = true;
    teile_.dienste->fehlerZeigen(window(), asset_library_view::ansicht("common.failure.open"),
                                 QString::fromStdString(*text), asset_library_view::ansicht("common.ok"));
    zeigtFehler_ = false;
    viewModel_->errorMessage.set(std::nullopt);
}

// Allows one editor at a time and works on a copy of the asset to be edited. The candidates and
// services are passed along at opening; later changes to the filter context do not reach an open
// sheet.
void AssetLibraryView::zeigeEditor() {
    const auto asset = viewModel_->editingAsset.value();
    if (editor_ || !asset) return;
    AssetEditorSheet::Options optionen;
    optionen.contactCandidates = viewModel_->filterContext().contactCandidates;
    optionen.taskCandidates = viewModel_->filterContext().taskCandidates;
    optionen.repository = teile_.repository;
    optionen.center = teile_.center;
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
    // Holds the view model weakly and not the view, as the sheet is given the window and not this
    // view. The reload is posted so that the sheet's save handler can return first.
    optionen.onSave = [schwach](const Asset& gespeichert) {
        asset_library_view::spaeter([schwach, gespeichert] {
            if (auto vm = schwach.lock()) vm->reloadAsset(gespeichert);
        });
    };
    // Without a store of its own the sheet opens the default database, or shows that it cannot.
    auto* sheet = new AssetEditorSheet(viewModel_->store(), *asset, window(), std::move(optionen));
    sheet->setObjectName("assetBrowser.editor");
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    editor_ = sheet;
    // finished comes on saving and on cancelling alike. Clearing both values is what lets the next
    // edit open a sheet: editor_ would block it, and an editingAsset left in place would not look
    // like a new request.
    connect(sheet, &QDialog::finished, this, [this] {
        editor_ = nullptr;
        viewModel_->editingAsset.set(std::nullopt);
    });
    // open() returns at once and leaves the sheet modal to its window. Nothing after it may count
    // on a result; that comes through finished.
    sheet->open();
}

void AssetLibraryView::setZeigtStapelSheet(bool zeigen) {
    if (!zeigen) {
        // Closing goes through reject(), whose finished signal clears stapelSheet_. With no sheet
        // open, a call with false does nothing.
        if (stapelSheet_) stapelSheet_->reject();
        return;
    }
    if (stapelSheet_) return;
    // The number of assets is taken once, at opening. What the user enters is reported back into
    // stapel_ and is cleared here just on applying, so a cancelled sheet opens again with the
    // earlier input.
    auto* sheet = new AssetStapelSheet(
        static_cast<int64_t>(viewModel_->zielAssets().size()), stapel_,
        [this](const asset_library_anzeige::AssetStapelEingabe& eingabe) { stapel_ = eingabe; },
        [this] {
            // The change is worked out before stapel_ is emptied, and the posted work carries its
            // own copy. Swapping the two lines would apply an empty change.
            const AssetStapelAenderung aenderung = stapel_.aenderung();
            stapel_ = {};
            std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
            asset_library_view::spaeter([schwach, aenderung] {
                if (auto vm = schwach.lock()) vm->wendeStapelAn(aenderung);
            });
        },
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    stapelSheet_ = sheet;
    connect(sheet, &QDialog::finished, this, [this] { stapelSheet_ = nullptr; });
    sheet->open();
}

// Follows the pattern of the batch sheet: one sheet at a time, closed through reject(), with the
// draft name kept in neuerSuchname_ across a cancel.
void AssetLibraryView::setZeigtSucheSpeichern(bool zeigen) {
    if (!zeigen) {
        if (sucheSheet_) sucheSheet_->reject();
        return;
    }
    if (sucheSheet_) return;
    auto* sheet = new AssetSucheSpeichernSheet(
        neuerSuchname_, [this](const std::string& name) { neuerSuchname_ = name; },
        [this] {
            // Copied before the draft is cleared, since the posted work needs the name. The next
            // time the sheet opens it starts empty.
            const std::string name = neuerSuchname_;
            neuerSuchname_.clear();
            std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
            asset_library_view::spaeter([schwach, name] {
                if (auto vm = schwach.lock()) vm->speichereSuche(name);
            });
        },
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sucheSheet_ = sheet;
    connect(sheet, &QDialog::finished, this, [this] { sucheSheet_ = nullptr; });
    sheet->open();
}

} // namespace kelvo::assets
