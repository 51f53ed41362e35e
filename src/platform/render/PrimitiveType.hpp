#pragma once

// The procedural shapes the engine builds; `Custom` marks a mesh filled in by code.
// Sizes: box 1×1×1, sphere diameter 1, cylinder and capsule height 2 and radius 0.5 (along y),
// plane 10×10 on xz facing up, quad 1×1 on xy facing −z (towards a default camera).
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, Custom };

const char* PrimitiveTypeName(PrimitiveType type);
