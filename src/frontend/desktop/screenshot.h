#pragma once
// PNG screenshots (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/services/log.h"

namespace frontend {

// Writes RGBA rows, top row first. False, with the file and the reason logged, when it cannot.
bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               services::Log& log);

// A name not yet taken in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", then "-2", "-3" ... in one second.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

}  // namespace frontend
