#include "KelvoReactiveKit/TimerService.hpp"
#include "KelvoUI/qt/windows/LinkedObjectUpdateAlert.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace linked_object_update_alert_tests {

using namespace kelvo;
using namespace kelvo::interop;
using Decision = LinkedObjectUpdateDecision;

namespace {

LinkedObjectUpdateRequest request(const std::string& source) {
    const LinkedObject link(UUID::generate(), source, LinkedSourceType::file, "KelvoPAGE", std::nullopt,
                            UUID::generate(), LinkedUpdatePolicy::manual, std::nullopt, {},
                            LinkedObjectStatus::ok, std::nullopt, std::nullopt);
    return {UUID::generate(), link, LinkedObjectChangeKind::needsUpdate};
}

struct LinkedObjectUpdateAlertTest : ::testing::Test {
    reactive::ManualTimerService clock;
    LinkedObjectUpdateCoordinator coordinator;
    QWidget view;
    ui::LinkedObjectUpdateAlert* alert = new ui::LinkedObjectUpdateAlert(&view, coordinator);
    std::vector<LinkedObjectUpdateRequest> requests{request("/a.glb"), request("/b.glb"), request("/c.glb")};

    void SetUp() override {
        coordinator.setClock(clock);
        for (const auto& r : requests)
            coordinator.addRequest(r);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QAbstractButton* button(const QString& title) {
        if (alert->dialog() == nullptr) return nullptr;
        for (auto* b : alert->dialog()->buttons())
            if (b->text() == title) return b;
        return nullptr;
    }
};

} // namespace

TEST_F(LinkedObjectUpdateAlertTest, PresentsTheOldestRequestWithFourAnswers) {
    ASSERT_NE(alert->dialog(), nullptr);
    EXPECT_EQ(alert->dialog()->windowTitle(), QString::fromUtf8("Verknüpfte Objekte aktualisieren"));
    EXPECT_EQ(alert->dialog()->informativeText(),
              QString::fromUtf8("Die Quelle von \"/a.glb\" wurde geändert."));
    QStringList titles;
    for (auto* b : alert->dialog()->buttons())
        titles << b->text();
    for (const char* title : {"Aktualisieren", "Alle aktualisieren", "Ignorieren", "Alle ignorieren"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
    EXPECT_EQ(alert->dialog()->escapeButton(), button("Ignorieren"));
}

TEST_F(LinkedObjectUpdateAlertTest, IgnoreSettlesOnlyTheShownRequestAndShowsTheNext) {
    ASSERT_NE(button("Ignorieren"), nullptr);
    button("Ignorieren")->click();
    settle();
    ASSERT_EQ(coordinator.pendingRequests().size(), 2u);
    EXPECT_EQ(coordinator.pendingRequests()[0].id, requests[1].id);
    ASSERT_NE(alert->dialog(), nullptr);
    EXPECT_TRUE(alert->dialog()->informativeText().contains("/b.glb"));

    button("Aktualisieren")->click();
    settle();
    ASSERT_EQ(coordinator.pendingRequests().size(), 1u);
    EXPECT_EQ(coordinator.pendingRequests()[0].id, requests[2].id);

    // Closing without an answer (escape) also settles only what was shown.
    alert->dialog()->reject();
    settle();
    EXPECT_TRUE(coordinator.pendingRequests().empty());
    EXPECT_EQ(alert->dialog(), nullptr);
}

TEST_F(LinkedObjectUpdateAlertTest, AnswersForAllClearTheQueueAndAnswerNewRequests) {
    ASSERT_NE(button("Alle ignorieren"), nullptr);
    button("Alle ignorieren")->click();
    settle();
    EXPECT_TRUE(coordinator.pendingRequests().empty());
    EXPECT_EQ(alert->dialog(), nullptr);
    EXPECT_EQ(coordinator.addRequest(request("/d.glb")), Decision::ignoreAll);

    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(coordinator.addRequest(request("/e.glb")), std::nullopt);
    settle();
    ASSERT_NE(button("Alle aktualisieren"), nullptr);
    button("Alle aktualisieren")->click();
    settle();
    EXPECT_EQ(coordinator.addRequest(request("/f.glb")), Decision::updateAll);
    EXPECT_EQ(alert->dialog(), nullptr);
}

} // namespace linked_object_update_alert_tests
