#include "kit/lifetime/DontDestroy.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"

void DontDestroy::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    // Only whole hierarchies survive a load; a child goes with its parent.
    if (transform()->parent())
        Debug::LogError("DontDestroy on " + gameObject()->name + " keeps nothing: it is not a root object");
}
