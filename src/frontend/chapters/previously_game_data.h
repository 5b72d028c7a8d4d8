#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}  // namespace engine

/// The series' previous game, which the first page of the chapter popup advertises.
class PreviouslyGameData {
public:
    void Describe(engine::Fields& fields);

    const std::string& AndroidGameStoreID() const { return _androidGameStoreID; }
    const std::string& IosGameStoreID() const { return _iosGameStoreID; }
    /// A translation key.
    const std::string& DisplayDescription() const { return _displayDescription; }
    const Asset<engine::Sprite>& Icon() const { return _icon; }

private:
    std::string _androidGameStoreID, _iosGameStoreID, _displayDescription;
    Asset<engine::Sprite> _icon;
};
