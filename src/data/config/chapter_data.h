#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// How an episode presents itself on the chapter screen.
class EpisodeData {
public:
    void Describe(engine::Fields& fields);

    /// The record's own name, which old saves know it by.
    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    const std::string& DisplayName() const { return _displayName; }
    const Asset<engine::Sprite>& Icon() const { return _icon; }
    bool ComingSoon() const { return _comingSoon; }

    void SetIcon(Asset<engine::Sprite> icon) { _icon = std::move(icon); }

private:
    std::string _name;
    std::string _id;
    std::string _displayName;
    Asset<engine::Sprite> _icon;
    bool _comingSoon = false;
};

/// A chapter's page on the chapter screen. Its episodes come from the chapter table at start-up.
class ChapterData {
public:
    using EpisodeList = std::vector<std::shared_ptr<EpisodeData>>;

    void Describe(engine::Fields& fields);

    const std::string& Id() const { return _id; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& Subtitle() const { return _subtitle; }
    const Asset<engine::Sprite>& Icon() const { return _icon; }
    const EpisodeList& Episodes() const { return _episodes; }

    void SetIcon(Asset<engine::Sprite> icon) { _icon = std::move(icon); }
    void SetEpisodes(EpisodeList episodes) { _episodes = std::move(episodes); }

    // Names of tables of the chapter's own. They are carried for tools; the game reads the main configuration's.
    std::string MainDocument, MainWorksheet, LevelsWorksheet, ChaptersWorksheet;
    std::string BalanceWorksheet, EconomyWorksheet, UpgradesWorksheet, UpgradesBalanceWorksheet;

private:
    std::string _id;
    std::string _displayName;
    std::string _subtitle;
    Asset<engine::Sprite> _icon;
    EpisodeList _episodes;
};
