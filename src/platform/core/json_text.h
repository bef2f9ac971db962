#pragma once
// Reading the game's data files as JSON, and quoting their values in error lines.
//
// A data file is trusted no more than any file a player can edit: nothing the JSON library can raise
// escapes parse_data_json, and nothing here serialises or walks a value without a bound.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace core {

// The deepest nesting a data file may have; the deepest the game's own files need is 6.
inline constexpr int kMaxDataDepth = 32;

// The document in `text` (comments allowed), or nothing and one error line in `error`: "<file>: ..."
// naming the field being read (as `levels[2].time`) and what was expected.
std::optional<nlohmann::json> parse_data_json(std::string_view text, std::string_view file, std::string& error);

// The value as an error line shows it: its JSON text when that is short, else a prefix of at most
// `limit` bytes ending in "...". Only the prefix is ever built.
std::string quote_json(const nlohmann::json& value, std::size_t limit = 40);

}  // namespace core
