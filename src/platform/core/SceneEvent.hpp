#pragma once
#include <cstdint>
#include <functional>
#include <memory>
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

    SceneEvent() = default;
    // Deep copies: a copy's listeners are its own (and their captured refs are copied in place).
    SceneEvent(const SceneEvent& other) : nextId_(other.nextId_) { CopyListeners(other); }
    SceneEvent& operator=(const SceneEvent& other) {
        if (this != &other) {
            RemoveAllListeners();
            nextId_ = other.nextId_;
            CopyListeners(other);
        }
        return *this;
    }

    ListenerId AddListener(Listener listener) {
        listeners_.push_back(std::make_shared<Entry>(Entry{++nextId_, std::move(listener)}));
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry->removed = true;
        listeners_.clear();
    }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners added while it runs wait for the next invocation; listeners removed while it
    // runs are not called. Works from the snapshot only, so a listener may even free the event.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& entry : snapshot)
            if (!entry->removed) entry->listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };
    void CopyListeners(const SceneEvent& other) {
        // Copied straight into its new home, so refs the listener captured record their final place.
        for (const auto& entry : other.listeners_) listeners_.push_back(std::make_shared<Entry>(*entry));
    }
    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerId nextId_ = 0;
};
