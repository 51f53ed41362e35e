#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// An event that scenes and code add listeners to. Copied with its owner (listeners that refer
// to objects of a copied hierarchy are re-pointed like any other reference); assigning a new
// event drops every listener.
template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners added while it runs wait for the next invocation.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& entry : snapshot) entry.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};
