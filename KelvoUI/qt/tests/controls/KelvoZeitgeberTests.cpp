#include <gtest/gtest.h>

#include <QTest>

#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"

using namespace kelvo::ui;

// By hand the timer counts only the time it is given, and a start sets its clock back.
TEST(KelvoZeitgeberTest, ByHandItFiresOnlyOnTheTimeItIsGiven) {
    KelvoZeitgeber einmal;
    einmal.setSingleShot(true);
    einmal.setVonHand(true);
    int einmalGefeuert = 0;
    QObject::connect(&einmal, &KelvoZeitgeber::timeout, [&] { ++einmalGefeuert; });
    einmal.vorruecken(5000);
    EXPECT_FALSE(einmal.ausloesen()) << "not started";
    einmal.start(300);
    einmal.vorruecken(200);
    einmal.start(); // restarted: the 200 count no more
    einmal.vorruecken(299);
    EXPECT_EQ(einmalGefeuert, 0);
    einmal.vorruecken(1000);
    EXPECT_EQ(einmalGefeuert, 1);
    EXPECT_FALSE(einmal.isActive());

    KelvoZeitgeber takt;
    takt.setInterval(150);
    takt.setVonHand(true);
    int taktGefeuert = 0;
    QObject::connect(&takt, &KelvoZeitgeber::timeout, [&] {
        if (++taktGefeuert == 3) takt.stop();
    });
    takt.start();
    takt.vorruecken(100);
    takt.vorruecken(200); // 300: twice
    EXPECT_EQ(taktGefeuert, 2);
    EXPECT_TRUE(takt.ausloesen());
    EXPECT_EQ(taktGefeuert, 3);
    takt.vorruecken(1000); // stopped by its slot
    EXPECT_EQ(taktGefeuert, 3);
}

// Back on the event loop's clock a running timer fires by itself.
TEST(KelvoZeitgeberTest, OffHandARunningTimerFiresOnTheEventLoop) {
    KelvoZeitgeber zeitgeber;
    zeitgeber.setSingleShot(true);
    bool gefeuert = false;
    QObject::connect(&zeitgeber, &KelvoZeitgeber::timeout, [&] { gefeuert = true; });
    zeitgeber.setVonHand(true);
    zeitgeber.start(1);
    zeitgeber.setVonHand(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gefeuert; }, 60000));
    EXPECT_FALSE(zeitgeber.isActive());
}
