// Draws a few frames through every library of the web build and says what it found:
// the page's title becomes "web probe: OK" when all of it worked, "... FAILED" otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// State shared by the checks and the frame loop. The window, renderer and textures are kept here
// because Frame goes on using them after the checks are done. ok starts true and is only ever
// cleared, so a single failed check decides the verdict.
struct Probe {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* image = nullptr;
  SDL_Texture* text = nullptr;
  SDL_Rect textRect{};
  int frames = 0;
  bool ok = true;
};
Probe probe;

// Prints one line per check and remembers a failure; a later success does not undo it.
void Check(bool good, const std::string& what) {
  std::printf("%s %s\n", good ? "ok  " : "FAIL", what.c_str());
  if (!good) probe.ok = false;
}

// A 64 x 64 picture drawn in memory, written as PNG (miniz), read back (stb_image).
SDL_Texture* PictureThroughPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  for (int y = 0; y < 64; ++y) {
    // Rows are pitch bytes apart, which may be more than 64 * 4, so the row address is worked out
    // from the pitch.
    auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 64; ++x) {
      // A filled disc of radius 30 around (32, 32): the point (32, 3) gives 841 and is inside,
      // (32, 2) gives exactly 900 and is outside.
      const bool ring = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
      // Outside the disc red grows with x and green with y; the largest value is 63 * 4 = 252, so
      // it fits a byte.
      row[x * 4 + 0] = static_cast<Uint8>(ring ? 240 : x * 4);
      row[x * 4 + 1] = static_cast<Uint8>(ring ? 120 : y * 4);
      row[x * 4 + 2] = static_cast<Uint8>(ring ? 180 : 60);
      row[x * 4 + 3] = 255;
    }
  }
  // The file goes to Emscripten's in-memory file system, so the encoder and the decoder are both
  // tried without any download.
  const int saved = IMG_SavePNG(s, "/tmp/probe.png");
  SDL_FreeSurface(s);
  Check(saved == 0, std::string("IMG_SavePNG /tmp/probe.png ") + (saved == 0 ? "" : IMG_GetError()));
  SDL_Surface* back = IMG_Load("/tmp/probe.png");
  Check(back != nullptr && back->w == 64 && back->h == 64,
        std::string("IMG_Load of the PNG ") + (back != nullptr ? "64 x 64" : IMG_GetError()));
  // Without a surface there is nothing to upload; the null texture is returned and Frame skips the
  // picture.
  if (back == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(probe.renderer, back);
  SDL_FreeSurface(back);
  return t;
}

SDL_Texture* Glyphs(SDL_Rect& rect) {
  Check(TTF_Init() == 0, "TTF_Init");
  TTF_Font* font = TTF_OpenFont("/fonts/probe.ttf", 40);
  Check(font != nullptr, std::string("TTF_OpenFont /fonts/probe.ttf ") + (font != nullptr ? "" : TTF_GetError()));
  if (font == nullptr) return nullptr;
  // The last two bytes are the UTF-8 form of an accented e, so the text also goes through decoding
  // beyond ASCII.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Salon Ag \xC3\xA9", SDL_Color{255, 255, 255, 255});
  // The surface holds its own pixels, so the font can be closed before the result is looked at.
  TTF_CloseFont(font);
  Check(s != nullptr && s->w > 0, "TTF_RenderUTF8_Blended");
  if (s == nullptr) return nullptr;
  // The rectangle takes the surface's own size, so Frame draws the text unscaled at (24, 200).
  rect = SDL_Rect{24, 200, s->w, s->h};
  SDL_Texture* t = SDL_CreateTextureFromSurface(probe.renderer, s);
  SDL_FreeSurface(s);
  return t;
}

void Physics() {
  b2World world(b2Vec2(0.0F, -10.0F));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(0.0F, 10.0F);
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.5F;
  body->CreateFixture(&circle, 1.0F);
  for (int i = 0; i < 60; ++i) world.Step(1.0F / 60.0F, 8, 3);
  const float y = body->GetPosition().y;
  char buf[64];
  std::snprintf(buf, sizeof buf, "Box2D body fell to y = %.2f after 1 s", static_cast<double>(y));
  Check(y < 5.5F && y > 4.5F, buf);
}

