/*
 * Draws a frame in two steps. drawScene renders the cameras into an off-screen target, adding
 * debug lines and running filters there, and drawScreen copies that target to the window, lays UI,
 * overlay and advert over it, saves a requested capture and presents. The first step must come
 * before the second, which shows whatever the target holds. Both fit the targets to the window
 * first and share one Impl that owns the GL objects. The setters just store values there for the
 * next draw, so they take effect without touching GL.
 */
#include "host/gl/opengl_backend.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "host/gl/gl_program.h"
#include "host/gl/gl_scene_renderer.h"
#include "host/gl/gl_textures.h"
#include "host/gl/gl_ui_renderer.h"
#include "host/render/font_file.h"
#include "host/render/scene_view.h"
#include "platform/game_object.h"

namespace sf::host {

namespace {
// One full-screen triangle pair over the viewport; vUv runs over the camera's part of
// the source frame.
const char* kFilterVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec4 uSourceRect;
out vec2 vUv;
void main() {
    vUv = uSourceRect.xy + (aPosition * 0.5 + 0.5) * uSourceRect.zw;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Sampler and input names must match what filter() sets and kFilterVertex passes on. This program
// also stands in for a filter shader that cannot be used.
const char* kCopyFragment = R"(
precision mediump float;
uniform sampler2D _MainTex;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv); }
)";

const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

const char* kLineFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Counted in pixels from the lower left corner, as glViewport, glScissor and glBlitFramebuffer
// expect.
struct PixelRect {
    GLint x = 0, y = 0;
    GLsizei width = 1, height = 1;
};

// Turns a rectangle in 0..1 into pixels, cutting off what lies outside the screen. Both edges are
// clamped, not the width, so a rectangle starting at -0.25 with width 0.5 keeps just its visible
// quarter.
PixelRect pixelsOf(const Rect& normalised, Vec2 screen) {
    const float x0 = std::clamp(normalised.x, 0.0f, 1.0f) * screen.x;
    const float y0 = std::clamp(normalised.y, 0.0f, 1.0f) * screen.y;
    const float x1 = std::clamp(normalised.x + normalised.width, 0.0f, 1.0f) * screen.x;
    const float y1 = std::clamp(normalised.y + normalised.height, 0.0f, 1.0f) * screen.y;
    PixelRect r;
    // Each edge is truncated by itself and the width taken from the difference, so neighbours meet
    // without a gap. On a screen 1281 wide, the left half ends at 640 (from 640.5) and the right
    // half starts at 640 and is 641 wide.
    r.x = static_cast<GLint>(x0);
    r.y = static_cast<GLint>(y0);
    // At least one pixel, so that drawScene can divide width by height for the aspect ratio.
    r.width = std::max<GLsizei>(1, static_cast<GLsizei>(x1) - r.x);
    r.height = std::max<GLsizei>(1, static_cast<GLsizei>(y1) - r.y);
    return r;
}

// A colour texture with a depth buffer, the size of the screen.
struct Target {
    // The three names are made and released together, so a zero framebuffer means that none of
    // them exists.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    // Replaces whatever was held before, so it serves both for the first size and for a resize.
    // The new pixels are undefined until cleared or drawn, and the new framebuffer is left bound.
    void make(int width, int height) {
        release();
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter wants mipmaps, which are not made here; without this line
        // the texture would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Filters that sample a little past the border get the edge pixel again instead of the
        // opposite side of the frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    void release() {
        if (!framebuffer)
            return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
        framebuffer = colour = depth = 0;
    }
};

// Reads the whole file in binary, so the bytes arrive unchanged. A file that does not open gives
// the same empty string as an empty one, and filterProgram handles both alike.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

