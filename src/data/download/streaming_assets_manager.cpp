/*
 * Looks for a picture first as a file of the data folder and then as a baked sprite in the
 * resources. When neither gives a sprite, the loader logs an error and returns null. The coroutine
 * waits one frame, runs the same loader and sets the image only if both the sprite and the image
 * are there.
 */
#include "data/download/streaming_assets_manager.h"

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

#include "debug/debug_manager.h"

namespace {

constexpr Vec2 kLowerLeft{0, 0};

/// The build bakes art into sprites, so a picture that is not there as a file may be there as one of those.
Asset<engine::Sprite> ReadPicture(const std::string& path) {
    // Once the file can be read, its decoded result is final and the baked sprite is not tried.
    if (const std::optional<std::string> bytes = engine::Files::Read(path))
        return engine::Sprite::Decode(*bytes, kLowerLeft);
    // Baked sprites go by the path without its extension: "ui/cat.png" is looked up as "ui/cat".
    return engine::Resources::Load<engine::Sprite>(path.substr(0, path.rfind('.')));
}

}  // namespace

Asset<engine::Sprite> StreamingAssetsManager::LoadSpriteFromFileBytes(const std::string& directoryPath,
                                                                      const std::string& fileName, Vec2) {
    if (Asset<engine::Sprite> sprite = ReadPicture(directoryPath + "/" + fileName)) return sprite;
    if (engine::Files::List(directoryPath, "").empty()) {
        DebugManager::LogError(fmt::format("Can't read file {} from Streaming Assets. Directory doesn't exist: {}/{}",
                                           fileName, engine::Files::DataFolder(), directoryPath));
    } else {
        DebugManager::LogError(
            fmt::format("Streaming Assets Error: NO FILE BRO exception. File name: {}, Directory Path: {}. Error log: "
                        "it is missing or not an image",
                        fileName, directoryPath));
    }
    return nullptr;
}

// The strings are taken by value because the coroutine goes on after the call returns, when
// references could dangle.
Routine StreamingAssetsManager::SetSpriteOnImage(std::string directoryPath, std::string fileName, Vec2 size,
                                                 Handle<engine::Image> image) {
    co_await engine::NextFrame();
    Asset<engine::Sprite> sprite = LoadSpriteFromFileBytes(directoryPath, fileName, size);
    if (sprite && image) image->sprite = std::move(sprite);
}
