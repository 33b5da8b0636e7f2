/*
 * Draws the game's images and rectangles with WebGL by collecting quads in one vertex array and
 * issuing a draw call when the texture, blend mode or filter changes, when the array is full, or
 * before GL state must change (a clear, a texture made or freed). Begin must run first. It links
 * the one shader program, fills a fixed index buffer, sizes the vertex buffer and leaves them all
 * bound, so Flush only uploads vertices and draws. AddQuad appends four vertices under the current
 * RunKey, and Flush applies that key and empties the array.
 */
#include "platform/web/webgl_canvas.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>

#include "platform/gl_blend.h"

// UseBlend passes the shared table's factors straight to glBlendFunc, so they must equal WebGL's
// values; a mismatch stops the build.
static_assert(GL_FACTOR_ZERO == GL_ZERO && GL_FACTOR_ONE == GL_ONE && GL_FACTOR_SRC_ALPHA == GL_SRC_ALPHA &&
              GL_FACTOR_ONE_MINUS_SRC_ALPHA == GL_ONE_MINUS_SRC_ALPHA && GL_FACTOR_DST_COLOR == GL_DST_COLOR,
              "the shared blend table holds WebGL's factor values");

namespace {

// Quads per draw call at most: their vertices must be reachable with 16-bit indices.
constexpr size_t MAX_QUADS = 16384 / 4;

// Maps pixel positions with y down to clip space: in a 640 x 480 view, x = 0 goes to -1, x = 320
// to 0 and x = 640 to 1, while y = 0 goes to 1 and y = 480 to -1.
const char* VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec2 u_view;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
  gl_Position = vec4(a_position.x * 2.0 / u_view.x - 1.0, 1.0 - a_position.y * 2.0 / u_view.y, 0.0, 1.0);
  v_uv = a_uv;
  v_colour = a_colour;
})";

// The texture modulated by the colour; the mask mode drops what is less than half opaque.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform bool u_textured;
uniform bool u_mask;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
  vec4 colour = u_textured ? v_colour * texture2D(u_texture, v_uv) : v_colour;
  if (u_mask && colour.a < 0.5) discard;
  gl_FragColor = colour;
})";

// Returns the compiled shader, or 0 after printing the log (at most 511 characters) and deleting
// the shader; Begin treats 0 as failure.
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Turns a 0..1 alpha into a byte by rounding: 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float unit) { return static_cast<uint8_t>(std::lround(unit * 255.0f)); }

}  // namespace

// Returns false when a shader fails to compile or the program fails to link. The attribute
// locations are bound before linking so that they match the indices 0, 1 and 2 given to
// glVertexAttribPointer below.
bool WebGlCanvas::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
  if (!vertex || !fragment) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glBindAttribLocation(program_, 0, "a_position");
  glBindAttribLocation(program_, 1, "a_uv");
  glBindAttribLocation(program_, 2, "a_colour");
  glLinkProgram(program_);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  glUseProgram(program_);
  // u_view is set only here, so the shader's mapping follows the size passed to Begin.
  glUniform2f(glGetUniformLocation(program_, "u_view"), static_cast<float>(width), static_cast<float>(height));
  // The sampler reads texture unit 0, which is made active below and stays active.
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  textured_uniform_ = glGetUniformLocation(program_, "u_textured");
  mask_uniform_ = glGetUniformLocation(program_, "u_mask");

  // Two triangles per quad, the same indices for every batch.
  std::vector<uint16_t> indices;
  // Quad q uses vertices 4q to 4q+3 as triangles (0,1,2) and (0,2,3): for q = 1 that is
  // 4,5,6,4,6,7. With 4096 quads the highest vertex is 16383, which fits in a uint16_t.
  indices.reserve(MAX_QUADS * 6);
  for (size_t q = 0; q < MAX_QUADS; ++q) {
    const auto base = static_cast<uint16_t>(q * 4);
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + corner));
  }
  glGenBuffers(1, &index_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vertex_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  // Room for a full batch is allocated once with no data; Flush then overwrites the start of it
  // with glBufferSubData.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_QUADS * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Vertex is 20 bytes: two pairs of floats, then four colour bytes that GL_TRUE maps to 0..1.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // RGBA rows are 4 bytes per pixel, so every row of any width starts on a 4-byte boundary.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glActiveTexture(GL_TEXTURE0);
  vertices_.reserve(MAX_QUADS * 4);
  // Setting blend_ to -1 makes the first real mode set up GL, and the empty run_ lets the first
  // quad's key start the first batch.
  blend_ = -1;
  run_ = RunKey{};
  return true;
}