struct OpenGlBackend::Impl {
    // Needs a current GL context, as the ui member already makes GL objects before the body runs.
    // A font that fails costs the text and a console line; a built-in shader that fails throws,
    // since no frame could be drawn without it.
    Impl(Window& w, const AssetCatalogue& catalogue, std::string_view font,
         std::function<double()> clock, std::function<void(std::string_view)> logLine)
        : window(w),
          assets(catalogue),
          seconds(std::move(clock)),
          log(std::move(logLine)),
          textures(assets, log),
          scene(textures, assets, log) {
        if (const auto ttf = loadUiFont(assets, font, log))
            if (auto e = ui.setFont(*ttf); !e.empty())
                log(e + "; no text is drawn");
        std::string error;
        copyProgram = gl::buildProgram(kFilterVertex, kCopyFragment, error);
        lineProgram = gl::buildProgram(kLineVertex, kLineFragment, error);
        if (!copyProgram || !lineProgram)
            throw std::runtime_error("the renderer's shaders do not build: " + error);
        // Two triangles in clip space, six corners of two floats, covering whatever viewport is
        // set.
        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &quadArray);
        glBindVertexArray(quadArray);
        glGenBuffers(1, &quadBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The attribute remembers the buffer bound at this moment, so the buffer must be bound
        // first; filter() then needs to bind just the vertex array.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenVertexArrays(1, &lineArray);
        glBindVertexArray(lineArray);
        glGenBuffers(1, &lineBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        glEnableVertexAttribArray(0);
        // A line vertex is seven floats: three of position, then four of colour starting at byte
        // 12, with 28 bytes from one vertex to the next. drawLines fills the buffer in this order.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glBindVertexArray(0);
    }

    ~Impl() {
        for (auto& t : targets)
            t.release();
        // Shaders that failed are stored under their name with copyProgram as the value; these
        // entries are passed over, as that program is deleted once below.
        for (auto& [name, program] : filterPrograms)
            if (program && program != copyProgram)
                glDeleteProgram(program);
        glDeleteProgram(copyProgram);
        glDeleteProgram(lineProgram);
        glDeleteBuffers(1, &quadBuffer);
        glDeleteVertexArrays(1, &quadArray);
        glDeleteBuffers(1, &lineBuffer);
        glDeleteVertexArrays(1, &lineArray);
    }

    // Remakes both targets when the drawable size has changed, which discards their contents. It
    // also changes the framebuffer binding, so callers bind the one they want afterwards.
    void fitTargets() {
        const Vec2 size = window.drawableSize();
        if (size == targetSize)
            return;
        targetSize = size;
        for (auto& t : targets)
            t.make(static_cast<int>(size.x), static_cast<int>(size.y));
    }

    // A filter shader is a fragment shader of the data folder; one that is missing or
    // does not build is one console line and copies the frame unchanged.
    GLuint filterProgram(const Material* material) {
        if (!material || !material->shader())
            return copyProgram;
        // Programs are kept by shader name, failures included, so a bad shader is logged once
        // rather than on every frame. A changed shader file is therefore not read again while this
        // object lives.
        const std::string& name = material->shader().name;
        if (auto it = filterPrograms.find(name); it != filterPrograms.end())
            return it->second;
        GLuint program = copyProgram;
        const auto file = assets.file(AssetKind::Shader, name);
        const std::string source = file ? readText(*file) : "";
        if (!file) {
            // The built-in lit shader has no file and nothing to add to a filter.
            if (const std::string why = assets.find(AssetKind::Shader, name); !why.empty())
                log(why + "; the filter copies the frame unchanged");
        } else if (source.empty()) {
            log(file->string() + ": cannot be read; the filter copies the frame unchanged");
        } else {
            std::string error;
            program = gl::buildProgram(kFilterVertex, source, error);
            if (!program) {
                log(file->string() + ": " + error);
                program = copyProgram;
            }
        }
        filterPrograms.emplace(name, program);
        return program;
    }

    // Copies the camera's part of the frame through a material, and back.
    void filter(const Material* material, const PixelRect& r) {
        // The material's shader reads the frame and writes to the scratch target, because a
        // texture cannot be sampled while it is being drawn to. The result is then copied back, so
        // a following filter starts from this one's output.
        const GLuint program = filterProgram(material);
        Target& source = targets[0];
        Target& scratch = targets[1];
        glBindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
        glViewport(r.x, r.y, r.width, r.height);
        // These stay off afterwards; drawScene turns them on again for the next camera. Blending
        // in particular would mix the result with old scratch pixels.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(program);
        // The camera's rectangle as a share of the whole frame. For the right half of a 1280 by
        // 720 frame this is (0.5, 0, 0.5, 1), so the corner at x = -1 samples at 0.5 and the one
        // at x = 1 samples at 1.
        glUniform4f(glGetUniformLocation(program, "uSourceRect"), r.x / targetSize.x,
                    r.y / targetSize.y, r.width / targetSize.x, r.height / targetSize.y);
        glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
        // A shader need not declare all of these: an unknown name gives location -1, which
        // glUniform calls ignore. The material's own values are set last and win over a built-in
        // of the same name and type.
        glUniform1f(glGetUniformLocation(program, "_Time"), static_cast<float>(seconds()));
        glUniform2f(glGetUniformLocation(program, "_ScreenSize"), targetSize.x, targetSize.y);
        if (material) {
            for (auto& [property, value] : material->floats())
                glUniform1f(glGetUniformLocation(program, property.c_str()), value);
            for (auto& [property, c] : material->colors())
                glUniform4f(glGetUniformLocation(program, property.c_str()), c.r, c.g, c.b, c.a);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source.colour);
        glBindVertexArray(quadArray);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source.framebuffer);
        // Source and destination rectangles are the same, so pixels are copied one to one. The
        // scissor box applies to blits too, and drawScene leaves it on this same rectangle.
        glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width,
                          r.y + r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Binds the frame for both reading and drawing again, so whatever comes next does not land
        // in the scratch target.
        glBindFramebuffer(GL_FRAMEBUFFER, source.framebuffer);
    }

