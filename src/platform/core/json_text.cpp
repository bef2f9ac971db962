#include "platform/core/json_text.h"

#include <vector>

#include "platform/services/log.h"

namespace core {

namespace {

using nlohmann::json;
using services::cat;

// At most `limit` bytes of `text`, cut between characters and ending in "..." when cut.
std::string shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit >= 3 ? limit - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// The text after the library's "[json.exception.parse_error.101] " tag. The library quotes what it last
// read, which can be the rest of the file.
std::string without_tag(std::string_view what) {
    const auto end = what.find("] ");
    return shortened(end == std::string_view::npos ? what : what.substr(end + 2), 200);
}

// Builds the document as the parser reads it, knowing at each moment which field it is in, so an error
// can name it. Refuses nesting deeper than kMaxDataDepth before the library or a later walk meets it.
class Builder {
public:
    explicit Builder(std::string_view file) : file_(file) {}

    bool null() { return place(nullptr); }
    bool boolean(bool v) { return place(v); }
    bool number_integer(json::number_integer_t v) { return place(v); }
    bool number_unsigned(json::number_unsigned_t v) { return place(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return place(v); }
    bool string(json::string_t& v) { return place(std::move(v)); }
    bool binary(json::binary_t& v) { return place(json::binary(std::move(v))); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) {
        // Most of a data file's lists are points and colours: room for those at once, not in three steps.
        json list = json::array();
        list.get_ref<json::array_t&>().reserve(4);
        return open(std::move(list));
    }
    bool key(json::string_t& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string& token, const json::exception& e) {
        const std::string at = field();
        if (e.id == 406)  // a number beyond what a double holds
            error_ = cat(file_, ": field \"", at, "\": expected a number within +-1e308, got ", shortened(token, 40));
        else
            error_ = cat(file_, ": not valid JSON", at.empty() ? "" : cat(" in field \"", at, '"'), ": ",
                         without_tag(e.what()));
        return false;
    }

    json& document() { return root_; }
    const std::string& error() const { return error_; }

    // Where the reader is: `levels[2].route[0].at`; empty at the top.
    std::string field() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Open& o = open_[i];
            if (o.value->is_array()) {
                // Below the innermost array, its last element is the one being read; in it, the next.
                const std::size_t n = o.value->size();
                path += cat('[', i + 1 < open_.size() && n > 0 ? n - 1 : n, ']');
            } else if (!o.key.empty() || i + 1 < open_.size()) {
                if (!path.empty()) path += '.';
                path += shortened(o.key, 40);
            }
        }
        if (path.size() <= 200) return path;
        // Where it starts (which level, which bus) and the field itself tell the most.
        std::size_t tail = path.size() - 137;
        while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xC0) == 0x80) ++tail;
        return shortened(path, 63) + path.substr(tail);
    }

private:
    struct Open {
        json* value;
        std::string key;  // objects: the member being read
    };

    // Puts a value where the reader is; the slot it now lives in.
    json* put(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& into = *open_.back().value;
        if (into.is_array()) {
            into.push_back(std::move(v));
            return &into.back();
        }
        // A key given twice keeps its last value, as the library does.
        json& slot = into.get_ref<json::object_t&>().try_emplace(open_.back().key).first->second;
        slot = std::move(v);
        return &slot;
    }
    bool place(json&& v) {
        put(std::move(v));
        return true;
    }
    bool open(json&& container) {
        if (int(open_.size()) >= kMaxDataDepth) {
            error_ = cat(file_, ": field \"", field(), "\": expected at most ", kMaxDataDepth,
                         " levels of nesting, got more");
            return false;
        }
        open_.push_back({put(std::move(container)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view file_;
    json root_;
    std::vector<Open> open_;
    std::string error_;
};

void append(const json& v, std::size_t limit, std::string& out);

void append_string(const std::string& s, std::size_t limit, std::string& out) {
    // One byte more than fits is enough to show that the text goes on.
    const std::size_t room = limit >= out.size() ? limit - out.size() + 1 : 0;
    const json prefix = s.size() > room ? s.substr(0, room) : s;
    out += prefix.dump(-1, ' ', false, json::error_handler_t::replace);
}

void append(const json& v, std::size_t limit, std::string& out) {
    if (out.size() > limit) return;
    if (v.is_string()) return append_string(v.get_ref<const std::string&>(), limit, out);
    if (!v.is_structured()) {
        out += v.dump();  // a number, true, false or null: short
        return;
    }
    const bool object = v.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it, first = false) {
        if (!first) out += ',';
        if (object) {
            append_string(it.key(), limit, out);
            out += ':';
        }
        append(*it, limit, out);  // each level adds a byte, so this goes at most `limit` deep
    }
    out += object ? '}' : ']';
}

}  // namespace

std::optional<json> parse_data_json(std::string_view text, std::string_view file, std::string& error) {
    Builder builder(file);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true);
    } catch (const json::exception& e) {  // the parser reports through the builder; this is the backstop
        error = cat(file, ": cannot be read as JSON: ", without_tag(e.what()));
        return std::nullopt;
    }
    if (!ok) {
        error = builder.error().empty() ? cat(file, ": cannot be read as JSON") : builder.error();
        return std::nullopt;
    }
    return std::move(builder.document());
}

std::string quote_json(const json& value, std::size_t limit) {
    std::string out;
    append(value, limit, out);
    return shortened(out, limit);
}

}  // namespace core
