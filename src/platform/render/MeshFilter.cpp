/*
 * Shows the mesh by name, or an empty string without one.
 */
#include "platform/render/MeshFilter.hpp"

#include "platform/core/Inspector.hpp"

void MeshFilter::Inspect(Inspector& in) { in.Field("mesh", mesh ? mesh->name : std::string()); }