    void drawLines() {
        if (debugLines.empty())
            return;
        std::vector<float> data;
        // Two ends of seven floats each make 14 floats a line.
        data.reserve(debugLines.size() * 14);
        for (auto& l : debugLines)
            for (Vec3 p : {l.from, l.to})
                data.insert(data.end(),
                            {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
        glUseProgram(lineProgram);
        // Uses the matrix of the main camera, which drawScene stores just before calling this.
        glUniformMatrix4fv(glGetUniformLocation(lineProgram, "uViewProjection"), 1, GL_FALSE,
                           mainViewProjection.data());
        glBindVertexArray(lineArray);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(debugLines.size() * 2));
        glBindVertexArray(0);
    }

    // Reads the framebuffer bound for reading, which in drawScreen is the window's. Returns an
    // empty string on success, otherwise the reason.
    std::string writeCapture(const std::filesystem::path& file) {
        const int w = static_cast<int>(targetSize.x), h = static_cast<int>(targetSize.y);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
        // Rows without padding, to match the row length of w * 4 bytes given to the PNG writer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The frame's rows go from the bottom up; a PNG's from the top down.
        stbi_flip_vertically_on_write(1);
        if (!stbi_write_png(file.string().c_str(), w, h, 4, pixels.data(), w * 4))
            return file.string() + ": cannot write the screenshot";
        return {};
    }

    // Members are built in this order: textures and scene are given assets and log, so those must
    // stay above them. The window and the catalogue are references and must outlive this object.
    Window& window;
    const AssetCatalogue& assets;
    std::function<double()> seconds;
    std::function<void(std::string_view)> log;
    gl::TextureCache textures;
    gl::SceneRenderer scene;
    gl::UiRenderer ui;
    GLuint copyProgram = 0, lineProgram = 0;
    GLuint quadArray = 0, quadBuffer = 0, lineArray = 0, lineBuffer = 0;
    std::map<std::string, GLuint, std::less<>> filterPrograms;
    // The first holds the frame being built, the second is scratch space for filter().
    Target targets[2];
    Vec2 targetSize;
    gl::Mat4 mainViewProjection = gl::identity();
    std::vector<DebugLine> debugLines;
    std::string overlay;
    std::function<StandInAdvertView()> advert;
    Vec2 uiScreen;
    std::filesystem::path captureFile;
    std::function<void(std::string)> captureDone;
};

namespace {
// Lets a camera's filters call back into the backend without knowing it: the function it holds
// carries the camera's pixel rectangle along with each material.
class GlFilterPass final : public FilterPass {
  public:
    GlFilterPass(std::function<void(const Material*)> blit) : blit_(std::move(blit)) {}
    void blit(const Material* material) override { blit_(material); }

