#pragma once
// The tools' components scene files may use.

// Safe to call again.
void RegisterToolTypes();
