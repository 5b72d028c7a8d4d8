#pragma once

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

/// One text being read in the background, from a file or an address. Poll it until it is done.
class CustomWebRequest {
public:
    CustomWebRequest& Load(const std::string& path, bool online);

    /// True as well before any read has started.
    bool isDone() const;
    /// Empty when the read failed.
    std::string getData() const;
    float GetProgress() const;
    void Dispose() { _read.reset(); }

private:
    struct Read;

    std::shared_ptr<Read> _read;
};
