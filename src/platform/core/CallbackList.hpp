#pragma once
#include <cstdint>
#include <functional>
#include <memory>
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
        entries_.push_back(std::make_shared<Entry>(Entry{++nextToken_, std::move(callback)}));
        return nextToken_;
    }
    void Unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Callbacks unsubscribed while it runs (say by an object an earlier callback destroyed) are
    // not called; callbacks subscribed while it runs wait for the next invocation.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot)
            if (!entry->removed) entry->callback(args...);
    }

private:
    struct Entry {
        Token token;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 0;
};
