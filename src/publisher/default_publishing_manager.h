/*
 * Answers the publishing interface from constants and a few configured fields, so callers can ask
 * about links, support and privacy the same way as with a real publisher. Since no privacy policy
 * is required, there is no content type to name for it and the user id stays empty. The phone
 * variant only adds empty start-up steps and inherits the rest.
 */
#pragma once

#include "core/content_type.h"
#include "publisher/publishing_manager.h"

/// Publishing without a publisher: no consent, advertising or tracking, only a review request after chosen levels.
class DefaultPublishingManager : public IPublishingManager {
public:
    struct RateUsLevel {
        void Describe(engine::Fields& fields);

        std::string levelId;
        int requiredStars = 0;
    };

    // The Larkspire manager reads and writes the same key to ask for a review only once, so
    // changing the text makes saved games look as if they were never asked.
    static constexpr const char* SAVED_RATE_US_COUNT = "RatePopupShownCount";

    void Describe(engine::Fields& fields) override;

    void Init() override;
    void OnTrackerInitialized() override {}

    bool IfRequirePrivacyPolicy() const override { return false; }
    ContentType GetPrivacyPolicyContent() const override { return ContentType::None; }
    // Hands out the member itself, so the reference is good only as long as this manager.
    const std::vector<LinkButtonParams>& GetPrivacyPolicyPopupParams() const override { return privacyPolicyParams; }

    bool AllowLanguageButton() const override { return _showLanguageButton; }
    bool ShowServicesButton() const override { return false; }
    void HandleServicesButtonClick() override {}
    bool ShowSupportButton() const override { return showSupportButton; }
    void OpenSupport() override {}
    bool ShowFacebookButton() const override { return _showFabookButton; }
    void OpenFacebook() override;
    std::string UserId() const override { return {}; }

    bool ShouldShowRateUs(const std::string& levelID) const;

    bool showSupportButton = false;
    std::vector<RateUsLevel> rateUsAfterLevels;
    std::vector<LinkButtonParams> privacyPolicyParams;

private:
    void OnContentLoaded(ContentType content, ContentType sourceContent, const std::string& levelID);

    bool _showFabookButton = false;
    bool _showLanguageButton = false;
    std::string _socialPageAddress;
};

/// The default manager of phone builds, where tracking consent and advert mediation would start.
class DefaultMobilePublishingManager : public DefaultPublishingManager {
public:
    void InitATT() {}
    void InitializeMediations() {}
};
