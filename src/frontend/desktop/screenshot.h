#pragma once
// PNG screenshots (libpng), written a band of rows at a time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/services/log.h"

namespace frontend {

// Fills `count` RGBA rows, counted from the top, starting at row `first`.
using PngRows = std::function<void(int first, int count, std::uint8_t* rgba)>;

// Writes a width x height image whose rows `rows` gives, a few at a time. False, with the file and the
// reason logged, when it cannot.
bool write_png(const std::filesystem::path& file, int width, int height, const PngRows& rows, services::Log& log);
// The same from RGBA rows held whole, top row first.
bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               services::Log& log);
// The same from the bound read framebuffer, read back a band of rows at a time: a screenshot holds
// little more than one band of it.
bool write_framebuffer_png(const std::filesystem::path& file, int width, int height, services::Log& log);

// A name not yet taken in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", then "-2", "-3" ... in one second.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

}  // namespace frontend
