#include "platform/storage/Json.hpp"

std::string JsonPretty(const Json& value) { return value.dump(4, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> JsonParse(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json JsonInstanceRef(int instanceId) { return Json{{"instanceID", instanceId}}; }
