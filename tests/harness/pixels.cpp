/*
 * Reads colours out of SDL surfaces, compares them within a tolerance, and writes a surface as a
 * PNG put together here chunk by chunk. SavePng takes each pixel through PixelAt, so the picture
 * shows the same colours a test compares.
 */
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/harness/harness.h"

namespace harness {

// A null surface or a point outside it gives black, which a caller can't tell from a black pixel.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  SDL_Color color = {0, 0, 0, 0};
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return color;
  SDL_LockSurface(surface);
  // Rows are pitch bytes apart, which can be more than the width times the bytes per pixel.
  const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
  Uint32 pixel = 0;
  switch (surface->format->BytesPerPixel) {
    case 1: pixel = row[x]; break;
    case 2: pixel = ((const Uint16*)row)[x]; break;
    case 3: pixel = row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16; break;
    default: pixel = ((const Uint32*)row)[x]; break;
  }
  SDL_UnlockSurface(surface);
  SDL_GetRGB(pixel, surface->format, &color.r, &color.g, &color.b);
  return color;
}

bool SameColor(SDL_Color a, SDL_Color b, int tolerance) {
  return abs(a.r - b.r) <= tolerance && abs(a.g - b.g) <= tolerance && abs(a.b - b.b) <= tolerance;
}

namespace {

// Highest byte first, as PNG wants: 320 becomes 0, 0, 1, 64.
void Put32(std::vector<Uint8>& out, Uint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((Uint8)(value >> shift));
}

// The length counts the data alone, while the checksum also covers the four type letters, hence
// the joined body.
void Chunk(std::vector<Uint8>& png, const char* type, const std::vector<Uint8>& data) {
  Put32(png, (Uint32)data.size());
  std::vector<Uint8> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, (Uint32)crc32(0, body.data(), (uInt)body.size()));
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  std::vector<Uint8> raw;
  for (int y = 0; y < surface->h; y++) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < surface->w; x++) {
      SDL_Color color = PixelAt(surface, x, y);
      raw.insert(raw.end(), {color.r, color.g, color.b});
    }
  }
  // Starts as the room for the worst case; compress replaces it with the size used, and the resize
  // drops the rest.
  uLongf packedSize = compressBound((uLong)raw.size());
  std::vector<Uint8> packed(packedSize);
  if (compress(packed.data(), &packedSize, raw.data(), (uLong)raw.size()) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<Uint8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Uint8> header;
  Put32(header, (Uint32)surface->w);
  Put32(header, (Uint32)surface->h);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose comes first so that the file is closed even after a short write; flushing the last
  // bytes can also fail there.
  return fclose(file) == 0 && written;
}

}  // namespace harness
