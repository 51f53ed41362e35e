/*
 * Keeps one listener, replaced by each SetListener call; NotifyWritten runs it directly, or does
 * nothing when empty.
 */
#include "platform/storage/StorageSync.hpp"

namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void StorageSync::SetListener(std::function<void()> listener) { Listener() = std::move(listener); }

void StorageSync::NotifyWritten() {
    if (Listener()) Listener()();
}
