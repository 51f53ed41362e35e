#pragma once
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.hpp"
#include "platform/math/MathJson.hpp"

class Object;

// Collects a component's public fields for tools: the scene dump, the automation driver's
// get/expect. Components list their fields in their Inspect method:
//     void Inspect(Inspector& in) override { in.Field("partLevel", partLevel); ... }
class Inspector {
public:
    template <class T>
    void Field(const char* name, const T& value) {
        fields_[name] = ToJson(value);
    }
    const nlohmann::ordered_json& Fields() const { return fields_; }

    // A reference is shown as the path of its target, or null.
    static nlohmann::ordered_json PathOf(const Object* object);

    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            return PathOf(value.GetObject());
        } else if constexpr (std::is_pointer_v<T> &&
                             std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
            return PathOf(value);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<long long>(value);
        } else if constexpr (IsVector<T>::value) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& item : value) list.push_back(ToJson(item));
            return list;
        } else if constexpr (std::is_same_v<T, std::vector<bool>::const_reference>) {
            return static_cast<bool>(value);
        } else {
            return nlohmann::ordered_json(value);
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    nlohmann::ordered_json fields_ = nlohmann::ordered_json::object();
};
