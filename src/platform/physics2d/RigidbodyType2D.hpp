#pragma once

// How a 2D body moves: a dynamic one falls with gravity and keeps its velocity, a kinematic one
// keeps its velocity and ignores gravity, a static one never moves by itself.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
