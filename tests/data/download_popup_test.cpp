/*
 * Drives the download popup in a running game and checks its progress text, its response to Escape
 * and the event it sends on closing. The fixture moves to the map and closes the open popups, so a
 * test starts by opening the popup itself. Where a button is tapped, the game runs for a second
 * before and after the tap. The event's handler fills a string or a list, which is compared after
 * that second.
 */
#include <gmock/gmock.h>

#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "data/download/download_manager_popup.h"
#include "support/game/game.h"
#include "ui/ui_manager.h"

namespace {

class DownloadPopup : public testing::Test {
protected:
    void SetUp() override {
        game.GoTo(ContentType::MapMenu);
        M::UI()->CloseOpenPopups();
        popup = M::UI()->downloadPopup.GetHandle();
    }

    Game game;
    Handle<DownloadManagerPopup> popup;
};

TEST_F(DownloadPopup, TheBarOnlyGoesBackWhenForced) {
    popup->Open(0.5f, false, "Episode 2", "On its way");
    popup->SetTargetProgress(12.5f);
    const auto megabytes = Harness::Find<engine::Text>("Megabytes");
    popup->SetProgress(0.3f, false);
    // Still half of 12.5, because the unforced 0.3 lies below the 0.5 that the popup opened with.
    // Had it been taken, the text would start with 3.75.
    EXPECT_EQ(megabytes->GetText(), "6.25 / 12.5 MB");
    popup->SetProgress(0.333f, true);
    // 0.333 of 12.5 is 4.1625, which is shown with two decimals.
    EXPECT_EQ(megabytes->GetText(), "4.16 / 12.5 MB");
}

TEST_F(DownloadPopup, ItReportsHowItWasClosedUnlessClosingIsDisabled) {
    popup->Open(0, true, "Episode 2", "On its way");
    bool handled = false;
    // The popup was opened with true as its second argument, which disables closing, so it leaves
    // the key unhandled.
    popup->Escape(handled);
    EXPECT_FALSE(handled);

    std::string report;
    M::EM()->DownloadPopupClosed.Subscribe(&game,
                                           [&](const std::string& type, const std::string& connection, bool canceled) {
                                               report = fmt::format("{} {} {}", type, connection, canceled);
                                           });
    popup->Open(0, false, "Episode 2", "On its way");
    game.RunSeconds(1);
    game.Tap(popup->acceptButton);
    game.RunSeconds(1);
    EXPECT_EQ(report, "progress wifi false");
    EXPECT_FALSE(popup->isOpen);
}

// Either answer closes the popup and is reported, declining as a cancel, with the network that the device is on as the
// player answers.
TEST_F(DownloadPopup, EitherAnswerIsReportedWithTheNetworkOfTheMoment) {
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability network;
        bool decline;
        const char* report;
    };
    for (const auto& [network, decline, expected] : {
             Case{NetworkReachability::ReachableViaCarrierDataNetwork, true, "progress mobile true"},
             Case{NetworkReachability::ReachableViaCarrierDataNetwork, false, "progress mobile false"},
             Case{NetworkReachability::NotReachable, true, "progress none true"},
             Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, "progress wifi true"},
         }) {
        SCOPED_TRACE(expected);
        // A new list for each case, compared as a whole below, so a second report of the same
        // answer would fail as well. The handler holds it by reference, and the listener is
        // declared after it and so destroyed before it.
        std::vector<std::string> reports;
        engine::Tracked listener;
        M::EM()->DownloadPopupClosed.Subscribe(
            &listener, [&](const std::string& type, const std::string& connection, bool canceled) {
                reports.push_back(fmt::format("{} {} {}", type, connection, canceled));
            });
        engine::Platform::SetReachability(network);
        popup->Open(0, false, "Episode 2", "On its way");
        game.RunSeconds(1);
        game.Tap(decline ? popup->declineButton : popup->acceptButton);
        game.RunSeconds(1);
        EXPECT_THAT(reports, testing::ElementsAre(expected));
        EXPECT_FALSE(popup->isOpen);
    }
}

}  // namespace
