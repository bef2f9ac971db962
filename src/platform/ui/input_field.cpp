#include "platform/ui/input_field.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"

namespace ui {

namespace {

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t sequence_length(std::string_view s, char32_t& cp) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    const unsigned char lead = b(0);
    std::size_t n;
    if (lead < 0x80) return cp = lead, 1;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, cp = lead & 0x07;
    else return 0;
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The characters of `in` that a one-line field may hold, one string per character; `dropped` counts
// the bytes left out.
std::vector<std::string_view> characters(std::string_view in, std::size_t& dropped) {
    std::vector<std::string_view> out;
    dropped = 0;
    while (!in.empty()) {
        char32_t cp = 0;
        const std::size_t n = sequence_length(in, cp);
        if (n == 0) {
            ++dropped;
            in.remove_prefix(1);
            continue;
        }
        if (is_control(cp)) dropped += n;
        else out.push_back(in.substr(0, n));
        in.remove_prefix(n);
    }
    return out;
}

}  // namespace

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void InputField::set_text(std::string_view text) {
    std::size_t dropped = 0;
    const auto chars = characters(text, dropped);
    if (dropped)
        engine().log().warning(services::cat("input field ", game_object().path(), ": left out ", dropped,
                                             " bytes of control characters or invalid UTF-8"));
    const std::size_t room = character_limit > 0 ? std::size_t(character_limit) : chars.size();
    std::string kept;
    for (std::size_t i = 0; i < chars.size() && i < room; ++i) kept += chars[i];
    assign(std::move(kept));
}

bool InputField::type(std::string_view utf8) {
    std::size_t dropped = 0;
    const auto chars = characters(utf8, dropped);
    if (dropped)
        engine().log().warning(services::cat("input field ", game_object().path(), ": left out ", dropped,
                                             " bytes of control characters or invalid UTF-8"));
    const std::size_t have = utf8_length(text_);
    std::size_t room = std::numeric_limits<std::size_t>::max();
    if (character_limit > 0) room = std::size_t(character_limit) > have ? std::size_t(character_limit) - have : 0;
    std::string grown = text_;
    std::size_t added = 0;
    for (; added < chars.size() && added < room; ++added) grown += chars[added];
    if (added == 0) return false;
    assign(std::move(grown));
    return true;
}

void InputField::backspace() {
    if (text_.empty()) return;
    std::string shorter = text_;
    while (!shorter.empty() && (static_cast<unsigned char>(shorter.back()) & 0xC0) == 0x80) shorter.pop_back();
    if (!shorter.empty()) shorter.pop_back();
    assign(std::move(shorter));
}

void InputField::on_value_changed(std::function<void(const std::string&)> listener, core::Ref<core::Component> owner) {
    const bool owned = bool(owner);
    listeners_.value.push_back({std::move(owner), owned, std::move(listener)});
}

void InputField::assign(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    show();
    std::erase_if(listeners_.value, [](const Listener& l) { return l.owned && !l.owner; });
    const auto listeners = listeners_.value;
    for (const Listener& l : listeners)
        if (!l.owned || l.owner) l.call(text_);
}

void InputField::show() {
    if (text_component) text_component->text = text_;
    if (placeholder) placeholder->set_enabled(text_.empty());
}

void InputField::on_enable() { show(); }

void InputField::on_disable() { focused_.value = false; }

}  // namespace ui
