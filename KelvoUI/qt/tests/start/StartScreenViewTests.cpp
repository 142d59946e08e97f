/*
 * Checks the start screen and the two widgets behind its template cards, the click target and the
 * preview picture. The tests show real widgets, turn the event loop with `warte()` and find the
 * parts by object name, so those names belong to what is tested. Preview pictures come through a
 * callback that some tests keep and answer later, to control the order of answers. Creating a
 * document from a card is put off to the next turn of the loop, so its result can only be checked
 * after another `warte()`. The last test renders the whole screen in both themes to image files.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <fstream>
#include <unistd.h>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/start/StartScreenView.hpp"
#include "KelvoUI/qt/start/TemplateCardActionButton.hpp"
#include "KelvoUI/qt/start/TemplatePreviewImage.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace start_screen_view_tests {

using namespace kelvo::ui;
namespace fs = std::filesystem;
namespace Themes = DesignTokens::Themes;

// Several rounds, because handling one event can post the next, as with layout after showing or a
// creation queued by a click. It does not wait for time to pass.
void warte() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Its `create` writes a small file at the given path, so a test can tell from the disk whether
// creation ran. The id also ends up in the card's object name: "v1" becomes "vorlage.v1".
Template vorlage(std::string id, std::string name = "Neues Projekt") {
    return Template(std::move(id), "KelvoCAD", TemplateCategory::print, std::move(name),
                    "Ein leerer Grundriss mit Raster", "qvcad", TemplateBackgroundStyle::gradient,
                    [](const fs::path& ziel) { std::ofstream(ziel) << "plan"; }, {}, nullptr, {});
}

StartAction eintrag(std::string titel, StartActionKind kind, std::function<void()> action,
                    KelvoGlyph glyph = KelvoGlyph::filePlus) {
    return StartAction(std::move(titel), std::string("Hinweis"), glyph, kind, std::move(action));
}

// Gives null if there is no such button, which the tests use to show that one is absent.
QAbstractButton* knopf(const QWidget& wurzel, const QString& name) {
    return wurzel.findChild<QAbstractButton*>(name);
}

// Templates go to a scratch runtime folder during a test.
class ScratchRuntime {
public:
    // The old value is copied before it is overridden, since `setenv` may invalidate the pointer
    // from `getenv`. An empty `alt_` means the variable was not set, which is different from set
    // but empty.
    ScratchRuntime() {
        if (const char* alt = std::getenv("XDG_RUNTIME_DIR")) alt_ = alt;
        ::setenv("XDG_RUNTIME_DIR", ordner_.c_str(), 1);
    }
    // The body runs before the members are destroyed, so the variable no longer points at the
    // scratch folder when `temp_` goes.
    ~ScratchRuntime() {
        if (alt_)
            ::setenv("XDG_RUNTIME_DIR", alt_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // A folder that does not exist yet counts as zero files. Only direct entries are counted.
    size_t dateien() const {
        const fs::path vorlagen = ordner_ / "KelvoTemplates";
        if (!fs::exists(vorlagen)) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(vorlagen), fs::directory_iterator()));
    }

private:
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-startview"};
    // Takes its path from `temp_`, so it must stay declared after it.
    fs::path ordner_ = temp_.path;
    std::optional<std::string> alt_;
};

TEST(TemplateCardActionButtonTest, InvisibleTargetAndDefaultButton) {
    QDialog dialog;
    auto* spalte = new QVBoxLayout(&dialog);
    int a = 0;
    int b = 0;
    // The third argument draws the title and makes the button the default, the fourth enables it.
    // Here the title is not drawn, so the accessible name is the only place that still says
    // "Plan".
    auto* k = new TemplateCardActionButton("Plan", "Ein Plan", false, true, [&] { ++a; });
    spalte->addWidget(k);
    dialog.resize(200, 100);
    dialog.show();
    warte();
    EXPECT_TRUE(k->text().isEmpty());
    EXPECT_TRUE(k->isFlat());
    EXPECT_FALSE(k->isDefault());
    EXPECT_EQ(k->accessibleName(), "Plan");
    EXPECT_EQ(k->accessibleDescription(), "Ein Plan");
    QTest::mouseClick(k, Qt::LeftButton);
    EXPECT_EQ(a, 1);
    QTest::keyClick(&dialog, Qt::Key_Return); // not the default: Return does nothing
    EXPECT_EQ(a, 1);

    // In place: drawn title, default, Return presses it; the new action runs.
    k->aktualisiere("Erstellen", "Neu", true, true, [&] { ++b; });
    EXPECT_EQ(k->text(), "Erstellen");
    EXPECT_TRUE(k->isDefault());
    EXPECT_TRUE(k->isFlat());
    EXPECT_EQ(k->accessibleName(), "Erstellen");
    // The key goes to the dialog, which passes Return on to its default button. Together with the
    // click below that makes two runs of the new action and none of the old one, so `a` stays at
    // 1.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::mouseClick(k, Qt::LeftButton);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    // Disabled: still the default by its arguments, yet neither Return nor the click may run the
    // action, so `b` stays at 2.
    k->aktualisiere("Erstellen", "Neu", true, false, [&] { ++b; });
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::mouseClick(k, Qt::LeftButton);
    EXPECT_EQ(b, 2);
}

TEST(TemplatePreviewImageTest, LoadsThroughTheProviderAndKeepsThePicture) {
    // Without a provider: placeholder at once, never busy.
    TemplatePreviewImage ohne(vorlage("a"), nullptr);
    ohne.resize(120, 80);
    ohne.show();
    warte();
    EXPECT_FALSE(ohne.laeuft());
    EXPECT_TRUE(ohne.bild().isNull());

    int gefragt = 0;
    // Keeps the provider's answer, so the test can look at the busy state first and decide when
    // the picture arrives.
    TemplatePreviewImage::Antwort offen;
    TemplatePreviewImage bild(vorlage("a"), [&](const Template&, TemplatePreviewImage::Antwort antwort) {
        ++gefragt;
        offen = std::move(antwort);
    });
    bild.resize(100, 200);
    bild.show();
    warte();
    ASSERT_EQ(gefragt, 1);
    EXPECT_TRUE(bild.laeuft());
    EXPECT_TRUE(bild.findChild<QWidget*>("vorschauLaeuft")->isVisible());
    offen(QImage()); // none: the placeholder stays, the next key asks again
    EXPECT_FALSE(bild.laeuft());
    EXPECT_FALSE(bild.findChild<QWidget*>("vorschauLaeuft")->isVisible());
    bild.setTemplate(vorlage("b"));
    ASSERT_EQ(gefragt, 2);
    // Four times as wide as it is high, while the view is twice as high as it is wide, so
    // stretching or cropping would be seen.
    QImage breit(200, 50, QImage::Format_ARGB32);
    breit.fill(Qt::red);
    offen(breit);
    EXPECT_EQ(bild.bild().size(), QSize(200, 50));
    // Letterboxed: the whole width, centred vertically, not cropped.
    const QImage gezeigt = bild.grab().toImage();
    EXPECT_EQ(gezeigt.pixelColor(50, 100), QColor(Qt::red));
    EXPECT_EQ(gezeigt.pixelColor(2, 100), QColor(Qt::red));
    EXPECT_NE(gezeigt.pixelColor(50, 20), QColor(Qt::red));
    bild.setTemplate(vorlage("c"));
    EXPECT_EQ(gefragt, 2); // a held picture is not asked again

    // An answer after the view is gone is dropped.
    TemplatePreviewImage::Antwort spaet;
    {
        TemplatePreviewImage kurz(
            vorlage("k"), [&](const Template&, TemplatePreviewImage::Antwort a) { spaet = std::move(a); });
        kurz.show();
        warte();
    }
    ASSERT_TRUE(spaet);
    spaet(breit);
}

TEST(TemplatePreviewImageTest, ANewKeyAsksAgainWhileAnAnswerIsOut) {
    // Ids and answers are collected side by side: `offen[0]` belongs to "a" and `offen[1]` to "b",
    // so they can be answered in any order.
    std::vector<std::string> gefragt;
    std::vector<TemplatePreviewImage::Antwort> offen;
    TemplatePreviewImage bild(vorlage("a"), [&](const Template& t, TemplatePreviewImage::Antwort antwort) {
        gefragt.push_back(t.id);
        offen.push_back(std::move(antwort));
    });
    bild.resize(100, 100);
    bild.show();
    warte();
    ASSERT_EQ(gefragt, std::vector<std::string>{"a"});
    bild.setTemplate(vorlage("b"));
    ASSERT_EQ(gefragt, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(bild.laeuft());
    // The two pictures differ in size, 10 × 10 and 20 × 10, so the size alone tells which one was
    // kept.
    QImage spaet(10, 10, QImage::Format_ARGB32);
    spaet.fill(Qt::blue);
    QImage neu(20, 10, QImage::Format_ARGB32);
    neu.fill(Qt::green);
    offen[0](spaet); // the earlier key's answer is not this template's picture
    EXPECT_TRUE(bild.laeuft());
    EXPECT_TRUE(bild.bild().isNull());
    offen[1](neu);
    EXPECT_FALSE(bild.laeuft());
    EXPECT_EQ(bild.bild().size(), QSize(20, 10));
}

TEST(StartScreenViewTest, ColumnBudgetAndBalance) {
    const struct {
        double breite;
        int budget;
    } breiten[] = {{960, 3}, {489, 2}, {240, 1}, {239, 1}, {0, 1}, {-50, 1}, {1005, 4}};
    for (const auto& f : breiten)
        EXPECT_EQ(StartScreenView::spaltenBudget(f.breite), f.budget) << f.breite;
    const struct {
        int anzahl;
        int budget;
        int spalten;
    } faelle[] = {{4, 3, 2}, {5, 4, 3}, {8, 3, 3}, {0, 3, 1}, {1, 3, 1},
                  {3, 1, 1}, {3, 0, 1}, {6, 4, 3}, {7, 7, 7}};
    for (const auto& f : faelle)
        EXPECT_EQ(StartScreenView::ausgewogeneSpalten(f.anzahl, f.budget), f.spalten)
            << f.anzahl << "/" << f.budget;
}

TEST(StartScreenViewTest, SectionsCardsAndRouting) {
    L10n::apply(AppLanguage::en);
    int eigene = 0;
    int picker = 0;
    int packs = 0;
    std::vector<int> geoeffnet;
    // One more than the twelve cards the screen shows, which is what makes the button for the full
    // list appear.
    std::vector<Template> dreizehn;
    for (int i = 0; i < 13; ++i)
        dreizehn.push_back(vorlage("v" + std::to_string(i)));

    StartScreenView::Eingaben e{AppIdentity::cad(),
                                {},
                                {"a.qvcad", "b.qvcad"},
                                [&](int i) { geoeffnet.push_back(i); },
                                [&] { ++picker; },
                                nullptr,
                                dreizehn,
                                nullptr,
                                nullptr};
    // Both entries count in `eigene` when their own action runs, so the counters tell whether a
    // click went to a screen callback or to the entry itself.
    e.actions.push_back(eintrag("Vorlagen", StartActionKind::templatePicker, [&] { ++eigene; }));
    e.actions.push_back(eintrag(
        "Pakete", StartActionKind::contentPacks, [&] { ++eigene; }, KelvoGlyph::package));
    StartScreenView view(e);
    view.resize(1000, 800);
    view.show();
    warte();
    EXPECT_EQ(view.findChildren<QWidget*>(QRegularExpression("^vorlage\\.")).size(), 12);
    ASSERT_NE(knopf(view, "alleVorlagen"), nullptr);
    // Plain-styled buttons: none sets a cursor of its own.
    for (const QAbstractButton* b : view.findChildren<QAbstractButton*>())
        EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor) << b->objectName().toStdString();
    QTest::mouseClick(knopf(view, "alleVorlagen"), Qt::LeftButton);
    EXPECT_EQ(picker, 1);
    // Kind routing: the picker callback is there, the pack callback is not.
    QTest::mouseClick(knopf(view, "einstieg.0"), Qt::LeftButton);
    QTest::mouseClick(knopf(view, "einstieg.1"), Qt::LeftButton);
    // One from the button for the full list and one from the entry, whose own action is passed
    // over. The pack entry has no callback here and falls back to its own action, hence `eigene`
    // is 1.
    EXPECT_EQ(picker, 2);
    EXPECT_EQ(eigene, 1);
    QTest::mouseClick(knopf(view, "zuletzt.1"), Qt::LeftButton);
    // The callback receives the position in the recents list, not the file name.
    EXPECT_EQ(geoeffnet, std::vector<int>{1});

    // Twelve with the callback, or thirteen without: no button.
    e.templates.erase(e.templates.begin() + 12, e.templates.end());
    StartScreenView zwoelf(e);
    EXPECT_EQ(zwoelf.findChildren<QWidget*>(QRegularExpression("^vorlage\\.")).size(), 12);
    EXPECT_EQ(knopf(zwoelf, "alleVorlagen"), nullptr);
    e.templates = dreizehn;
    e.onTemplatePickerRequested = nullptr;
    e.onContentPacksRequested = [&] { ++packs; };
    StartScreenView ohnePicker(e);
    EXPECT_EQ(knopf(ohnePicker, "alleVorlagen"), nullptr);
    ohnePicker.show();
    warte();
    // Now the other way round: without a picker callback the first entry runs its own action,
    // taking `eigene` from 1 to 2, and the second goes to the pack callback.
    QTest::mouseClick(knopf(ohnePicker, "einstieg.0"), Qt::LeftButton);
    QTest::mouseClick(knopf(ohnePicker, "einstieg.1"), Qt::LeftButton);
    EXPECT_EQ(eigene, 2);
    EXPECT_EQ(packs, 1);

    // Nothing to show: no template or recents section, one column for no entries.
    StartScreenView leer({AppIdentity::cad(), {}, {}, nullptr, nullptr, nullptr, {}, nullptr, nullptr});
    EXPECT_EQ(leer.findChild<QWidget*>("startVorlagen"), nullptr);
    EXPECT_EQ(leer.findChild<QWidget*>("startZuletzt"), nullptr);
    EXPECT_EQ(leer.einstiegsSpalten(), 1);
}

// The header is one element that says the name and the subtitle; the application icon and a card's
// preview picture are nothing accessibility reads, while the card's click target keeps its name.
TEST(StartScreenViewTest, TheHeaderIsOneElementAndPicturesAreHidden) {
    L10n::apply(AppLanguage::en);
    const QIcon vorher = QApplication::windowIcon();
    QPixmap symbol(16, 16);
    symbol.fill(Qt::red);
    // The application icon is global. It is put back as soon as the view is built, before the
    // first check that could leave the test early, so later tests don't see it.
    QApplication::setWindowIcon(QIcon(symbol));
    StartScreenView view(
        {AppIdentity::cad(), {}, {}, nullptr, nullptr, nullptr, {vorlage("v1")}, nullptr, nullptr});
    QApplication::setWindowIcon(vorher);
    view.resize(1000, 800);
    view.show();
    warte();

    QAccessibleInterface* kopf = QAccessible::queryAccessibleInterface(view.findChild<QWidget*>("startKopf"));
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->role(), QAccessible::StaticText);
    // No children: the icon and the two texts must not be read out one by one next to the combined
    // name.
    EXPECT_EQ(kopf->childCount(), 0);
    EXPECT_EQ(kopf->text(QAccessible::Name),
              QString::fromStdString(AppIdentity::cad().name + ", " + L10n::string("start.subtitle")));

    QAccessibleInterface* karte =
        QAccessible::queryAccessibleInterface(view.findChild<QWidget*>("vorlage.v1"));
    ASSERT_NE(karte, nullptr);
    EXPECT_EQ(karte->text(QAccessible::Name), "Neues Projekt");
    bool knopf = false;
    for (int i = 0; i < karte->childCount(); ++i) {
        QAccessibleInterface* kind = karte->child(i);
        // The preview must not turn up among the card's accessible children. The loop also looks
        // for a button with the template's name, since hiding the picture must not hide the click
        // target with it.
        EXPECT_EQ(dynamic_cast<TemplatePreviewImage*>(kind->object()), nullptr);
        knopf = knopf ||
                (kind->role() == QAccessible::Button && kind->text(QAccessible::Name) == "Neues Projekt");
    }
    EXPECT_TRUE(knopf);
}

TEST(StartScreenViewTest, EntryColumnsFollowTheGridWidth) {
    for (int anzahl : {4, 5, 8}) {
        StartScreenView::Eingaben e{
            AppIdentity::cad(), {}, {}, nullptr, nullptr, nullptr, {}, nullptr, nullptr};
        for (int i = 0; i < anzahl; ++i)
            e.actions.push_back(eintrag("E", StartActionKind::default_, [] {}));
        StartScreenView view(e);
        // The assumed width before any layout gives a budget of three, so 4, 5 and 8 entries start
        // with 2, 3 and 3 columns.
        EXPECT_EQ(view.einstiegsBreite(), 960); // before the first measurement
        EXPECT_EQ(view.einstiegsSpalten(), StartScreenView::ausgewogeneSpalten(anzahl, 3));
        view.show();
        // The same view is resized from wide to narrow, so the entries have to be arranged anew
        // and not just placed once. The last width is narrower than one 240 column.
        for (int breite : {1400, 1024, 513, 300, 200}) {
            view.resize(breite, 900);
            warte();
            const QWidget* gitter = view.findChild<QWidget*>("startEinstiege");
            // The measured width is that of the grid, not of the window, because margins around
            // the grid take part of the space.
            EXPECT_EQ(view.einstiegsBreite(), gitter->width());
            EXPECT_EQ(view.einstiegsSpalten(), StartScreenView::ausgewogeneSpalten(
                                                   anzahl, StartScreenView::spaltenBudget(gitter->width())))
                << anzahl << " at " << breite;
            // Every tile sits in the grid's columns.
            const QWidget* letzte = view.findChild<QWidget*>(QString("einstieg.%1").arg(anzahl - 1));
            // `right()` is relative to the grid and is the last pixel inside the tile, so a tile
            // that fits stays below the grid's width. A grid that kept too many columns would push
            // it beyond.
            EXPECT_LE(letzte->geometry().right(), gitter->width());
        }
    }
}

TEST(StartScreenViewTest, TwoQuickCardClicksCreateOneDocument) {
    // Declared before the view, so the environment is restored only after the view is gone.
    ScratchRuntime laufzeit;
    std::vector<std::pair<std::string, fs::path>> erzeugt;
    StartScreenView::Eingaben e{AppIdentity::cad(),
                                {},
                                {},
                                nullptr,
                                nullptr,
                                nullptr,
                                {vorlage("a", "Erster Plan"), vorlage("b", "Zweiter Plan")},
                                nullptr,
                                [&](const Template& t, const fs::path& p) { erzeugt.emplace_back(t.id, p); }};
    StartScreenView view(e);
    view.resize(900, 700);
    view.show();
    warte();
    auto karten = view.findChildren<QAbstractButton*>("karteKnopf");
    ASSERT_EQ(karten.size(), 2);
    QTest::mouseClick(karten[0], Qt::LeftButton);
    // The flag is set by the click itself, before anything is created. That is what lets the
    // second click be turned away while the first is still waiting.
    EXPECT_TRUE(view.erzeugtGerade());
    EXPECT_TRUE(erzeugt.empty()); // creation waits for the next turn of the event loop
    QTest::mouseClick(karten[1], Qt::LeftButton);
    warte();
    // Only the first card's template was created: one callback and one file on disk. The second
    // click was dropped, not queued.
    ASSERT_EQ(erzeugt.size(), 1u);
    EXPECT_EQ(erzeugt[0].first, "a");
    EXPECT_TRUE(fs::is_regular_file(erzeugt[0].second));
    EXPECT_EQ(laufzeit.dateien(), 1u);
    EXPECT_FALSE(view.erzeugtGerade());
    // With the flag down again the same card works, so the lock lasts for one creation only.
    QTest::mouseClick(karten[1], Qt::LeftButton);
    warte();
    EXPECT_EQ(erzeugt.size(), 2u);
}

TEST(StartScreenViewTest, AFailedCreationNamesTheTemplate) {
    L10n::apply(AppLanguage::en);
    ScratchRuntime laufzeit;
    Template kaputt = vorlage("k", "Kaputter Plan");
    // Fails instead of writing a file; the view has to deal with this and must not report a
    // created document.
    kaputt.create = [](const fs::path&) { requireSaved(false); };
    bool erzeugt = false;
    StartScreenView view({AppIdentity::cad(),
                          {},
                          {},
                          nullptr,
                          nullptr,
                          nullptr,
                          {kaputt},
                          nullptr,
                          [&](const Template&, const fs::path&) { erzeugt = true; }});
    QString text;
    std::function<void()> schliessen;
    // Takes the place of the error message, so no modal box blocks the test. The close callback is
    // kept and called later, as if the user had dismissed the message.
    view.setFehlermeldung([&](QWidget*, const QString&, const QString& t, std::function<void()> geschlossen) {
        text = t;
        schliessen = std::move(geschlossen);
    });
    view.show();
    warte();
    QTest::mouseClick(view.findChild<QAbstractButton*>("karteKnopf"), Qt::LeftButton);
    warte();
    EXPECT_FALSE(erzeugt);
    // A failure must also release the lock, or no card would react any more. The failed template's
    // name stays set until the message is closed.
    EXPECT_FALSE(view.erzeugtGerade());
    EXPECT_EQ(view.erzeugenFehlgeschlagen(), "Kaputter Plan");
    EXPECT_TRUE(text.contains("Kaputter Plan")) << text.toStdString();
    ASSERT_TRUE(schliessen);
    schliessen();
    EXPECT_EQ(view.erzeugenFehlgeschlagen(), std::nullopt);
}

// The start screen at 1400 × 900 in both themes, for review.
TEST(StartScreenViewTest, WritesTheStartScreenPictures) {
    L10n::apply(AppLanguage::en);
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/start"));
    // Also succeeds when the folder is already there, so the test can run again.
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    // Answers within the call itself, unlike the held answers in the preview tests. Other ids get
    // an empty picture, which leaves their placeholder in place.
    auto grundriss = [](const Template& t, TemplatePreviewImage::Antwort antwort) {
        if (t.id != "grundriss") return antwort(QImage());
        QImage bild(400, 300, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setPen(QPen(Qt::black, 6));
        p.drawRect(40, 40, 320, 220);
        p.drawLine(200, 40, 200, 180);
        p.drawLine(40, 150, 140, 150);
        antwort(bild);
    };
    std::vector<StartAction> eintraege;
    eintraege.push_back(StartAction("New from assistant",
                                    std::string("Walls, rooms and furnishing step by step"),
                                    KelvoGlyph::sparkles, StartActionKind::default_, [] {}));
    // The one entry without a hint text, so the pictures show how such a tile lines up with the
    // others.
    eintraege.push_back(
        StartAction("New document", std::nullopt, KelvoGlyph::filePlus, StartActionKind::default_, [] {}));
    eintraege.push_back(StartAction("Open…", std::string("A drawing from your disk"), KelvoGlyph::openFolder,
                                    StartActionKind::default_, [] {}));
    eintraege.push_back(StartAction("Manual", std::string("Look up every feature"), KelvoGlyph::bookOpen,
                                    StartActionKind::default_, [] {}));
    Template grundriss_ = vorlage("grundriss", "Floor plan");
    Template schnitt = vorlage("schnitt", "Section");
    schnitt.backgroundStyle = TemplateBackgroundStyle::grid;
    Template leer = vorlage("leer", "Empty sheet");
    leer.description = "A blank A3 sheet in millimetres";
    leer.backgroundStyle = TemplateBackgroundStyle::dots;
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        StartScreenView view(
            {AppIdentity::cad(),
             eintraege,
             {"Haus am See.qvcad", "Ein sehr langer Dateiname für das Bürogebäude Ost.qvcad"},
             nullptr,
             nullptr,
             nullptr,
             {grundriss_, schnitt, leer},
             grundriss,
             nullptr});
        setKelvoTheme(&view, *theme);
        view.resize(1400, 900);
        view.show();
        warte();
        const QImage bild = view.grab().toImage();
        ASSERT_EQ(bild.size(), QSize(1400, 900));
        // Named after the theme, so the second picture does not overwrite the first.
        const QString datei =
            ordner.filePath(QStringLiteral("start-%1.png").arg(QString::fromStdString(theme->name)));
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        EXPECT_EQ(view.einstiegsSpalten(), 4); // four entries, budget five: one row
        // The first card's inside shows the provider's picture (white), the others their placeholder.
        const QWidget* karte = view.findChild<QWidget*>("vorlage.grundriss");
        // The point is mapped from the card to the view because the grabbed picture covers the
        // whole view. It lies 60 pixels left of the middle, since the plan has a black line at x =
        // 200, the centre of its 400 pixels.
        const QPoint mitte = karte->mapTo(&view, QPoint(karte->width() / 2 - 60, 6 + 120));
        EXPECT_EQ(bild.pixelColor(mitte), QColor(Qt::white));
        const QWidget* zweite = view.findChild<QWidget*>("vorlage.schnitt");
        EXPECT_EQ(zweite->y(), karte->y()); // three cards in one row
        // Light theme light, dark theme dark, at the page's corner.
        const int hell = bild.pixelColor(3, 3).lightness();
        if (theme == &Themes::light())
            EXPECT_GT(hell, 150);
        else
            EXPECT_LT(hell, 100);
    }
}

} // namespace start_screen_view_tests
