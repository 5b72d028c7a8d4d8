#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Turns image files of the data folder into sprites. These take the image's own size, whatever `size` says.
class StreamingAssetsManager : public engine::Component {
public:
    /// Empty, with a log, when the file cannot be read.
    Asset<engine::Sprite> LoadSpriteFromFileBytes(const std::string& directoryPath, const std::string& fileName,
                                                  Vec2 size = {});
    /// Run it on the caller's own component. A file that cannot be read leaves the image as it was.
    Routine SetSpriteOnImage(std::string directoryPath, std::string fileName, Vec2 size, Handle<engine::Image> image);
};
