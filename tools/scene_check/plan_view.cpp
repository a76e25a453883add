/*
 * Draws a loaded scene from above into an RGB pixel array and saves it as a PNG. WritePlanView
 * gathers the world bounds of enabled renderers and box colliders, paints the renderers as filled
 * rectangles from the lowest top to the highest, then lays the collider outlines over them.
 * EncodePng turns the pixels into a file image, using Chunk, Crc32 and PutBigEndian for the
 * container format. The picture's extent comes from the renderers alone, so colliders reaching
 * beyond it are clamped to its border.
 */
#include "plan_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace scene_gen {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// Axis-aligned bounds in world space. The plan uses x and z for the rectangle; max.y only decides
// the drawing order.
struct Shape {
  glm::vec3 min;
  glm::vec3 max;
  Rgb color;
};

Rgb ToRgb(const engine::Color& color) {
  // Clamping comes first because converting an out-of-range float to an 8-bit integer is
  // undefined. Adding 0.5 rounds rather than truncates: 0.5 becomes 127.5 + 0.5 = 128.
  auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b)};
}

// Returns the raw CRC register without the final inversion, which the caller applies. The
// subtraction below yields all ones when the low bit is set and zero otherwise, so the polynomial
// is mixed in without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts the data only, while the CRC covers the type and the data, which is why
// both are joined in one buffer. Exactly four characters are read from type.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  PutBigEndian(png, Crc32(body.data(), body.size()) ^ 0xffffffffu);
}

// An uncompressed PNG (deflate "stored" blocks): big, but needs no library.
std::vector<std::uint8_t> EncodePng(const std::vector<Rgb>& pixels, int width, int height) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    // Each PNG row starts with a filter byte; 0 means the row's bytes are stored unchanged.
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const Rgb& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      raw.insert(raw.end(), {p.r, p.g, p.b});
    }
  }
  // The zlib header: deflate with a 32 KB window. The two bytes read as one number must be a
  // multiple of 31, and 0x7801 = 30721 = 31 * 991.
  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  // A stored block has a 16-bit length, so the data is cut into pieces of at most 65535 bytes. For
  // 100000 bytes the blocks hold 65535 and 34465, and only the second carries the final flag. The
  // test for offset 0 lets empty input still produce one final block.
  for (std::size_t offset = 0; offset < raw.size() || offset == 0;) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
    const bool last = offset + length >= raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<std::uint8_t>(length & 0xff));
    zlib.push_back(static_cast<std::uint8_t>(length >> 8));
    // The format repeats the length as its one's complement, low byte first like the length
    // itself.
    zlib.push_back(static_cast<std::uint8_t>(~length & 0xff));
    zlib.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xff));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset), raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
    if (last) break;
  }
  // Adler-32 over the uncompressed bytes, as zlib requires. Reducing at each step keeps both sums
  // below 65521, so they fit the two 16-bit halves.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // Bit depth 8, colour type 2 (RGB without alpha), then the standard compression and filter
  // methods and no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}

void BoxBounds(const engine::Transform& transform, glm::vec3 center, glm::vec3 size, glm::vec3& min, glm::vec3& max) {
  min = glm::vec3(std::numeric_limits<float>::max());
  max = glm::vec3(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local = center + size * glm::vec3((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 world = transform.TransformPoint(local);
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

}  // namespace

bool WritePlanView(const engine::Scene& scene, const std::string& path, float pixelsPerUnit) {
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i).CollectHierarchy(objects, false);
  std::vector<Shape> shapes;
  std::vector<Shape> outlines;
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (engine::GameObject* object : objects) {
    for (engine::MeshRenderer* renderer : object->GetComponents<engine::MeshRenderer>()) {
      if (!renderer->Enabled()) continue;
      Shape shape;
      renderer->WorldBounds(shape.min, shape.max);
      shape.color = ToRgb(renderer->DrawColor());
      shapes.push_back(shape);
      low = glm::min(low, shape.min);
      high = glm::max(high, shape.max);
    }
    for (engine::BoxCollider* box : object->GetComponents<engine::BoxCollider>()) {
      if (!box->Enabled()) continue;
      Shape shape;
      BoxBounds(object->GetTransform(), box->Center(), box->Size(), shape.min, shape.max);
      shape.color = box->IsTrigger() ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
      outlines.push_back(shape);
    }
  }
  // Without a renderer, low and high still hold their starting extremes and give no usable image
  // size.
  if (shapes.empty()) return false;
  // Stable, so parts with equally high tops keep their collection order and the later one is
  // painted over the earlier.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.max.y < b.max.y; });
  // The extra pixel makes room for the far edge: 30 units at 10 pixels per unit give 301 columns,
  // and high.x falls on column 300.
  const int width = static_cast<int>((high.x - low.x) * pixelsPerUnit) + 1;
  const int height = static_cast<int>((high.z - low.z) * pixelsPerUnit) + 1;
  std::vector<Rgb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgb{40, 40, 48});
  // Screen up is world +Z, screen right world +X, as the player sees the town.
  auto span = [&](const Shape& shape, int& x0, int& y0, int& x1, int& y1) {
    // The clamp matters for colliders outside the renderers' extent, since `at` does no bounds
    // check. Rows count downwards, so the top row comes from the largest z.
    x0 = std::clamp(static_cast<int>((shape.min.x - low.x) * pixelsPerUnit), 0, width - 1);
    x1 = std::clamp(static_cast<int>((shape.max.x - low.x) * pixelsPerUnit), 0, width - 1);
    y0 = std::clamp(static_cast<int>((high.z - shape.max.z) * pixelsPerUnit), 0, height - 1);
    y1 = std::clamp(static_cast<int>((high.z - shape.min.z) * pixelsPerUnit), 0, height - 1);
  };
  auto at = [&](int x, int y) -> Rgb& { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; };
  for (const Shape& shape : shapes) {
    int x0, y0, x1, y1;
    span(shape, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) at(x, y) = shape.color;
    }
  }
  for (const Shape& shape : outlines) {
    int x0, y0, x1, y1;
    span(shape, x0, y0, x1, y1);
    for (int x = x0; x <= x1; ++x) at(x, y0) = at(x, y1) = shape.color;
    for (int y = y0; y <= y1; ++y) at(x0, y) = at(x1, y) = shape.color;
  }
  const std::vector<std::uint8_t> png = EncodePng(pixels, width, height);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

}  // namespace scene_gen
