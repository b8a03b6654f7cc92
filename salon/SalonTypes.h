#pragma once
// The salon level's components scene files may use, with the physics and render layers'.

// Safe to call again.
void RegisterSalonTypes();
