#pragma once
// Every component type the game's scene files may name, from every folder: the one
// call a run makes before it loads a scene (each folder's Register function is safe to
// call again). A new component type is added to its folder's Register function.

// Safe to call again.
void RegisterGameTypes();
