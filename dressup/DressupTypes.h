#pragma once
// The dress-up components scene files may use.

// Safe to call again.
void RegisterDressupTypes();
