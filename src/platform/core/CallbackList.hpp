#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A list of callbacks for static, code-side subscriptions (subscribe returns a token to
// unsubscribe with). Unlike SceneEvent it is not copied with objects.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    Token Subscribe(Callback callback) {
        entries_.push_back({++nextToken_, std::move(callback)});
        return nextToken_;
    }
    void Unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
    }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) entry.callback(args...);
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 0;
};
