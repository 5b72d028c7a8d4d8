#pragma once

#include <memory>
#include <string>
#include <vector>

class ProfileSlot;

namespace SaveVersions {
inline constexpr const char* SAVE_VERSION_0_0 = "0.0";
inline constexpr const char* SAVE_VERSION_0_1 = "0.1";
}  // namespace SaveVersions

/// Migrates a slot to one save version. It runs again on slots that are at that version already.
class BaseConverter {
public:
    virtual ~BaseConverter() = default;

    virtual std::string Version() const = 0;
    virtual void Convert(ProfileSlot& save) = 0;

    /// Compares the version texts character by character.
    static int CompareByVersion(const BaseConverter& a, const BaseConverter& b) {
        return a.Version().compare(b.Version());
    }
};

/// Brings slots up to the current save version through every converter from theirs onwards.
class ConverterManager {
public:
    ConverterManager();

    std::string CurrentVersion() const { return saveVersions.back(); }
    static std::string DefaultVersion() { return SaveVersions::SAVE_VERSION_0_0; }
    void ConvertToCurrentVersion(ProfileSlot& save) const;

    /// Oldest first.
    std::vector<std::unique_ptr<BaseConverter>> Converters;
    std::vector<std::string> saveVersions;

private:
    void CreateConverters();
    void GetVersions();
    void Convert(ProfileSlot& save) const;
    void SetCurrentVersion(ProfileSlot& save) const;
};