void Audio() {
  // Mix_Init returns a mask of the formats it has ready, so the wanted bit is tested rather than
  // the whole value.
  const int formats = Mix_Init(MIX_INIT_OGG);
  Check((formats & MIX_INIT_OGG) != 0, "Mix_Init(MIX_INIT_OGG)");
  // The browser keeps the sound suspended until the first touch; opening it works.
  const int opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  Check(opened == 0, std::string("Mix_OpenAudio ") + (opened == 0 ? "" : Mix_GetError()));
}

void Frame() {
  SDL_Event e;
  // Events are taken out and dropped: the probe reacts to none, but the queue must not fill up.
  while (SDL_PollEvent(&e) != 0) {
  }
  SDL_SetRenderDrawColor(probe.renderer, 40, 60, 110, 255);
  SDL_RenderClear(probe.renderer);
  // Runs from 0 to 119 and starts again, so the bar's left edge moves from 20 to 139 and its right
  // edge stays short of the box at 300.
  const int shift = probe.frames % 120;
  SDL_SetRenderDrawColor(probe.renderer, 250, 200, 60, 255);
  const SDL_Rect bar{20 + shift, 20, 120, 40};
  SDL_RenderFillRect(probe.renderer, &bar);
  SDL_SetRenderDrawColor(probe.renderer, 90, 220, 140, 255);
  const SDL_Rect box{300, 40, 150, 120};
  SDL_RenderFillRect(probe.renderer, &box);
  if (probe.image != nullptr) {
    const SDL_Rect dst{60, 90, 96, 96};
    SDL_RenderCopy(probe.renderer, probe.image, nullptr, &dst);
  }
  if (probe.text != nullptr) SDL_RenderCopy(probe.renderer, probe.text, nullptr, &probe.textRect);
  SDL_RenderPresent(probe.renderer);
  ++probe.frames;
}

}  // namespace

int main() {
  Check(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0, "SDL_Init");
  SDL_version v;
  SDL_GetVersion(&v);
  std::printf("SDL %d.%d.%d, SDL_image %d.%d.%d, SDL_ttf %d.%d.%d, SDL_mixer %d.%d.%d\n", v.major, v.minor, v.patch,
              IMG_Linked_Version()->major, IMG_Linked_Version()->minor, IMG_Linked_Version()->patch,
              TTF_Linked_Version()->major, TTF_Linked_Version()->minor, TTF_Linked_Version()->patch,
              Mix_Linked_Version()->major, Mix_Linked_Version()->minor, Mix_Linked_Version()->patch);
  probe.window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 320, 0);
  Check(probe.window != nullptr, "SDL_CreateWindow 480 x 320");
  probe.renderer = SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing, so the other libraries can still be checked in a browser
  // without WebGL.
  if (probe.renderer == nullptr) probe.renderer = SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_SOFTWARE);
  // Zeroed first, so that name stays null and the check prints "none" when there is no renderer.
  SDL_RendererInfo info{};
  if (probe.renderer != nullptr) SDL_GetRendererInfo(probe.renderer, &info);
  Check(probe.renderer != nullptr, std::string("SDL_CreateRenderer: ") + (info.name != nullptr ? info.name : "none"));
  if (probe.renderer == nullptr) return 1;
  Check(IMG_Init(IMG_INIT_PNG) == IMG_INIT_PNG, "IMG_Init(IMG_INIT_PNG)");
  // Both texture makers upload through probe.renderer, so they must come after it has been
  // created.
  probe.image = PictureThroughPng();
  probe.text = Glyphs(probe.textRect);
  Physics();
  Audio();
  // The first frame at once, so that the verdict stands as soon as main has run; then
  // the browser calls the frame at its own display rate (0).
  Frame();
  emscripten_run_script(probe.ok ? "document.title = 'web probe: OK'" : "document.title = 'web probe: FAILED'");
  // The last argument makes Emscripten leave main by throwing, so the return after this call is
  // not reached and the page keeps calling Frame.
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
