#pragma once
// Resources by name: files below the data folder, read on request.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {
class Log;
}

namespace core {

class Resources {
public:
    Resources(std::filesystem::path root, services::Log& log) : root_(std::move(root)), log_(log) {}

    const std::filesystem::path& root() const { return root_; }
    // The file's path when the name stays inside the data folder; names with ".." or a leading "/" are
    // refused.
    std::optional<std::filesystem::path> path_of(std::string_view name) const;
    // Logs one line naming the file when it is missing or unreadable.
    std::optional<std::string> load_text(std::string_view name) const;
    // Logs one line naming the file and the field when it is not valid JSON or nests too deep.
    std::optional<nlohmann::json> load_json(std::string_view name) const;
    // The same for a file's text already read.
    std::optional<nlohmann::json> parse_json(std::string_view name, std::string_view text) const;

private:
    std::filesystem::path root_;
    services::Log& log_;
};

}  // namespace core
