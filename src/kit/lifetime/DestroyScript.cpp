/*
 * Passes the whole game object, not just this component, to the platform's delayed destroy.
 */
#include "kit/lifetime/DestroyScript.hpp"

#include "platform/core/GameObject.hpp"

void DestroyScript::Destroy(float timer) { Object::Destroy(gameObject(), timer); }
