/*
 * Runs a slot through the converters in version order and then stamps it with the newest version.
 * Converters and saveVersions share their indices, so the versions are gathered only after the
 * sorting.
 */
#include "profile/save/converter_manager.h"

#include "debug/debug_manager.h"
#include "profile/profile_slot.h"
#include "profile/save/convert_v1.h"

ConverterManager::ConverterManager() {
    CreateConverters();
    GetVersions();
}

void ConverterManager::CreateConverters() {
    Converters.push_back(std::make_unique<ConvertV1>());
    // Text order puts "0.10" before "0.9".
    std::ranges::sort(Converters,
                      [](const auto& a, const auto& b) { return BaseConverter::CompareByVersion(*a, *b) < 0; });
}

void ConverterManager::GetVersions() {
    for (const auto& converter : Converters) saveVersions.push_back(converter->Version());
}

void ConverterManager::ConvertToCurrentVersion(ProfileSlot& save) const {
    Convert(save);
    SetCurrentVersion(save);
}

void ConverterManager::Convert(ProfileSlot& save) const {
    // With "0.1" as the only converter, "0.0" and "0.1" both start at index 0. An unlisted version
    // runs no converter, yet the caller still stamps the slot as current.
    const int first = save.saveVersion == DefaultVersion() ? 0 : engine::IndexOf(saveVersions, save.saveVersion);
    if (first < 0) {
        DebugManager::Log("No converter for save version " + save.saveVersion);
        return;
    }
    for (const auto& converter : std::span(Converters).subspan(first)) {
        save.saveVersion = converter->Version();
        engine::Guarded(nullptr, "converting a save", [&] { converter->Convert(save); });
    }
}

void ConverterManager::SetCurrentVersion(ProfileSlot& save) const { save.saveVersion = CurrentVersion(); }
