/*
 * Turns a resource name into a path below the data folder, then into text, then into JSON. A step
 * that fails returns an empty optional, which the next one passes on. Loading and parsing log
 * their own failures, so load_json adds no line.
 */
#include "platform/core/resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/json_text.h"
#include "platform/services/log.h"

namespace core {

std::optional<std::filesystem::path> Resources::path_of(std::string_view name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.is_absolute()) return std::nullopt;
    // Compared part by part: "a..b/c" passes, while "a/../b" is refused although it would end
    // inside the folder.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root_ / rel;
}

std::optional<std::string> Resources::load_text(std::string_view name) const {
    const auto path = path_of(name);
    if (!path) {
        log_.error(services::cat("resource name \"", name, "\" leaves the data folder"));
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, with no line-end conversion on Windows.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        log_.error(services::cat("resource ", path->string(), " cannot be read"));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, not a failure.
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::load_json(std::string_view name) const {
    auto text = load_text(name);
    if (!text) return std::nullopt;
    return parse_json(name, *text);
}

std::optional<nlohmann::json> Resources::parse_json(std::string_view name, std::string_view text) const {
    std::string error;
    auto document = parse_data_json(text, (root_ / std::string(name)).string(), error);
    if (!document) log_.error(error);
    return document;
}

}  // namespace core
