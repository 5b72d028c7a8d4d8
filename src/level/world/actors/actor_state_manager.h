#pragma once

#include "engine/engine.h"

/// Remembers one costume per actor name for the whole run, so that it is worn again in later levels.
class ActorStateManager {
public:
    void Init() { actorsAttachments.clear(); }

    void AddActorsAttachment(const std::string& actorName, const std::string& attachment);
    void RemoveActorsAttachment(const std::string& actorName);
    bool ActorContainsAnimationAttachment(const std::string& actorName) const;
    /// Empty when none is stored.
    std::string GetActorsAnimationAttachment(const std::string& actorName) const;

    std::map<std::string, std::string> actorsAttachments;
};
