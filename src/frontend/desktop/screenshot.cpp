#include "frontend/desktop/screenshot.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <stb_image_write.h>

namespace frontend {

bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               services::Log& log) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        log.error(services::cat("screenshot ", file.string(), ": no image to write (", width, "x", height, ")"));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    errno = 0;
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log.error(services::cat("screenshot ", file.string(), ": cannot write the PNG file",
                                errno ? services::cat(" (", std::strerror(errno), ")") : std::string()));
        return false;
    }
    log.info(services::cat("screenshot saved to ", file.string()));
    return true;
}

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / services::cat("screenshot-", stamp, ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / services::cat("screenshot-", stamp, "-", n, ".png");
    return path;
}

}  // namespace frontend
