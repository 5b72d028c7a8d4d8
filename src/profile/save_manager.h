#pragma once

#include "engine/engine.h"

#include "profile/save/converter_manager.h"

/// Holds the chain of converters that every slot passes through when it is read.
class SaveManager : public engine::Component {
public:
    ::ConverterManager ConverterManager;
};
