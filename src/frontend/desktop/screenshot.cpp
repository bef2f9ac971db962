/*
 * Turns RGBA rows into a PNG file through a callback that fills one band of rows at a time. The
 * overloads for a pixel buffer and for the framebuffer just wrap their source in such a callback;
 * the shared write_png makes the folder, opens the file, runs encode and logs the outcome. When
 * encoding or closing fails, the file is removed again. next_screenshot_path picks a name by
 * looking at the folder and reserves nothing.
 */
#include "frontend/desktop/screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include <png.h>

#include "frontend/desktop/renderer.h"

namespace frontend {

namespace {

// Sets the size of the pixel buffer: an image 1920 wide needs 1920 * 4 * 32 = 245760 bytes,
// whatever its height.
constexpr int kBandRows = 32;

// Closes the stream on the paths that leave write_png early; null means there is nothing left to
// close.
struct OpenFile {
    std::FILE* file = nullptr;
    ~OpenFile() {
        if (file) std::fclose(file);
    }
};

// Copies the message before jumping, as its storage may not outlive the jump. libpng requires that
// an error handler does not return.
[[noreturn]] void png_failed(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing its warnings to stderr.
void png_warned(png_structp, png_const_charp) {}

// libpng's errors come back here by longjmp: nothing with a destructor is made between setjmp and
// the end of writing.
bool encode(std::FILE* file, int width, int height, const PngRows& rows, std::vector<std::uint8_t>& band,
            std::string& why) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, png_failed, png_warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info skips setjmp, since there may be no png to jump with. png and info are not
    // changed between setjmp and a jump, so both are still valid for the clean-up.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (why.empty()) why = "libpng cannot start";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t row = std::size_t(width) * 4;
    for (int first = 0; first < height; first += kBandRows) {
        // The last band may be short: 1080 rows give 33 bands of 32, then one of 24.
        const int count = std::min(kBandRows, height - first);
        rows(first, count, band.data());
        for (int r = 0; r < count; ++r) png_write_row(png, band.data() + std::size_t(r) * row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::filesystem::path& file, int width, int height, const PngRows& rows, services::Log& log) {
    // Must come before the casts to unsigned types, where a negative size would turn into a huge
    // one.
    if (width <= 0 || height <= 0) {
        log.error(services::cat("screenshot ", file.string(), ": no image to write (", width, "x", height, ")"));
        return false;
    }
    // The result is not looked at: if the folder cannot be made, fopen fails next and its errno is
    // logged.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    OpenFile out{std::fopen(file.c_str(), "wb")};
    if (!out.file) {
        log.error(services::cat("screenshot ", file.string(), ": cannot write the PNG file (", std::strerror(errno), ")"));
        return false;
    }
    std::vector<std::uint8_t> band(std::size_t(width) * 4 * kBandRows);
    std::string why;
    bool written = encode(out.file, width, height, rows, band, why);
    // Closing flushes buffered data, so a full disk may show up only here. The exchange leaves
    // null behind, which stops the destructor from closing twice.
    if (written && std::fclose(std::exchange(out.file, nullptr)) != 0) written = false, why = std::strerror(errno);
    if (!written) {
        log.error(services::cat("screenshot ", file.string(), ": cannot write the PNG file (", why, ")"));
        std::filesystem::remove(file, ec);
        return false;
    }
    log.info(services::cat("screenshot saved to ", file.string()));
    return true;
}

bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               services::Log& log) {
    // Negative sizes count as 0, so they pass this check and are refused by the write_png called
    // below.
    const std::size_t row = std::size_t(std::max(width, 0)) * 4;
    if (rgba.size() < row * std::size_t(std::max(height, 0))) {
        log.error(services::cat("screenshot ", file.string(), ": no image to write (", width, "x", height, ")"));
        return false;
    }
    return write_png(file, width, height, [&](int first, int count, std::uint8_t* out) {
        std::memcpy(out, rgba.data() + std::size_t(first) * row, std::size_t(count) * row);
    }, log);
}

bool write_framebuffer_png(const std::filesystem::path& file, int width, int height, services::Log& log) {
    // Needs the GL context current for the whole call, as the rows are read while the file is
    // being written.
    return write_png(file, width, height, [&](int first, int count, std::uint8_t* out) {
        read_pixel_rows(width, height, first, count, out);
    }, log);
}

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / services::cat("screenshot-", stamp, ".png");
    std::error_code ec;
    // exists gives false on an error too, so an unreadable folder ends the search instead of
    // looping.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / services::cat("screenshot-", stamp, "-", n, ".png");
    return path;
}

}  // namespace frontend
