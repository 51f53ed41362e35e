#pragma once

// How AddForce and AddTorque read their vector: a force or an acceleration spread over the
// step, or an impulse or a velocity change applied at once. The acceleration and velocity
// change ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