  private:
    std::function<void(const Material*)> blit_;
};

// A held control sinks darker; one that takes no presses fades toward the scene.
Color shaded(Color c, UiDrawItem::Look look) {
    switch (look) {
        case UiDrawItem::Look::Pressed:
            return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
        // Halving alpha as well lets what lies behind show through: opaque white becomes mid grey
        // at half strength, where a pressed white stays opaque at 0.6.
        case UiDrawItem::Look::Disabled:
            return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
        case UiDrawItem::Look::Normal:
            break;
    }
    return c;
}

// The stand-in advert: an opaque panel over everything, its name, the seconds left,
// and a Skip button that shows dimmed until it may be pressed.
// A slider's track shows how far it is set: the part below the value tinted, a knob
// at the value.
void drawSliderMark(gl::UiRenderer& ui, GLuint knobPicture, const UiDrawItem& item) {
    const Rect& r = item.rect;
    // With the track at x = 100, 200 wide and set to 0.25, the value lies at 150 and the tinted
    // part is 50 wide.
    const float at = r.x + r.width * std::clamp(item.sliderPosition, 0.0f, 1.0f);
    ui.quad({r.x, r.y, at - r.x, r.height}, shaded({0.75f, 0.2f, 0.15f, 0.8f}, item.look),
            ui.white());
    // The knob is a square taller than the track and centred on it: a track 20 high gets a knob of
    // 32, starting 6 below it. At either end of the track, half of the knob hangs over.
    const float knob = r.height * 1.6f;
    ui.quad({at - knob * 0.5f, r.y + (r.height - knob) * 0.5f, knob, knob},
            shaded({0.95f, 0.92f, 0.85f, 1}, item.look), knobPicture);
}

void drawAdvert(gl::UiRenderer& ui, const StandInAdvertView& advert, Vec2 screen) {
    ui.quad({0, 0, screen.x, screen.y}, {0.08f, 0.09f, 0.16f, 1}, ui.white());
    const float top = screen.y - 60;
    ui.text({60, top - 100, screen.x - 120, 100}, advert.testMode ? "Test advert" : "Advert", 64,
            Color::white());
    ui.text({60, top - 160, screen.x - 120, 50}, advert.placement, 32, {0.7f, 0.7f, 0.8f, 1});
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out; a
    // negative remainder also reads 0.
    const int left = static_cast<int>(std::ceil(std::max(advert.secondsLeft, 0.0)));
    ui.text({60, 40, screen.x - 400, 60}, "Ends in " + std::to_string(left) + " s", 40,
            Color::white());
    const Rect skip = standInSkipRect(screen);
    const auto look = advert.canSkip ? UiDrawItem::Look::Normal : UiDrawItem::Look::Disabled;
    ui.quad(skip, shaded({0.85f, 0.85f, 0.9f, 1}, look), ui.white());
    ui.text({skip.x + 60, skip.y + 10, skip.width - 60, skip.height - 20}, "Skip", 44,
            shaded({0.05f, 0.05f, 0.1f, 1}, look));
}
}  // namespace

OpenGlBackend::OpenGlBackend(Window& window, const AssetCatalogue& assets, std::string_view font,
                             std::function<double()> seconds,
                             std::function<void(std::string_view)> log)
    : impl_(std::make_unique<Impl>(window, assets, font, std::move(seconds), std::move(log))) {}

// Defined here, where Impl is a complete type, because the unique_ptr has to delete it.
OpenGlBackend::~OpenGlBackend() = default;

void OpenGlBackend::drawScene(const Scene& scene) {
    Impl& m = *impl_;
    m.fitTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, m.targets[0].framebuffer);
    // Clearing obeys the scissor box, so it must be off for the whole frame to turn black,
    // including parts no camera covers.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(m.targetSize.x), static_cast<GLsizei>(m.targetSize.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const SceneView view = collectSceneView(scene);
    const Camera* mainCamera = Camera::main(scene);
    for (Camera* camera : view.cameras) {
        const PixelRect r = pixelsOf(camera->viewRect, m.targetSize);
        glViewport(r.x, r.y, r.width, r.height);
        // The viewport alone does not limit glClear; the scissor box keeps this camera's
        // background from wiping out the others' parts of the frame.
        glScissor(r.x, r.y, r.width, r.height);
        glEnable(GL_SCISSOR_TEST);
        const Color bg = camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        // Depth is cleared for each camera as well, so where two overlap, the later one is drawn
        // over the earlier whatever their distances.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // Closed shapes show only their outside; a plane only its upper side.
        glEnable(GL_CULL_FACE);
        // Set inside the loop because a filter of the previous camera turns depth test, culling
        // and blending off.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m.scene.draw(*camera, view, static_cast<float>(r.width) / static_cast<float>(r.height));
        if (camera == mainCamera) {
            // Taken right after the main camera's draw, before another camera replaces it. The
            // lines go in before the filters run, so filters change them too.
            m.mainViewProjection = m.scene.lastViewProjection();
            m.drawLines();
        }
        GlFilterPass pass([&m, r](const Material* material) { m.filter(material, r); });
        camera->runFilters(pass);
        glDisable(GL_SCISSOR_TEST);
    }
}

