#pragma once
// The physics components scene files may use: BoxCollider2D, CircleCollider2D,
// EdgeCollider2D.

namespace eng {

// Safe to call again.
void RegisterPhysicsTypes();

}  // namespace eng
