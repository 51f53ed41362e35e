/*
 * Pins down what SceneEvent and CallbackList do when their listeners change in the middle of an
 * Invoke. The listeners capture the event and the ids by reference, so a running one can remove a
 * later one, add another or destroy the event's owner. What was called is recorded in vectors or
 * counters and compared afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CallbackList.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/time/Engine.hpp"

TEST(SceneEvent, ListenersChangedDuringAnInvokeWaitOrStaySilent) {
    SceneEvent<int> event;
    std::vector<int> calls;
    SceneEvent<int>::ListenerId second = 0;
    event.AddListener([&](int n) {
        calls.push_back(n);
        event.RemoveListener(second);
        event.AddListener([&](int m) { calls.push_back(100 + m); });
    });
    second = event.AddListener([&](int n) { calls.push_back(-n); });
    event.Invoke(1);
    EXPECT_EQ((std::vector<int>{1}), calls);
    event.Invoke(2);
    // The listener added during Invoke(1) answers 2 with 102, while the one added during Invoke(2)
    // still waits. Removing the same id a second time changes nothing.
    EXPECT_EQ((std::vector<int>{1, 2, 102}), calls);

    event = SceneEvent<int>();
    EXPECT_EQ(0, event.GetListenerCount());
    event.Invoke(3);
    EXPECT_EQ(3u, calls.size());
}

TEST(SceneEvent, ACopyHasItsOwnListeners) {
    SceneEvent<> original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    SceneEvent<> copy = original;
    copy.RemoveAllListeners();
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(1, calls);
}

TEST(SceneEvent, AListenerMayDestroyTheEventsOwner) {
    struct Button : MonoBehaviour {
        SceneEvent<> onClick;
    };
    Engine engine;
    engine.NewScene("Test");
    auto* button = GameObject::Create("Button")->AddComponent<Button>();
    int after = 0;
    button->onClick.AddListener([button] { Object::DestroyImmediate(button->gameObject()); });
    // Registered after the destroying listener, so its turn comes when the event's owner is
    // already gone; the Invoke under way must still reach it.
    button->onClick.AddListener([&] { ++after; });
    button->onClick.Invoke();
    EXPECT_EQ(1, after);
}

TEST(CallbackList, UnsubscribedDuringAnInvokeIsNotCalled) {
    CallbackList<bool> list;
    std::vector<int> calls;
    CallbackList<bool>::Token later = 0;
    list.Subscribe([&](bool) {
        calls.push_back(1);
        list.Unsubscribe(later);
    });
    later = list.Subscribe([&](bool) { calls.push_back(2); });
    list.Invoke(true);
    list.Invoke(true);
    EXPECT_EQ((std::vector<int>{1, 1}), calls);
    list.Clear();
    EXPECT_EQ(0, list.Count());
}