void OpenGlBackend::drawScreen(const std::vector<UiDrawItem>& ui, const std::vector<GuiDraw>& gui) {
    Impl& m = *impl_;
    m.fitTargets();
    const auto w = static_cast<GLint>(m.targetSize.x), h = static_cast<GLint>(m.targetSize.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.targets[0].framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The target has the drawable's size, so this is a plain copy. It covers the window's previous
    // contents, which is why no clear is needed.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A UI size without a positive width means the drawable's own pixels. Otherwise the UI is
    // stretched over the window: with a UI 1920 wide on a drawable 1280 wide, x = 960 lands on
    // pixel 640.
    const Vec2 uiSize = m.uiScreen.x > 0 ? m.uiScreen : m.targetSize;
    m.ui.begin(uiSize);
    // There is no depth test here, so order decides: later items cover earlier ones, then come the
    // GUI pictures, the overlay and the advert on top.
    for (const UiDrawItem& item : ui) {
        const Color color = shaded(item.color, item.look);
        if (item.kind == UiDrawItem::Kind::Text) {
            m.ui.text(item.rect, item.text, item.fontSize, color, item.alignment);
            continue;
        }
        // A horizontal fill shows the left part of the picture.
        const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
        // Rectangle and picture are cut by the same share, so the picture is not squeezed: at a
        // fill of 0.25, an item 200 wide draws 50 wide with the left quarter of its sprite.
        Rect rect = item.rect;
        rect.width *= fill;
        m.ui.quad(rect, color, m.textures.get(AssetKind::Sprite, item.sprite.name),
                  {0, 0, fill, 1});
        // A negative position marks an item that is not a slider.
        if (item.sliderPosition >= 0)
            drawSliderMark(m.ui, m.textures.get(AssetKind::Sprite, "ui/stick_knob"), item);
    }
    for (const GuiDraw& d : gui)
        m.ui.quad(d.rect, Color::white(), m.textures.get(AssetKind::Texture, d.texture.name));
    if (!m.overlay.empty()) {
        // Hangs 8 units below the top left corner: on a UI 1080 high, the box runs from 872 to
        // 1072.
        const Rect box{8, uiSize.y - 8 - 200, 600, 200};
        m.ui.text(box, m.overlay, 24, {1, 1, 0.3f, 1});
    }
    if (m.advert)
        if (const StandInAdvertView advert = m.advert(); advert.showing)
            drawAdvert(m.ui, advert, uiSize);
    // Draws the last queued batch; without it the final items would be absent from both the window
    // and the capture.
    m.ui.end();
    // Must come before present, after which the back buffer's contents are no longer defined. The
    // path is cleared so that one request saves one frame.
    if (!m.captureFile.empty()) {
        std::string error = m.writeCapture(m.captureFile);
        m.captureFile.clear();
        if (m.captureDone)
            m.captureDone(std::move(error));
    }
    m.window.present();
}

// Takes effect in the next drawScreen, which calls `done` with an empty string or the reason for
// failure. A second request before then replaces the first.
void OpenGlBackend::captureNextFrame(std::filesystem::path file,
                                     std::function<void(std::string)> done) {
    impl_->captureFile = std::move(file);
    impl_->captureDone = std::move(done);
}

// The lines stay and are drawn every frame until another list replaces them; an empty list removes
// them.
void OpenGlBackend::setDebugLines(std::vector<DebugLine> lines) {
    impl_->debugLines = std::move(lines);
}

void OpenGlBackend::setUiScreen(Vec2 size) {
    impl_->uiScreen = size;
}

// The source is asked once in each drawScreen, so the view it returns may change from frame to
// frame. An empty function means no advert.
void OpenGlBackend::setAdvertSource(std::function<StandInAdvertView()> source) {
    impl_->advert = std::move(source);
}

void OpenGlBackend::setOverlayText(std::string text) {
    impl_->overlay = std::move(text);
}

}  // namespace sf::host
