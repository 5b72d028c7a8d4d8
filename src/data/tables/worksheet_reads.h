#pragma once

#include "engine/engine.h"

class CustomWebRequest;

/// The texts of several worksheets: built-in ones, which are there at once, or in the online mode pending reads.
class WorksheetReads {
public:
    /// Starts a read. Its text is asked for by the same two names.
    void Start(const std::string& document, const std::string& worksheet);
    /// Ends at once for built-in worksheets. Otherwise it looks every fourth frame until every read is done and
    /// `mayGoOn`, if given, agrees. Await it from the routine that owns these reads.
    Routine Wait(std::function<bool()> mayGoOn = {}) const;
    /// Empty for a worksheet that does not exist.
    std::string Text(const std::string& document, const std::string& worksheet) const;

private:
    using Name = std::pair<std::string, std::string>;

    std::map<Name, std::string> _builtIn;
    std::map<Name, std::shared_ptr<CustomWebRequest>> _pending;
};
