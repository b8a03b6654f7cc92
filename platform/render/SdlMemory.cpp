/*
 * Gives SDL a seekable stream whose storage is the caller's string: the callbacks share one
 * Writer, hung on the RWops, that holds the position and a pointer to the string.
 */
#include "platform/render/SdlMemory.h"

#include <algorithm>
#include <cstring>

namespace eng::sdl {
namespace {
struct Writer {
  std::string* out;
  size_t pos = 0;
};

Writer* W(SDL_RWops* rw) { return static_cast<Writer*>(rw->hidden.unknown.data1); }

Sint64 SizeFn(SDL_RWops* rw) { return static_cast<Sint64>(W(rw)->out->size()); }

Sint64 SeekFn(SDL_RWops* rw, Sint64 offset, int whence) {
  Writer* w = W(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(w->pos);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(w->out->size());
  Sint64 p = base + offset;
  if (p < 0) return SDL_SetError("seek before the start");
  w->pos = static_cast<size_t>(p);
  return p;
}

// Hands out whole items: with 10 bytes left and size 4 it reads 2 items and leaves 2 bytes.
size_t ReadFn(SDL_RWops* rw, void* ptr, size_t size, size_t num) {
  Writer* w = W(rw);
  if (size == 0 || w->pos >= w->out->size()) return 0;
  size_t n = std::min(num, (w->out->size() - w->pos) / size);
  std::memcpy(ptr, w->out->data() + w->pos, n * size);
  w->pos += n * size;
  return n;
}

size_t WriteFn(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
  Writer* w = W(rw);
  size_t bytes = size * num;
  // Seeking past the end is allowed, so the gap is filled with zero bytes here: 10 bytes held,
  // position 12 and 4 written make 16.
  if (w->pos + bytes > w->out->size()) w->out->resize(w->pos + bytes);
  std::memcpy(w->out->data() + w->pos, ptr, bytes);
  w->pos += bytes;
  return num;
}

// Frees the Writer and the RWops but leaves the string to its owner.
int CloseFn(SDL_RWops* rw) {
  delete W(rw);
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

SDL_RWops* OpenStringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  out.clear();
  rw->size = SizeFn;
  rw->seek = SeekFn;
  rw->read = ReadFn;
  rw->write = WriteFn;
  rw->close = CloseFn;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new Writer{&out};
  return rw;
}

}  // namespace eng::sdl
