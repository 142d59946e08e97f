// Pop-up menus and tab bars named by their title for assistive tools, read through QAccessible: the
// shown entry stays the value or the selected tab, the menu's list and the tabs stay its children.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <memory>

#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"

namespace kelvo_titel_zugang_tests {

using namespace kelvo::ui;

TEST(KelvoTitelZugang, APopUpMenuIsNamedByItsTitleWithTheShownEntryAsValue) {
    QComboBox menue;
    KelvoTitelZugang::einrichten(&menue, QStringLiteral("Purpose"));
    menue.addItems({QStringLiteral("Floor plan"), QStringLiteral("Visualisation")});
    menue.setCurrentIndex(1);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&menue);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::ComboBox);
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Purpose"));
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("Visualisation"));
    EXPECT_TRUE(zugang->state().expandable);
    ASSERT_EQ(zugang->childCount(), 1);
    EXPECT_EQ(zugang->child(0)->object(), static_cast<QObject*>(menue.view()));
    EXPECT_EQ(zugang->indexOfChild(zugang->child(0)), 0);

    // The title may change later (a language change); the description reads it each time.
    menue.setAccessibleName(QStringLiteral("Zweck"));
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Zweck"));

    menue.show();
    QApplication::processEvents();
    zugang->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(menue.view()->isVisible());
    EXPECT_TRUE(zugang->state().expanded);
    zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(menue.view()->isVisible());

    // An editable menu's value is its typed text; the field is its second child.
    QComboBox feld;
    feld.setEditable(true);
    KelvoTitelZugang::einrichten(&feld, QStringLiteral("Name"));
    feld.lineEdit()->setText(QStringLiteral("Haus"));
    QAccessibleInterface* feldZugang = QAccessible::queryAccessibleInterface(&feld);
    EXPECT_EQ(feldZugang->text(QAccessible::Name), QStringLiteral("Name"));
    EXPECT_EQ(feldZugang->text(QAccessible::Value), QStringLiteral("Haus"));
    ASSERT_EQ(feldZugang->childCount(), 2);
    EXPECT_EQ(feldZugang->child(1)->object(), static_cast<QObject*>(feld.lineEdit()));
}

TEST(KelvoTitelZugang, ATabBarIsNamedByItsTitleWithItsTabsAsChildren) {
    auto leiste = std::make_unique<QTabBar>();
    KelvoTitelZugang::einrichten(leiste.get(), QStringLiteral("Catalogue"));
    for (const char* text : {"&Symbols", "Patterns", "Materials"})
        leiste->addTab(QString::fromUtf8(text));
    leiste->show();
    QApplication::processEvents();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(leiste.get());
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::PageTabList);
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Catalogue"));
    // The tabs come first; the bar's scroll buttons follow, as Qt gives them.
    const int kinder = zugang->childCount();
    ASSERT_GE(kinder, 3);
    for (int i = 3; i < kinder; ++i)
        EXPECT_NE(zugang->child(i)->role(), QAccessible::PageTab);
    QAccessibleInterface* erster = zugang->child(0);
    EXPECT_EQ(erster->role(), QAccessible::PageTab);
    EXPECT_EQ(erster->text(QAccessible::Name), QStringLiteral("Symbols"));
    EXPECT_TRUE(erster->state().selected);
    EXPECT_EQ(erster->parent(), zugang);
    EXPECT_EQ(zugang->child(0), erster) << "one description per tab";
    EXPECT_EQ(erster->rect().size(), leiste->tabRect(0).size());
    EXPECT_EQ(zugang->childAt(erster->rect().center().x(), erster->rect().center().y()), erster);

    QAccessibleInterface* dritter = zugang->child(2);
    EXPECT_EQ(zugang->indexOfChild(dritter), 2);
    dritter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(leiste->currentIndex(), 2);
    EXPECT_TRUE(dritter->state().selected);
    EXPECT_FALSE(erster->state().selected);

    // A tab taken away leaves a description that says it is gone.
    leiste->removeTab(2);
    EXPECT_EQ(zugang->childCount(), kinder - 1);
    EXPECT_FALSE(dritter->isValid());
    EXPECT_EQ(zugang->indexOfChild(dritter), -1);
    leiste.reset();
}

TEST(KelvoTitelZugang, OtherWidgetsKeepQtsDescription) {
    QLabel text;
    KelvoTitelZugang::einrichten(&text, QStringLiteral("Title"));
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&text);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::StaticText);
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Title"));
}

} // namespace kelvo_titel_zugang_tests
