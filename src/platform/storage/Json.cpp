/*
 * Turns the JSON library's exceptions into return values. JsonParse scans the raw text for its
 * nesting depth first and hands it to the library only when that stays within the limit.
 */
#include "platform/storage/Json.hpp"

#include <algorithm>

std::string JsonPretty(const Json& value) { return value.dump(4, ' ', false, Json::error_handler_t::replace); }

// Gives 2 for [{"a":"]"}], as the bracket inside the string does not count. Surplus closers can
// take depth below zero; the parser rejects such a text.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> JsonParse(std::string_view text, std::string* error, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json JsonInstanceRef(int instanceId) { return Json{{"instanceID", instanceId}}; }