// Flushes first so that quads queued earlier are drawn before the clear, in their order, and not
// after it.
void WebGlCanvas::Clear(const DrawState& state) {
  Flush();
  glClearColor(static_cast<float>(state.clear_r) / 255.0f, static_cast<float>(state.clear_g) / 255.0f,
               static_cast<float>(state.clear_b) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// A frame without a texture is skipped. The key joins the texture, the blend that textures_ picks
// for it and the sampling, so a change in any of them starts a new draw call.
void WebGlCanvas::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  const unsigned texture = TextureOf(image, frame);
  if (texture == 0) return;
  const TPixmap& pixmap = image.frames[static_cast<size_t>(frame)];
  const DrawQuad quad = ImageQuad(image, pixmap, x, y, state);
  RunKey key;
  key.texture = texture;
  key.blend = textures_.BlendFor(texture, state);
  key.nearest = SamplesNearest(quad, state);
  AddQuad(key, quad, state);
}

// Texture 0 makes the shader use the vertex colour alone.
void WebGlCanvas::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  RunKey key;
  key.blend = EffectiveBlend(state.blend);
  AddQuad(key, RectQuad(x, y, width, height, state), state);
}

void WebGlCanvas::AddQuad(const RunKey& key, const DrawQuad& quad, const DrawState& state) {
  const float left = quad.left, top = quad.top, right = quad.right, bottom = quad.bottom;
  // A key that differs from the current run, or a full array of 4096 quads, draws what is queued
  // before this quad starts a new run, so vertices_ never exceeds MAX_QUADS quads.
  if (!(key == run_) || vertices_.size() >= MAX_QUADS * 4) {
    Flush();
    run_ = key;
  }
  // All four corners share one colour; u and v span the whole texture, from 0,0 at the top left to
  // 1,1 at the bottom right.
  const uint8_t r = static_cast<uint8_t>(state.r), g = static_cast<uint8_t>(state.g);
  const uint8_t b = static_cast<uint8_t>(state.b), a = Byte(state.alpha);
  vertices_.push_back({left, top, 0.0f, 0.0f, r, g, b, a});
  vertices_.push_back({right, top, 1.0f, 0.0f, r, g, b, a});
  vertices_.push_back({right, bottom, 1.0f, 1.0f, r, g, b, a});
  vertices_.push_back({left, bottom, 0.0f, 1.0f, r, g, b, a});
}

// Does nothing when empty, so callers may flush freely. Otherwise it draws six indices per four
// vertices from the start of the shared index buffer: 10 quads are 40 vertices and 60 indices.
void WebGlCanvas::Flush() {
  if (vertices_.empty()) return;
  UseBlend(run_.blend);
  glUniform1i(textured_uniform_, run_.texture != 0);
  // In a masking mode the shader discards pixels under half alpha.
  glUniform1i(mask_uniform_, GlBlendOf(run_.blend).masks);
  if (run_.texture != 0) {
    glBindTexture(GL_TEXTURE_2D, run_.texture);
    // The filter parameters are set only when textures_.SwitchFilter returns true, because they
    // belong to the bound texture object.
    if (textures_.SwitchFilter(run_.texture, run_.nearest)) {
      const GLint filter = run_.nearest ? GL_NEAREST : GL_LINEAR;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  vertices_.clear();
}

void WebGlCanvas::UploadTextures(const std::vector<TImage*>& images) {
  MakeMissingTextures(images, [this](const TPixmap& pixmap) { return MakeTexture(pixmap); });
}

void WebGlCanvas::FreeTextures(TImage& image) {
  // Quads batched with one of them must be drawn while it exists.
  Flush();
  // A zero entry is a frame that never got a texture.
  for (unsigned texture : image.textures) {
    if (texture == 0) continue;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
  }
  image.textures.clear();
}

// blend_ mirrors GL's blend state, so a repeated mode makes no GL calls.
void WebGlCanvas::UseBlend(int blend) {
  if (blend == blend_) return;
  blend_ = blend;
  // A masking mode needs no GL state: the shader drops what it hides.
  const GlBlend set_up = GlBlendOf(blend);
  if (set_up.blends) {
    glEnable(GL_BLEND);
    glBlendFunc(set_up.source, set_up.destination);
  } else {
    glDisable(GL_BLEND);
  }
}

// The image makes a frame's texture on first use, through MakeTexture.
unsigned WebGlCanvas::TextureOf(TImage& image, int frame) {
  return image.TextureOf(frame, [this](const TPixmap& pixmap) { return MakeTexture(pixmap); });
}

// Returns 0 for an empty pixmap or when GL gives no name. Otherwise it returns a linear-filtered,
// edge-clamped RGBA texture holding the pixels, recorded with textures_.
unsigned WebGlCanvas::MakeTexture(const TPixmap& pixmap) {
  if (pixmap.width <= 0 || pixmap.height <= 0) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (texture == 0) return 0;
  // The upload rebinds the texture unit: the current run must be drawn first.
  Flush();
  glBindTexture(GL_TEXTURE_2D, texture);
  textures_.Made(texture, pixmap);
  // WebGL takes any size of texture that clamps to the edge and has no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixmap.width, pixmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixmap.pixels.data());
  return texture;
}
