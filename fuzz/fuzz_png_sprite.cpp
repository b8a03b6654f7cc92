// The image decoding behind sprite loading (Texture::LoadImage, used by LoadTexture and
// sprites::Load): PNG first, and whatever else the image library reads.
// Promise: a decoded image has a size and exactly width x height x 4 bytes of pixels.
#include "fuzz/FuzzSupport.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto tex = std::make_shared<eng::Texture>(1, 1);
  if (!tex->LoadImage(fuzz::Text(data, size))) return 0;
  if (tex->width() <= 0 || tex->height() <= 0 ||
      tex->pixels().size() != static_cast<std::size_t>(tex->width()) * static_cast<std::size_t>(tex->height()) * 4U) {
    fuzz::Fail("a decoded image whose pixels do not match its size");
  }
  auto sprite = eng::sprites::Create(tex, {}, {0.5F, 0.5F}, 100.0F, "fuzz");
  if (!sprite || sprite->rect.w != tex->width() || sprite->rect.h != tex->height()) fuzz::Fail("sprite over the image");
  (void)tex->GetPixel(tex->width() - 1, tex->height() - 1);
  return 0;
}
