#pragma once

#include "engine/engine.h"

/// The version that the settings show. It lives on the template "Settings/BuildInfo".
class BuildInfo : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("buildVersion", _buildVersion); }

    /// The shipped record, if there is one.
    static Handle<BuildInfo> Load();

    const std::string& BuildVersion() const { return _buildVersion; }

private:
    std::string _buildVersion;
};
