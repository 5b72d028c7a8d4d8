/*
 * Ties the names of UI screens to the manager's own handles and fills those handles from the
 * scene. Four lists pair each name with the address of a member handle; FindScreens indexes the
 * children of the layers, then writes through these addresses. The layers must therefore have
 * their children before FindScreens runs, or the handles end up empty.
 */
#include "ui/ui_manager.h"

// The pairs hold addresses of members, so a returned list may be used only while this UIManager
// lives. Each text must match the scene object's name apart from case.
std::vector<UIManager::NamedScreen> UIManager::Menus() {
    return {
        {"mainMenu", &mainMenu.object},
        {"mapMenu", &mapMenu.object},
        {"gamePlayMenu", &gamePlayMenu.object},
        {"loadingMenu", &loadingMenu.object},
        {"collectiblesMenu", &collectiblesMenu.object},
        {"storyAchievementsMenu", &storyAchievementsMenu.object},
    };
}

std::vector<UIManager::NamedScreen> UIManager::RegisteredPopups() {
    return {
        {"briefingPopup", &briefingPopup.object},
        {"summaryPopup", &summaryPopup.object},
        {"summaryPopupML", &summaryPopupML.object},
        {"settingsPopup", &settingsPopup.object},
        {"journalPopup", &journalPopup.object},
        {"navbarPopup", &navbarPopup.object},
        {"changeProfilePopup", &changeProfilePopup.object},
        {"newProfilePopup", &newProfilePopup.object},
        {"confirmationPopup", &confirmationPopup.object},
        {"paymentPopup", &paymentPopup.object},
        {"PurchasePopup", &PurchasePopup.object},
        {"achievementsPopup", &achievementsPopup.object},
        {"achievementsMessagePopup", &achievementsMessagePopup.object},
        {"clickToContinuePopup", &clickToContinuePopup.object},
        {"clickToContinueTutorialPopup", &clickToContinueTutorialPopup.object},
        {"enviroPopup", &enviroPopup.object},
        {"storyTextPopup", &storyTextPopup.object},
        {"languagePopup", &languagePopup.object},
        {"downloadPopup", &downloadPopup.object},
        {"privacyPolicyPopup", &privacyPolicyPopup.object},
        {"rateUsPopup", &rateUsPopup.object},
        {"boostersPopup", &boostersPopup.object},
        {"dailyTasksPopup", &dailyTasksPopup.object},
        {"dailyRewardPopup", &dailyRewardPopup.object},
        {"saveChoicePopup", &saveChoicePopup.object},
        {"storyJournalPopup", &storyJournalPopup.object},
        {"codePopup", &codePopup.object},
        {"levelPopup", &levelPopup.object},
        {"scenePreviewPopup", &scenePreviewPopup.object},
    };
}

std::vector<UIManager::NamedScreen> UIManager::OtherPopups() {
    return {
        {"shopPopup", &shopPopup.object},
        {"briefingBoosterPurchasePopup", &briefingBoosterPurchasePopup.object},
        {"descriptionPopup", &descriptionPopup.object},
        {"rewardPopup", &rewardPopup.object},
        {"timelineRewardPopup", &timelineRewardPopup.object},
        {"chapterPopup", &chapterPopup.object},
        {"minigameGameplayRewardPopup", &minigameGameplayRewardPopup.object},
        {"previousGameInfoPopup", &previousGameInfoPopup.object},
        {"minigamePopup1024x768", &minigamePopup1024x768.object},
    };
}

std::vector<UIManager::NamedScreen> UIManager::OtherScreens() {
    return {
        {"currencyCanvas", &currencyCanvas.object},
        {"bubbleCanvas", &bubbleCanvas.object},
        {"UITutorialBubbleCanvas", &UITutorialBubbleCanvas.object},
        {"scoreLabelCanvas", &scoreLabelCanvas.object},
        {"mapManager", &mapManager.object},
    };
}

// Can be run again: each listed handle is overwritten, and one whose object is gone is reset
// rather than left on the old object.
void UIManager::FindScreens() {
    std::map<std::string, Handle<engine::Object>> present;
    for (const auto& layer : _layers) {
        // Indexes direct children only. emplace keeps the first entry for a key, so of two
        // children named "ShopPopup" and "shoppopup" the one met first wins.
        for (const auto& child : layer->Children()) present.emplace(engine::ToLower(child->Name()), child);
    }
    for (const auto& screens : {Menus(), RegisteredPopups(), OtherPopups(), OtherScreens()}) {
        // "UITutorialBubbleCanvas" is looked up as "uitutorialbubblecanvas". For a name with no
        // object, operator[] inserts a default handle, and the member gets that.
        for (const NamedScreen& screen : screens) *screen.object = present[engine::ToLower(screen.name)];
    }
}
