#include "platform/anim/AnimationSystem.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/cloth/SoftBodySystem.hpp"
#include "platform/physics/joints/JointSystem.hpp"
#include "platform/physics2d/Physics2DSystem.hpp"
#include "platform/pointer/PointerSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/UISystem.hpp"

// The engine's standard systems, in the order the frame calls them: the screen overlay takes
// pointer presses before the pointer reaches world colliders.
void InstallStandardSystems(Engine& engine) {
    engine.AddSystem<UISystem>();
    engine.AddSystem<PointerSystem>();
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<JointSystem>();  // hooks into the physics world: after it
    engine.AddSystem<SoftBodySystem>();
    engine.AddSystem<Physics2DSystem>();
    engine.AddSystem<AnimationSystem>();
    engine.AddSystem<NavigationSystem>();
    engine.AddSystem<AudioSystem>();
    engine.AddSystem<RenderSystem>();
}
