#pragma once
// How the game's heap gives memory back to the system. A scene change frees tens of
// megabytes of pictures; without these the allocator keeps most of it as its own.

namespace eng::memory {

// Large blocks (a picture's pixels, a screen's worth of rows) get pages of their own,
// which go back to the system the moment they are freed. Call once, first thing.
void KeepLargeBlocksApart();

// Hands the heap's free pages back to the system; the engine calls it after each
// scene load, when the previous scene's art is gone.
void ReturnFreePages();

}  // namespace eng::memory
