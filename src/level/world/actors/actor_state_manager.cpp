/*
 * Keeps one attachment string per actor name: adding replaces the earlier entry, removing an
 * unknown name logs an error, and looking one up gives an empty string.
 */
#include "level/world/actors/actor_state_manager.h"

#include "debug/debug_manager.h"

void ActorStateManager::AddActorsAttachment(const std::string& actorName, const std::string& attachment) {
    actorsAttachments[actorName] = attachment;
}

void ActorStateManager::RemoveActorsAttachment(const std::string& actorName) {
    if (actorsAttachments.erase(actorName) == 0) {
        DebugManager::LogError("Actor - " + actorName + " is not assigned to actorsAttachments");
    }
}

bool ActorStateManager::ActorContainsAnimationAttachment(const std::string& actorName) const {
    return actorsAttachments.contains(actorName);
}

std::string ActorStateManager::GetActorsAnimationAttachment(const std::string& actorName) const {
    // A find, unlike operator[], adds no empty entry for an unknown name.
    const auto found = actorsAttachments.find(actorName);
    return found == actorsAttachments.end() ? "" : found->second;
}
