#pragma once

#include "engine/engine.h"

enum class ContentType;

/// One link button of the privacy popup.
class LinkButtonParams {
public:
    LinkButtonParams() = default;
    LinkButtonParams(std::string text, std::string link) : _text(std::move(text)), _link(std::move(link)) {}

    void Describe(engine::Fields& fields) {
        fields("text", _text);
        fields("link", _link);
    }

    const std::string& Text() const { return _text; }
    const std::string& Link() const { return _link; }

private:
    std::string _text;
    std::string _link;
};

/// The game's one way to the publisher's services. It sits on the main configuration's object.
class IPublishingManager : public engine::Component {
public:
    /// Starts the services. A required privacy policy must have been accepted first.
    virtual void Init() = 0;
    virtual void OnTrackerInitialized() = 0;

    // The privacy policy
    virtual bool IfRequirePrivacyPolicy() const = 0;
    /// The content on which the privacy popup is offered; `None` when there is no popup.
    virtual ContentType GetPrivacyPolicyContent() const = 0;
    virtual const std::vector<LinkButtonParams>& GetPrivacyPolicyPopupParams() const = 0;

    // Buttons of the main menu and the settings
    virtual bool AllowLanguageButton() const = 0;
    virtual bool ShowServicesButton() const = 0;
    virtual void HandleServicesButtonClick() = 0;
    virtual bool ShowSupportButton() const = 0;
    virtual void OpenSupport() = 0;
    virtual bool ShowFacebookButton() const = 0;
    virtual void OpenFacebook() = 0;

    /// The id by which the publisher's services know this player, for the player to quote to them; empty until the
    /// services have given one, and always without them.
    virtual std::string UserId() const = 0;
};
