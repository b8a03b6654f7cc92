#pragma once
// Internal to the render folder: a texture that goes away tells every render back-end
// to free its uploaded copy.

#include <cstdint>

namespace eng {
void ForgetUploadedTexture(std::uint64_t id);
// Bytes held by every back-end's uploaded copies (4 a pixel).
long long UploadedTextureBytes();
}  // namespace eng
