/*
 * Draws a finished frame plan through OpenGL, or OpenGL ES 3.0 in the browser, and writes the draw
 * counts back into the plan. Draw goes in a fixed order: CPU geometry into one shared buffer pair,
 * then the shadow map, then the camera passes, then the overlay quads on top. Meshes, textures,
 * instance matrices and programs stay on the card between frames, found by id and checked by
 * version or contents, so a repeated frame sends little. Binds and switches go through small
 * setters that remember the last value; code that calls GL directly must bring that memory back in
 * line or forget it. Open has to succeed first, because it creates the context everything else
 * needs.
 */
#include "engine/render/GLRenderBackend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/GLSurface.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"

namespace engine {

namespace {

// Attribute slots shared by every program.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUV = 2,
    kColor = 3,
    // A model matrix takes four slots, one for each column, so an instanced vertex array uses 4 to
    // 7. The overlay's vertex array has its own layout on slots 0 to 3 and does not follow these
    // names.
    kModel0 = 4,
};
constexpr GLint kMainTextureUnit = 0;
constexpr GLint kShadowUnit = 1;
// Units 0 and 1 belong to the main texture and the shadow map, so Compile hands out units from 2
// upward to a program's other samplers. The overlay's block begins at 8, which leaves 2 to 7 for
// them.
constexpr GLint kFirstExtraUnit = 2;
// Age is counted in frames given to Draw, and Evict runs on each 60th. A mesh last used in frame
// 10 is kept at frame 180 (age 170) and deleted at frame 240 (age 230).
constexpr int kEvictAfterFrames = 180;

// The value is an index into kPrograms, programs_ and compiled_, and Count gives their size. A new
// program goes before Count and at the same position in kPrograms.
enum class ProgramId {
    LitFullInstanced,
    LitFull,
    LitDiffuseInstanced,
    LitDiffuse,
    LitVertexInstanced,
    LitVertex,
    LitBendFull,
    LitBendDiffuse,
    LitBendVertex,
    UnlitInstanced,
    Unlit,
    DepthInstanced,
    Depth,
    Overlay,
    Count
};

// CompileStage puts defines in front of both stage bodies, so one pair of bodies serves several
// programs. Each define needs its own newline, or the text after it would run on into the same
// line.
struct ProgramSource {
    ProgramId id;
    const char* vertex;
    const char* fragment;
    const char* defines;
};

// Every program: its shader bodies and the defines that make its variant, in ProgramId order.
constexpr std::array<ProgramSource, std::size_t(ProgramId::Count)> kPrograms{{
    {ProgramId::LitFullInstanced, glsl::kLitVertex, glsl::kLitFragment,
     "#define INSTANCED\n#define SPECULAR\n"},
    {ProgramId::LitFull, glsl::kLitVertex, glsl::kLitFragment, "#define SPECULAR\n"},
    {ProgramId::LitDiffuseInstanced, glsl::kLitVertex, glsl::kLitFragment, "#define INSTANCED\n"},
    {ProgramId::LitDiffuse, glsl::kLitVertex, glsl::kLitFragment, ""},
    {ProgramId::LitVertexInstanced, glsl::kLitVertex, glsl::kLitFragment,
     "#define INSTANCED\n#define LIGHT_PER_VERTEX\n"},
    {ProgramId::LitVertex, glsl::kLitVertex, glsl::kLitFragment, "#define LIGHT_PER_VERTEX\n"},
    {ProgramId::LitBendFull, glsl::kLitVertex, glsl::kLitFragment,
     "#define BEND\n#define SPECULAR\n"},
    {ProgramId::LitBendDiffuse, glsl::kLitVertex, glsl::kLitFragment, "#define BEND\n"},
    {ProgramId::LitBendVertex, glsl::kLitVertex, glsl::kLitFragment,
     "#define BEND\n#define LIGHT_PER_VERTEX\n"},
    {ProgramId::UnlitInstanced, glsl::kPlainVertex, glsl::kUnlitFragment,
     "#define INSTANCED\n#define UNLIT\n"},
    {ProgramId::Unlit, glsl::kPlainVertex, glsl::kUnlitFragment, "#define UNLIT\n"},
    {ProgramId::DepthInstanced, glsl::kPlainVertex, glsl::kDepthFragment, "#define INSTANCED\n"},
    {ProgramId::Depth, glsl::kPlainVertex, glsl::kDepthFragment, ""},
    {ProgramId::Overlay, glsl::kOverlayVertex, glsl::kOverlayFragment, ""},
}};
static_assert(
    [] {
        // Compile picks its sources by index and does not look at the id field, so a swapped pair
        // would build the wrong shaders without an error at run time.
        for (std::size_t i = 0; i < kPrograms.size(); ++i)
            if (kPrograms[i].id != ProgramId(i)) return false;
        return true;
    }(),
    "kPrograms is listed in ProgramId order");

// The lit program for a shader's level of detail (full, diffuse, per vertex), by kind.
constexpr ProgramId kLitPrograms[3][3] = {
    {ProgramId::LitFull, ProgramId::LitDiffuse, ProgramId::LitVertex},
    {ProgramId::LitFullInstanced, ProgramId::LitDiffuseInstanced, ProgramId::LitVertexInstanced},
    {ProgramId::LitBendFull, ProgramId::LitBendDiffuse, ProgramId::LitBendVertex},
};

// Compile makes one for each active uniform whose name starts with an underscore, and
// SetMaterialUniforms walks the list and chooses the call by type. unit is -1 unless the uniform
// is a 2D sampler.
struct MaterialUniform {
    std::string name;
    GLint location;
    GLenum type;
    GLint unit;  // samplers
};

// The caches below are mutable because the drawing code gets its program as const. They mirror
// values stored in the GL program object itself, so they stay right while other programs are in
// use.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> builtins;  // "u_..." names
    std::vector<MaterialUniform> materialUniforms;    // "_..." names, set from materials
    // Gives -1 for a uniform the linked program does not have. Changed and MatrixChanged answer
    // false for -1, so the same setter code runs for every variant without asking what its shader
    // uses.
    GLint Loc(const char* name) const {
        auto it = builtins.find(name);
        return it == builtins.end() ? -1 : it->second;
    }
    // The values last sent to this program: a uniform already holding its value is not sent
    // again (most of a frame's GL calls otherwise; each one is a trip to JavaScript in the
    // browser). Integers are kept as floats, exact for the small ones uniforms hold.
    bool Changed(GLint location, float a, float b = 0, float c = 0, float d = 0) const {
        if (location < 0) return false;
        const std::array<float, 4> value{a, b, c, d};
        auto [it, added] = sent.try_emplace(location, value);
        // The first value for a location is sent even when it is zero, since nothing has been
        // recorded for it yet.
        if (added) return true;
        // A NaN never equals itself, so a uniform holding one is sent on each call.
        if (it->second == value) return false;
        it->second = value;
        return true;
    }
    // Like Changed, it stores the new value before it answers true, so the caller must send it at
    // once. If it did not, later calls would report no change while the program still held the old
    // matrix.
    bool MatrixChanged(GLint location, const Matrix4& m) const {
        if (location < 0) return false;
        auto [it, added] = sentMatrices.try_emplace(location, m);
        if (added) return true;
        if (it->second == m) return false;
        it->second = m;
        return true;
    }
    mutable std::unordered_map<GLint, std::array<float, 4>> sent;
    mutable std::unordered_map<GLint, Matrix4> sentMatrices;
    // frame_ is at least 1 while drawing, so -1 matches no frame and a program's first use sends
    // its frame values.
    mutable int frameSet = -1, passSet = -1;  // whose frame values it holds
};

// version follows the mesh's contents, generation the buffers themselves. An edited mesh gets new
// data in the same buffers: its version changes, its generation does not, and the vertex arrays
// pointing at those buffers remain valid.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::uint64_t generation = 0;  // new buffers, new number: instance sets rebuild on it
    int lastUsed = 0;
};

// width and height decide whether a changed texture can be updated in place, and mipmaps tells
// that path to rebuild the smaller levels too.
struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool mipmaps = false;
};

// Which instanced draw an instance set serves: the shadow pass (pass 0) or a camera pass, a
// mesh and a material. Its own buffer keeps last frame's matrices, so a still batch uploads
// nothing.
struct InstanceKey {
    int pass = 0;
    std::uint64_t mesh = 0;
    // Shadow draws use no material values, so their keys leave this at 0 and one set serves a mesh
    // whatever it is made of.
    std::uint64_t material = 0;
    bool operator==(const InstanceKey&) const = default;
};

struct InstanceKeyHash {
    std::size_t operator()(const InstanceKey& k) const {
        // The mesh id is spread by a multiplication and the pass goes into the top five bits, so
        // the same mesh and material in two passes hash differently in 64 bits. Keys whose hashes
        // do meet are told apart by operator==.
        std::uint64_t h = k.mesh * 0x9E3779B97F4A7C15ull ^ (k.material + 0x632BE59BD9B4E019ull);
        return std::size_t(h ^ (std::uint64_t(k.pass) << 59));
    }
};

// uploaded is a copy of what the buffer holds, compared with the next batch to decide on an
// upload. meshGeneration says which buffers of the mesh the vertex array points at.
struct InstanceSet {
    GLuint vao = 0, buffer = 0;
    std::uint64_t meshGeneration = 0;
    std::vector<Matrix4> uploaded;
    int lastUsed = 0;
};

// Interleaved vertex as uploaded.
struct PackedVertex {
    // Twelve floats, 48 bytes: position at 0, normal at 12, uv at 24, color at 32. With floats
    // alone there is no padding, which the bytewise comparison in SameContents relies on.
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

struct OverlayVertex {
    float position[2];
    float uv[2];
    float color[4];
    // The sampler to read, 0 to 7, as a float because it travels as a vertex attribute. Slot 3
    // stands for texture unit 11.
    float slot;
};

// The overlay's textures sit on units of their own, so the scene's binds never displace them
// and a screen that keeps its pictures binds nothing from frame to frame.
constexpr int kOverlaySlots = kOverlayTexturesPerDraw;
static_assert(kOverlaySlots == 8, "the overlay's fragment shader chains eight samplers");
// The block covers units 8 to 15, the last sixteen-entry stretch that bound_ keeps track of. More
// slots would need a larger bound_ as well, since BindTexture ignores units beyond it.
constexpr int kFirstOverlayUnit = 8;

// A buffer whose contents are sent only when they differ from the last ones sent.
template <typename T>
bool SameContents(const std::vector<T>& a, const std::vector<T>& b) {
    // Compares bytes, so T must have no padding. 0.0 and -0.0 count as different, which costs one
    // extra upload at worst. The empty case is answered first because data() may then be null,
    // which memcmp does not allow.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Belongs to one GL context, which surface_ holds. Apart from the constructor, the destructor and
// Open, the member functions expect Open to have succeeded.
class GLRenderBackend : public RenderBackend {
public:
    // Switched off again in the destructor. In between, Evict collects the ids of freed textures
    // and deletes their GL copies.
    GLRenderBackend() { Texture::WatchFrees(true); }
    ~GLRenderBackend() override;
    bool Open(const RenderOptions& options, std::string& error);

    bool drawsPixels() const override { return true; }
    void FrameSize(int& width, int& height) override { surface_->DrawableSize(width, height); }
    void Draw(FramePlan& plan) override;
    bool ReadPixels(Texture& out) override;
    void Present() override { surface_->Present(); }
    // Uploads the picture ahead of its first draw, so that frame does not pay for it. The returned
    // name can be dropped because textures_ keeps it.
    void Prepare(const Texture& texture) override { TextureFor(&texture); }
    SDL_Window* window() const override { return surface_->window(); }
    bool pacedByHost() const override { return surface_->pacedByHost(); }
    bool vsyncInEffect() const override { return surface_->vsyncInEffect(); }
    std::string deviceType() const override { return gles_ ? "OpenGLES3" : "OpenGLCore"; }
    std::string deviceName() const override { return deviceName_; }

private:
    void CreateResources();
    const Program& UseProgram(ProgramId id);
    Program Compile(ProgramId id);
    GLuint CompileStage(GLenum stage, const char* body, const char* defines, bool& ok);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    // Points the bound vertex array at packed vertices in these buffers.
    void SetVertexAttributes(GLuint vbo, GLuint ibo);
    void DrawInstanced(const InstanceKey& key, const GpuMesh& g,
                       const std::vector<Matrix4>& models);
    // The frame's values for a camera pass (passNumber from 1) or, without one, the shadow map
    // (0): sent once a pass to each program.
    void SetFrameUniforms(const Program& p, const FramePlan& plan, const CameraPass* pass,
                          int passNumber);
    void SetMaterialUniforms(const Program& p, const Material& m, const Texture* mainOverride);
    void SetModel(const Program& p, const Matrix4& model);
    void ApplyState(const Material& m);
    ProgramId ProgramFor(const Material& m, bool instanced) const;
    void DrawShadowMap(const FramePlan& plan);
    void DrawPass(const FramePlan& plan, const CameraPass& pass, int passNumber);
    void DrawMeshBatch(const FramePlan& plan, const CameraPass& pass, const MeshBatch& batch,
                       int passNumber);
    void DrawItem(const FramePlan& plan, const CameraPass& pass, const RenderItem& item,
                  int passNumber);
    void UploadGeometry(const FramePlan& plan);
    void DrawGeometry(int index);
    void DrawOverlay(const FramePlan& plan);
    void Evict();

    // GL state as last set, so a call that would change nothing is not made (each one is a
    // trip to JavaScript in the browser). Nothing else draws with this context.
    void BindTexture(int unit, GLuint id);
    // Makes the next BindTexture on each unit reach GL. activeUnit_ is kept, since binding a
    // texture directly does not change which unit is active.
    void ForgetBindings() { bound_.fill(kUnknownBinding); }
    void BindVertexArray(GLuint vao);
    void BindArrayBuffer(GLuint buffer);
    void SetCapability(GLenum capability, bool on);
    void SetDepthMask(bool on);
    void SetCullFace(GLenum face);
    void SetBlendFunction(int function);  // kBlendAlpha or kBlendAdditive
    void SetViewport(int width, int height);
    // Differs from 0, which is a real binding (nothing bound), so the first bind of 0 is not
    // mistaken for one already made.
    static constexpr GLuint kUnknownBinding = ~GLuint(0);
    static constexpr int kBlendAlpha = 1, kBlendAdditive = 2;
    GLuint currentProgram_ = kUnknownBinding;
    GLuint boundVao_ = kUnknownBinding;
    GLuint boundArrayBuffer_ = kUnknownBinding;
    GLint activeUnit_ = -1;
    std::array<GLuint, 16> bound_ = [] {
        std::array<GLuint, 16> all{};
        all.fill(kUnknownBinding);
        return all;
    }();
    std::unordered_map<GLenum, bool> capabilities_;
    // The starting values are ones the setters are never given, so the first call of each reaches
    // GL whatever the context's defaults are.
    int depthMask_ = -1, blendFunction_ = 0;
    GLenum cullFace_ = 0;
    int viewportWidth_ = -1, viewportHeight_ = -1;

    std::unique_ptr<GLSurface> surface_;
    bool gles_ = false;
    std::string deviceName_;
    std::array<Program, std::size_t(ProgramId::Count)> programs_{};
    std::array<bool, std::size_t(ProgramId::Count)> compiled_{};
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::unordered_map<InstanceKey, InstanceSet, InstanceKeyHash> instanceSets_;
    // Starts at 1 because a fresh InstanceSet holds 0, which must not match any mesh.
    std::uint64_t nextMeshGeneration_ = 1;
    GLuint whiteTexture_ = 0;
    // The frame's CPU geometry, all in one buffer pair: each draw is a range of the indices.
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    std::vector<PackedVertex> geometryVertices_;
    std::vector<std::uint32_t> geometryIndices_;
    std::vector<PackedVertex> sentGeometryVertices_;
    std::vector<std::uint32_t> sentGeometryIndices_;
    // Has one entry for each element of plan.geometry, even an empty one, so a render item's
    // geometry number can index it directly.
    std::vector<std::pair<std::size_t, GLsizei>> geometryRanges_;  // first index, count
    GLuint overlayVao_ = 0, overlayVbo_ = 0;
    std::vector<OverlayVertex> overlayVertices_, sentOverlayVertices_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0, dummyShadowTexture_ = 0;
    // Size of the map now allocated. It is 0 until the first shadow map is made, and
    // SetMaterialUniforms binds the dummy until then.
    int shadowResolution_ = 0;
    int frame_ = 0;
    // Size of the last frame drawn, kept for ReadPixels.
    int width_ = 1, height_ = 1;
    FrameStats counted_;
};

GLRenderBackend::~GLRenderBackend() {
    Texture::WatchFrees(false);
    // When Open failed there is no context, so no GL call may be made. Otherwise surface_ is still
    // alive here, because members are destroyed only after this body has run.
    if (surface_) {
        for (auto& [id, m] : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [key, set] : instanceSets_) {
            glDeleteVertexArrays(1, &set.vao);
            glDeleteBuffers(1, &set.buffer);
        }
        for (auto& [id, t] : textures_)
            glDeleteTextures(1, &t.id);
        for (std::size_t i = 0; i < programs_.size(); ++i)
            if (compiled_[i] && programs_[i].id) glDeleteProgram(programs_[i].id);
        GLuint buffers[] = {dynamicVbo_, dynamicIbo_, overlayVbo_};
        glDeleteBuffers(3, buffers);
        GLuint arrays[] = {dynamicVao_, overlayVao_};
        glDeleteVertexArrays(2, arrays);
        // GL ignores the name 0 when deleting, so a shadow map that was never made needs no test.
        GLuint tex[] = {whiteTexture_, shadowTexture_, dummyShadowTexture_};
        glDeleteTextures(3, tex);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    }
}

bool GLRenderBackend::Open(const RenderOptions& options, std::string& error) {
    surface_ = OpenGLSurface(options, error);
    if (!surface_) return false;
    // Must be set before CreateResources, which compiles every program and needs to know which
    // GLSL header to write.
    gles_ = surface_->gles();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    deviceName_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
    Debug::Log("Render: " + deviceName_);
    CreateResources();
    return true;
}

void GLRenderBackend::CreateResources() {
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // One white texel stands in wherever a texture is missing: multiplying by it leaves a color as
    // it was, so one shader handles textured and plain materials.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Shadow samplers need a depth texture bound even when no shadow map is drawn.
    glGenTextures(1, &dummyShadowTexture_);
    glBindTexture(GL_TEXTURE_2D, dummyShadowTexture_);
    // All bits set is the greatest depth, 1.0. With the LEQUAL comparison below, any reference
    // depth from 0 to 1 passes, so the dummy never reports shadow.
    const std::uint32_t far = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The two textures above were bound directly, behind the back of bound_.
    ForgetBindings();

    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // The vertex array has to be bound first: SetVertexAttributes records the layout and the index
    // buffer in whichever one is current.
    BindVertexArray(dynamicVao_);
    SetVertexAttributes(dynamicVbo_, dynamicIbo_);

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    BindVertexArray(overlayVao_);
    BindArrayBuffer(overlayVbo_);
    const GLsizei ostride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ostride,
                          (void*)offsetof(OverlayVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ostride, (void*)offsetof(OverlayVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ostride, (void*)offsetof(OverlayVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ostride, (void*)offsetof(OverlayVertex, slot));
    // Leaves no vertex array current, so a stray index buffer bind cannot end up recorded in the
    // overlay's.
    BindVertexArray(0);

    glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
    // Lets a fragment at exactly the stored depth pass, so a surface drawn a second time over
    // itself shows instead of failing against its own first draw.
    glDepthFunc(GL_LEQUAL);

    // A program first asked for in play would stall that frame on its compile (hundreds of ms on
    // a phone's browser): every program is built while the game loads instead.
    for (std::size_t i = 0; i < kPrograms.size(); ++i)
        UseProgram(ProgramId(i));
}

// Always returns a shader name, even after an error. ok is only ever set to false, so one flag
// passed through both stages tells whether either failed.
GLuint GLRenderBackend::CompileStage(GLenum stage, const char* body, const char* defines,
                                     bool& ok) {
    // The same bodies build for desktop GL and for GLES: only the first lines differ.
    std::string header = gles_ ? "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2DShadow;\n"
                               : "#version 330 core\n";
    // The order matters: GLSL wants the version line before anything else, and the defines must
    // come before the body that tests them. No lengths are given, so each part has to end in a
    // null character.
    const char* parts[] = {header.c_str(), defines, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status) {
        char log[2048] = {0};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Debug::LogError(std::string("Render: shader does not compile: ") + log);
        ok = false;
    }
    return shader;
}

// Builds both stages, links them and sorts the active uniforms by name: u_Textures gets its units
// here, other u_ names go to builtins, and names starting with an underscore to materialUniforms.
// A failure is logged and the program still returned; UseProgram marks it compiled, so the build
// is not tried again in later frames.
Program GLRenderBackend::Compile(ProgramId id) {
    const ProgramSource& src = kPrograms[std::size_t(id)];
    bool ok = true;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, src.vertex, src.defines, ok);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, src.fragment, src.defines, ok);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // The stages are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint status = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &status);
    if (!status || !ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
        Debug::LogError(std::string("Render: shader program does not link: ") + log);
    }
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform calls write to the program in use, and the sampler units are set in the loop
    // below. currentProgram_ is updated along with it so that UseProgram does not trust an old
    // value.
    glUseProgram(p.id);
    currentProgram_ = p.id;
    GLint nextUnit = kFirstExtraUnit;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, GLuint(i), sizeof(name), &length, &size, &type, name);
        std::string n(name, std::size_t(length));
        GLint location = glGetUniformLocation(p.id, n.c_str());
        // Matched by its beginning because GL reports an array as u_Textures[0]. Its units never
        // change, so they are sent once and the name is not kept in builtins.
        if (n.rfind("u_Textures", 0) == 0) {
            std::array<GLint, kOverlaySlots> units{};
            for (int k = 0; k < kOverlaySlots; ++k)
                units[std::size_t(k)] = kFirstOverlayUnit + k;
            glUniform1iv(location, std::min<GLint>(size, kOverlaySlots), units.data());
        } else if (n.rfind("u_", 0) == 0) {
            p.builtins[n] = location;
            if (n == "u_ShadowMap") glUniform1i(location, kShadowUnit);
        } else if (n.rfind("_", 0) == 0) {
            GLint unit = -1;
            if (type == GL_SAMPLER_2D) {
                // The main texture has the same unit in every program; the others count up from 2
                // in the order GL lists them. A program with _MainTex and two more samplers uses
                // units 0, 2 and 3.
                unit = n == "_MainTex" ? kMainTextureUnit : nextUnit++;
                glUniform1i(location, unit);
            }
            p.materialUniforms.push_back({n, location, type, unit});
        }
    }
    return p;
}

// Makes the program current, building it on first request. Call it before any uniform is set,
// since those calls act on the current program. The reference stays valid because programs_ is a
// fixed array.
const Program& GLRenderBackend::UseProgram(ProgramId id) {
    std::size_t i = std::size_t(id);
    if (!compiled_[i]) {
        programs_[i] = Compile(id);
        compiled_[i] = true;
    }
    if (currentProgram_ != programs_[i].id) {
        glUseProgram(programs_[i].id);
        currentProgram_ = programs_[i].id;
    }
    return programs_[i];
}

// Expects the target vertex array to be bound. Each glVertexAttribPointer call records the array
// buffer bound at that moment, so a caller may bind another buffer afterwards for further
// attributes, as DrawInstanced does.
void GLRenderBackend::SetVertexAttributes(GLuint vbo, GLuint ibo) {
    BindArrayBuffer(vbo);
    // The index buffer binding is part of the vertex array, not of the context, so it is made
    // directly and has no cached value.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(PackedVertex, position));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(PackedVertex, normal));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(PackedVertex, color));
}

// Returns the mesh's buffers, uploading when the mesh is new or its version has moved on. It also
// marks the mesh as used this frame, which keeps Evict away. After an upload the mesh's own vertex
// array is left bound, so callers bind the one they want afterwards.
GpuMesh& GLRenderBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        g.generation = nextMeshGeneration_++;
        BindVertexArray(g.vao);
        SetVertexAttributes(g.vbo, g.ibo);
    }
    std::vector<PackedVertex> packed(mesh.vertices().size());
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    for (std::size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const Vector3& p = mesh.vertices()[i];
        // A mesh may carry fewer normals, uvs or colors than vertices. The missing ones become an
        // upward normal, uv zero and white, so every vertex has the full layout.
        Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        Color col = i < c.size() ? c[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {t.x, t.y}, {col.r, col.g, col.b, col.a}};
    }
    // Needed for the index upload too: GL_ELEMENT_ARRAY_BUFFER means the index buffer of the bound
    // vertex array, so with another one current the indices would overwrite some other mesh's.
    BindVertexArray(g.vao);
    BindArrayBuffer(g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * 4),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    g.indexCount = GLsizei(mesh.triangles().size());
    g.version = mesh.version();
    return g;
}

// Draws all the models of a batch with one call. The caller gets g from MeshFor in the same frame.
// Two batches with one key would still draw correctly, since each uploads before its draw, but
// differing matrices would then be sent again every frame.
void GLRenderBackend::DrawInstanced(const InstanceKey& key, const GpuMesh& g,
                                    const std::vector<Matrix4>& models) {
    InstanceSet& set = instanceSets_[key];
    set.lastUsed = frame_;
    if (!set.vao || set.meshGeneration != g.generation) {
        // The mesh's own buffers, read per vertex, and this set's matrices, read per instance.
        if (!set.vao) {
            glGenVertexArrays(1, &set.vao);
            glGenBuffers(1, &set.buffer);
        }
        BindVertexArray(set.vao);
        SetVertexAttributes(g.vbo, g.ibo);
        // Must follow SetVertexAttributes, which leaves the mesh's vertex buffer bound; the
        // pointers below have to take this set's matrices instead.
        BindArrayBuffer(set.buffer);
        for (GLuint k = 0; k < 4; ++k) {
            // One column for each slot: offsets 0, 16, 32 and 48 go to slots 4 to 7. The divisor
            // of 1 moves on to the next matrix once per instance rather than once per vertex.
            glEnableVertexAttribArray(kModel0 + k);
            glVertexAttribPointer(kModel0 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  (void*)(sizeof(Vector4) * k));
            glVertexAttribDivisor(kModel0 + k, 1);
        }
        set.meshGeneration = g.generation;
        // Forces the upload below after a rebuild, even if the matrices are the same as before.
        set.uploaded.clear();
    }
    BindVertexArray(set.vao);
    if (!SameContents(models, set.uploaded) || set.uploaded.empty()) {
        BindArrayBuffer(set.buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Matrix4)), models.data(),
                     GL_DYNAMIC_DRAW);
        set.uploaded = models;
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(models.size()));
}

// Returns the GL name for a picture, uploading only when its version has changed. An upload binds
// the texture on the active unit and forgets the recorded bindings, so anything that plans its
// binds ahead should call this first.
GLuint GLRenderBackend::TextureFor(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
    GpuTexture& g = textures_[texture->id()];
    if (g.id && g.version == texture->version()) return g.id;
    const int w = texture->width(), h = texture->height();
    // Our pictures are stored top row first; GL's first row is v = 0, the bottom.
    auto flippedRows = [&](int first, int end) {
        // Copies rows first to end - 1 in reverse order. For rows 10 to 13 (end 14), row 13 lands
        // at the start of the buffer and row 10 at its end.
        std::vector<std::uint8_t> flipped(std::size_t(w) * (end - first) * 4);
        for (int row = first; row < end; ++row)
            std::memcpy(&flipped[std::size_t(end - 1 - row) * w * 4],
                        &texture->pixels()[std::size_t(row) * w * 4], std::size_t(w) * 4);
        return flipped;
    };
    ForgetBindings();  // the upload binds on whichever unit is active
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (g.id && g.width == w && g.height == h) {
        // A glyph page that gained a glyph sends only the rows it changed.
        if (auto rows = texture->RowsChangedSince(g.version)) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            if (rows->second > rows->first) {
                const std::vector<std::uint8_t> flipped = flippedRows(rows->first, rows->second);
                // The flip also moves the strip: in a picture 64 rows high, rows 10 to 13 start at
                // GL row 64 - 14 = 50.
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - rows->second, w,
                                rows->second - rows->first, GL_RGBA, GL_UNSIGNED_BYTE,
                                flipped.data());
                if (g.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
            }
            // Also reached when the changed range is empty, so the same question is not asked
            // again next frame.
            g.version = texture->version();
            return g.id;
        }
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    const std::vector<std::uint8_t> flipped = flippedRows(0, h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Filter and wrap are applied with a full upload; the row update above leaves them as they
    // were.
    const bool point = texture->filter == TextureFilter::Point;
    g.width = w;
    g.height = h;
    g.mipmaps = !point;
    if (g.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point       ? GL_NEAREST
                    : g.mipmaps ? GL_LINEAR_MIPMAP_LINEAR
                                : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    return g.id;
}

// Chooses the shader variant from the material. Only the Lit family has levels of detail and a
// bending variant.
ProgramId GLRenderBackend::ProgramFor(const Material& m, bool instanced) const {
    if (m.shader()->program() != ShaderProgram::Lit)
        return instanced ? ProgramId::UnlitInstanced : ProgramId::Unlit;
    const int lod = m.shader()->activeLOD();
    // Column of kLitPrograms: 0 for full lighting, 1 for diffuse and 2 for per-vertex. A level
    // between the two thresholds gives diffuse.
    const int tier = lod >= shaderlod::kLitFull ? 0 : lod >= shaderlod::kLitDiffuse ? 1 : 2;
    // Bend values are per material: never instanced.
    const int kind = m.shader()->bendsVertices() ? 2 : instanced ? 1 : 0;
    return kLitPrograms[kind][tier];
}

void GLRenderBackend::SetFrameUniforms(const Program& p, const FramePlan& plan,
                                       const CameraPass* pass, int passNumber) {
    // Many batches share a program within a pass, and only the first gets past this line. The pass
    // number is needed as well as the frame, because each camera has its own matrix and position.
    if (p.frameSet == frame_ && p.passSet == passNumber) return;
    p.frameSet = frame_;
    p.passSet = passNumber;
    const Matrix4 viewProjection =
        pass ? pass->projection * pass->view : plan.shadows.lightViewProjection;
    const LightingSetup& l = plan.lighting;
    auto set3 = [&](const char* name, const Vector3& v) {
        GLint loc = p.Loc(name);
        if (p.Changed(loc, v.x, v.y, v.z)) glUniform3f(loc, v.x, v.y, v.z);
    };
    auto set1 = [&](const char* name, float v) {
        GLint loc = p.Loc(name);
        if (p.Changed(loc, v)) glUniform1f(loc, v);
    };
    auto seti = [&](const char* name, int v) {
        GLint loc = p.Loc(name);
        if (p.Changed(loc, float(v))) glUniform1i(loc, v);
    };
    // The shadow pass uses the light's matrix under the same uniform name, so the depth and the
    // visible programs can share their vertex bodies.
    GLint vp = p.Loc("u_ViewProjection");
    if (p.MatrixChanged(vp, viewProjection))
        glUniformMatrix4fv(vp, 1, GL_FALSE, &viewProjection[0][0]);
    // The shadow map has no camera, so the position is left as it was.
    if (pass) set3("u_CameraPos", pass->position);
    set3("u_Ambient", {l.ambient.r, l.ambient.g, l.ambient.b});
    seti("u_HasDirectional", l.hasDirectional ? 1 : 0);
    set3("u_LightDir", l.directionalDirection);
    set3("u_LightColor", {l.directionalColor.r, l.directionalColor.g, l.directionalColor.b});
    seti("u_HasSpot", l.hasSpot ? 1 : 0);
    set3("u_SpotPos", l.spotPosition);
    set3("u_SpotDir", l.spotDirection);
    set3("u_SpotColor", {l.spotColor.r, l.spotColor.g, l.spotColor.b});
    set1("u_SpotRange", l.spotRange);
    set1("u_SpotCosOuter", l.spotCosOuter);
    set1("u_SpotCosInner", l.spotCosInner);
    seti("u_ShadowsOn", plan.shadows.enabled ? 1 : 0);
    set1("u_ShadowStrength", plan.shadows.strength);
    set1("u_ShadowBias", plan.shadows.bias);
    GLint sm = p.Loc("u_ShadowMatrix");
    if (sm >= 0) {
        // From clip space (-1..1) to shadow-map coordinates (0..1).
        Matrix4 toTexture(0.5f);
        // Halves each coordinate and then adds a half: -1 becomes 0, 0 becomes 0.5 and 1 becomes
        // 1. Depth is moved too, to match the 0 to 1 stored in the map.
        toTexture[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
        Matrix4 m = toTexture * plan.shadows.lightViewProjection;
        if (p.MatrixChanged(sm, m)) glUniformMatrix4fv(sm, 1, GL_FALSE, &m[0][0]);
    }
}

// Sends what the current program asks for, not what the material holds: a value the shader lacks
// is skipped, and one the material lacks gets a default. The program must already be in use.
void GLRenderBackend::SetMaterialUniforms(const Program& p, const Material& m,
                                          const Texture* mainOverride) {
    for (const MaterialUniform& u : p.materialUniforms) {
        switch (u.type) {
            case GL_SAMPLER_2D: {
                const Texture* t = nullptr;
                // Keeps a texture found by name alive until TextureFor has read it.
                std::shared_ptr<Texture> held;
                if (u.name == "_MainTex" && mainOverride) {
                    t = mainOverride;
                } else {
                    held = m.GetTexture(u.name);
                    // Looked up in this order: the item's override (main texture only), the
                    // material, the global textures. With none of them, TextureFor falls back to
                    // white.
                    if (!held) held = Shader::GetGlobalTexture(u.name);
                    t = held.get();
                }
                BindTexture(u.unit, TextureFor(t));
                break;
            }
            case GL_INT:
            case GL_BOOL: {
                // Integer and boolean uniforms are taken as keyword switches, so they are only
                // ever 0 or 1.
                const int on = m.IsKeywordEnabled(u.name) ? 1 : 0;
                if (p.Changed(u.location, float(on))) glUniform1i(u.location, on);
                break;
            }
            case GL_FLOAT: {
                auto v = m.FindValue(u.name);
                // Material values are stored as four floats; a single float is the x of one.
                // Without a value, _Glossiness is 0.5 and the others 0.
                float fallback = u.name == "_Glossiness" ? 0.5f : 0.0f;
                const float value = v ? v->x : fallback;
                if (p.Changed(u.location, value)) glUniform1f(u.location, value);
                break;
            }
            case GL_FLOAT_VEC4: {
                auto v = m.FindValue(u.name);
                // An unset _Color is white, which leaves the texture's color alone; other unset
                // vectors are zero.
                Vector4 value = v ? *v : (u.name == "_Color" ? Vector4(1) : Vector4(0));
                if (p.Changed(u.location, value.x, value.y, value.z, value.w))
                    glUniform4f(u.location, value.x, value.y, value.z, value.w);
                break;
            }
            case GL_FLOAT_VEC3: {
                Vector4 value = m.FindValue(u.name).value_or(Vector4(0));
                if (p.Changed(u.location, value.x, value.y, value.z))
                    glUniform3f(u.location, value.x, value.y, value.z);
                break;
            }
            case GL_FLOAT_VEC2: {
                Vector4 value = m.FindValue(u.name).value_or(Vector4(0));
                if (p.Changed(u.location, value.x, value.y))
                    glUniform2f(u.location, value.x, value.y);
                break;
            }
            default:
                break;
        }
    }
    if (p.Loc("u_ShadowMap") >= 0)
        BindTexture(kShadowUnit,
                    shadowTexture_ && shadowResolution_ ? shadowTexture_ : dummyShadowTexture_);
}

void GLRenderBackend::SetModel(const Program& p, const Matrix4& model) {
    GLint location = p.Loc("u_Model");
    if (p.MatrixChanged(location, model)) glUniformMatrix4fv(location, 1, GL_FALSE, &model[0][0]);
}

// Sets all the culling, blending and depth-write state a material can affect, so no draw depends
// on the material before it. With culling off the chosen face does not matter and is left alone.
void GLRenderBackend::ApplyState(const Material& m) {
    switch (m.cull) {
        case CullMode::Back:
            SetCapability(GL_CULL_FACE, true);
            SetCullFace(GL_BACK);
            break;
        case CullMode::Front:
            SetCapability(GL_CULL_FACE, true);
            SetCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            SetCapability(GL_CULL_FACE, false);
            break;
    }
    switch (m.blend()) {
        case BlendMode::Opaque:
            SetCapability(GL_BLEND, false);
            SetDepthMask(true);
            break;
        case BlendMode::Alpha:
            SetCapability(GL_BLEND, true);
            SetBlendFunction(kBlendAlpha);
            // A material that blends but is not marked transparent still writes depth and so hides
            // what is drawn behind it later.
            SetDepthMask(!m.isTransparent());
            break;
        case BlendMode::Additive:
            SetCapability(GL_BLEND, true);
            SetBlendFunction(kBlendAdditive);
            // Additive surfaces only add light, so they must not hide what comes after them.
            SetDepthMask(false);
            break;
    }
}

// Renders the casters' depth from the light into shadowTexture_, which the camera passes then
// read, so it has to run before them. UploadGeometry must have run too, because the geometry
// casters draw from its ranges.
void GLRenderBackend::DrawShadowMap(const FramePlan& plan) {
    const ShadowSetup& s = plan.shadows;
    if (!s.enabled) return;
    // Runs for the first map and whenever the resolution changes. The texture and framebuffer
    // names are kept and only the storage is replaced.
    if (shadowResolution_ != s.resolution) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        ForgetBindings();
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.resolution, s.resolution, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Hard shadows: one comparison per pixel, no filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
        // The framebuffer has depth and no color attachment, so drawing and reading of color are
        // turned off. GL stores both settings in the framebuffer, so once is enough.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowResolution_ = s.resolution;
        glPolygonOffset(2.0f, 4.0f);  // only the shadow map draws with the offset on
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    SetViewport(s.resolution, s.resolution);
    // glClear obeys the depth mask, and a transparent draw in the last frame may have left it off.
    SetDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    SetCapability(GL_DEPTH_TEST, true);
    // Casters are drawn from both sides, so an open or thin mesh throws its shadow whichever way
    // it faces the light.
    SetCapability(GL_CULL_FACE, false);
    SetCapability(GL_BLEND, false);
    SetCapability(GL_POLYGON_OFFSET_FILL, true);
    if (plan.instancing) {
        const Program& p = UseProgram(ProgramId::DepthInstanced);
        SetFrameUniforms(p, plan, nullptr, 0);
        for (const MeshBatch& b : s.casters) {
            const GpuMesh& g = MeshFor(*b.mesh);
            DrawInstanced({0, b.mesh->id(), 0}, g, b.models);
            ++counted_.shadowDrawCalls;
        }
    } else {
        const Program& p = UseProgram(ProgramId::Depth);
        SetFrameUniforms(p, plan, nullptr, 0);
        for (const MeshBatch& b : s.casters) {
            const GpuMesh& g = MeshFor(*b.mesh);
            BindVertexArray(g.vao);
            for (const Matrix4& m : b.models) {
                SetModel(p, m);
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ++counted_.shadowDrawCalls;
            }
        }
    }
    // CPU geometry has no instanced form, so it takes the plain depth program in either case. If
    // that program was just used above, SetFrameUniforms returns at once.
    if (!s.geometryCasters.empty()) {
        const Program& p = UseProgram(ProgramId::Depth);
        SetFrameUniforms(p, plan, nullptr, 0);
        for (const RenderItem* item : s.geometryCasters) {
            SetModel(p, item->model);
            DrawGeometry(item->geometry);
            ++counted_.shadowDrawCalls;
        }
    }
    SetCapability(GL_POLYGON_OFFSET_FILL, false);
    // The camera passes and ReadPixels use framebuffer 0 and do not bind it themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderBackend::DrawMeshBatch(const FramePlan& plan, const CameraPass& pass,
                                    const MeshBatch& batch, int passNumber) {
    const Material& m = *batch.material;
    // The plan, the material and the shader must all agree. Otherwise the batch costs one draw
    // call for each model: 50 models are 50 calls instead of 1.
    const bool instanced = plan.instancing && m.enableInstancing && !m.shader()->bendsVertices();
    const Program& p = UseProgram(ProgramFor(m, instanced));
    SetFrameUniforms(p, plan, &pass, passNumber);
    SetMaterialUniforms(p, m, nullptr);
    ApplyState(m);
    const GpuMesh& g = MeshFor(*batch.mesh);
    if (instanced) {
        DrawInstanced({passNumber, batch.mesh->id(), m.id()}, g, batch.models);
        ++counted_.sceneDrawCalls;
        return;
    }
    BindVertexArray(g.vao);
    for (const Matrix4& mm : batch.models) {
        SetModel(p, mm);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++counted_.sceneDrawCalls;
    }
}

// Joins the frame's CPU geometry into two arrays and uploads those that differ from the last ones
// sent. The vectors are cleared, not freed, so their memory is used again in the next frame.
void GLRenderBackend::UploadGeometry(const FramePlan& plan) {
    geometryVertices_.clear();
    geometryIndices_.clear();
    geometryRanges_.clear();
    for (const GeometryDraw& geometry : plan.geometry) {
        // Each draw numbers its vertices from 0. If the first has 4 vertices and 6 indices, the
        // second gets base 4: its index 2 becomes 6, and its range starts at index 6.
        const auto base = std::uint32_t(geometryVertices_.size());
        for (const DynamicVertex& v : geometry.vertices)
            geometryVertices_.push_back({{v.position.x, v.position.y, v.position.z},
                                         {v.normal.x, v.normal.y, v.normal.z},
                                         {v.uv.x, v.uv.y},
                                         {v.color.r, v.color.g, v.color.b, v.color.a}});
        geometryRanges_.push_back({geometryIndices_.size(), GLsizei(geometry.indices.size())});
        for (std::uint32_t index : geometry.indices)
            geometryIndices_.push_back(base + index);
    }
    if (geometryVertices_.empty()) return;
    // Bound even if only the indices changed, since the index upload goes to the buffer recorded
    // in the current vertex array.
    BindVertexArray(dynamicVao_);
    if (!SameContents(geometryVertices_, sentGeometryVertices_)) {
        BindArrayBuffer(dynamicVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(geometryVertices_.size() * sizeof(PackedVertex)),
                     geometryVertices_.data(), GL_DYNAMIC_DRAW);
        sentGeometryVertices_ = geometryVertices_;
    }
    if (!SameContents(geometryIndices_, sentGeometryIndices_)) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometryIndices_.size() * 4),
                     geometryIndices_.data(), GL_DYNAMIC_DRAW);
        sentGeometryIndices_ = geometryIndices_;
    }
}

void GLRenderBackend::DrawGeometry(int index) {
    // An item without valid geometry draws nothing instead of reading outside the ranges.
    if (index < 0 || std::size_t(index) >= geometryRanges_.size()) return;
    const auto [first, count] = geometryRanges_[std::size_t(index)];
    if (count <= 0) return;
    BindVertexArray(dynamicVao_);
    // With an index buffer bound, the pointer argument is a byte offset into it: a range starting
    // at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

// Draws one item by itself, from a mesh or from a range of the shared CPU geometry. The item's own
// texture, if set, replaces the material's main texture for this draw only.
void GLRenderBackend::DrawItem(const FramePlan& plan, const CameraPass& pass,
                               const RenderItem& item, int passNumber) {
    const Material& m = *item.material;
    const Program& p = UseProgram(ProgramFor(m, false));
    SetFrameUniforms(p, plan, &pass, passNumber);
    SetMaterialUniforms(p, m, item.texture);
    ApplyState(m);
    SetModel(p, item.model);
    if (item.mesh) {
        const GpuMesh& g = MeshFor(*item.mesh);
        BindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        DrawGeometry(item.geometry);
    }
    ++counted_.sceneDrawCalls;
}

// Draws one camera's view over whatever earlier passes left. A pass that clears only depth keeps
// the picture and draws on top of it.
void GLRenderBackend::DrawPass(const FramePlan& plan, const CameraPass& pass, int passNumber) {
    SetViewport(plan.width, plan.height);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // Without this, a depth mask left off by the previous draw would turn the depth clear into
        // nothing.
        SetDepthMask(true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    SetCapability(GL_DEPTH_TEST, true);
    // Opaque things go first so that their depth hides what lies behind them. Transparent items
    // blend with what is already there and are drawn in the order the plan lists them.
    for (const MeshBatch& b : pass.opaque)
        DrawMeshBatch(plan, pass, b, passNumber);
    for (const RenderItem* item : pass.opaqueGeometry)
        DrawItem(plan, pass, *item, passNumber);
    for (const RenderItem* item : pass.transparent)
        DrawItem(plan, pass, *item, passNumber);
}

void GLRenderBackend::DrawOverlay(const FramePlan& plan) {
    if (plan.overlay.empty()) return;
    // The textures first: a first use uploads, which disturbs the bindings made for a run.
    std::vector<GLuint> textures(plan.overlay.size());
    for (std::size_t i = 0; i < plan.overlay.size(); ++i)
        textures[i] = TextureFor(plan.overlay[i].texture.get());

    // Runs of quads, in order, each on at most kOverlaySlots textures. A texture keeps the
    // unit it had, so an unchanged screen binds nothing.
    struct Run {
        std::size_t firstVertex = 0, vertexCount = 0;
        std::array<GLuint, kOverlaySlots> slots{};
        int used = 0;
    };
    std::vector<Run> runs(1);
    overlayVertices_.clear();
    for (std::size_t i = 0; i < plan.overlay.size(); ++i) {
        Run* run = &runs.back();
        // A slot is looked for in four steps: one in this run already holding the texture; if
        // there is none and the run is full, a new run; then a free slot whose unit still has the
        // texture bound; then any free slot.
        int slot = -1;
        for (int s = 0; s < kOverlaySlots && slot < 0; ++s)
            if ((run->used & (1 << s)) && run->slots[std::size_t(s)] == textures[i]) slot = s;
        // used has one bit for each slot, so a full run is 255. With nine quads on nine different
        // textures, the ninth starts a run at vertex 48. Runs are never reordered, so later quads
        // still cover earlier ones.
        if (slot < 0 && run->used == (1 << kOverlaySlots) - 1) {
            runs.push_back({overlayVertices_.size(), 0, {}, 0});
            run = &runs.back();
        }
        for (int s = 0; s < kOverlaySlots && slot < 0; ++s)
            if (!(run->used & (1 << s)) &&
                bound_[std::size_t(kFirstOverlayUnit + s)] == textures[i])
                slot = s;
        for (int s = 0; s < kOverlaySlots && slot < 0; ++s)
            if (!(run->used & (1 << s))) slot = s;
        run->used |= 1 << slot;
        run->slots[std::size_t(slot)] = textures[i];
        const OverlayQuad& q = plan.overlay[i];
        // Two triangles sharing the diagonal from corner 0 to corner 2. Culling is off for the
        // overlay, so the winding has no effect.
        static const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order)
            overlayVertices_.push_back({{q.corners[k].x, q.corners[k].y},
                                        {q.uv[k].x, q.uv[k].y},
                                        {q.color.r, q.color.g, q.color.b, q.color.a},
                                        float(slot)});
        run->vertexCount += 6;
    }

    SetViewport(plan.width, plan.height);
    // Turning the test off also stops depth writes, so the depth mask needs no attention here.
    SetCapability(GL_DEPTH_TEST, false);
    SetCapability(GL_CULL_FACE, false);
    SetCapability(GL_BLEND, true);
    SetBlendFunction(kBlendAlpha);
    const Program& p = UseProgram(ProgramId::Overlay);
    GLint size = p.Loc("u_ScreenSize");
    if (p.Changed(size, float(plan.width), float(plan.height)))
        glUniform2f(size, float(plan.width), float(plan.height));
    BindVertexArray(overlayVao_);
    if (!SameContents(overlayVertices_, sentOverlayVertices_)) {
        BindArrayBuffer(overlayVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlayVertices_.size() * sizeof(OverlayVertex)),
                     overlayVertices_.data(), GL_DYNAMIC_DRAW);
        sentOverlayVertices_ = overlayVertices_;
    }
    // Binding waits until each run is drawn, because a later run may put other textures on the
    // same units.
    for (const Run& run : runs) {
        for (int s = 0; s < kOverlaySlots; ++s)
            if (run.used & (1 << s)) BindTexture(kFirstOverlayUnit + s, run.slots[std::size_t(s)]);
        glDrawArrays(GL_TRIANGLES, GLint(run.firstVertex), GLsizei(run.vertexCount));
        ++counted_.overlayDrawCalls;
    }
}

// Draws the whole frame and replaces plan.stats: the plan's own batch, visibility and triangle
// counts are kept, and the draw call counts are the ones made here.
void GLRenderBackend::Draw(FramePlan& plan) {
    ++frame_;
    counted_ = FrameStats();
    width_ = plan.width;
    height_ = plan.height;
    // Comes first because both the shadow map and the camera passes draw ranges of this geometry.
    UploadGeometry(plan);
    DrawShadowMap(plan);
    // With no camera nothing else would clear the screen, and the overlay would be drawn over old
    // contents.
    if (plan.passes.empty()) {
        SetViewport(plan.width, plan.height);
        glClearColor(0, 0, 0, 1);
        SetDepthMask(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < plan.passes.size(); ++i)
        DrawPass(plan, plan.passes[i], int(i) + 1);
    DrawOverlay(plan);
    counted_.batches = plan.stats.batches;
    counted_.visibleItems = plan.stats.visibleItems;
    counted_.culledItems = plan.stats.culledItems;
    counted_.triangles = plan.stats.triangles;
    counted_.drawCalls =
        counted_.sceneDrawCalls + counted_.shadowDrawCalls + counted_.overlayDrawCalls;
    plan.stats = counted_;
    // Done after the last draw, when nothing in this frame still uses a reference into the caches.
    if ((frame_ % 60) == 0) Evict();
}

// Reads back the area of the last drawn frame, turns it the right way up and hands it to the
// texture.
bool GLRenderBackend::ReadPixels(Texture& out) {
    const int w = width_, h = height_;
    std::vector<std::uint8_t> raw(std::size_t(w) * h * 4);
    // Rows are read without padding, so row y starts at exactly y * w * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<std::uint8_t> rows(raw.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[std::size_t(y) * w * 4], &raw[std::size_t(h - 1 - y) * w * 4],
                    std::size_t(w) * 4);
    // Blending can leave other alpha values in the framebuffer; a picture of the screen should be
    // opaque.
    for (std::size_t i = 3; i < rows.size(); i += 4)
        rows[i] = 255;
    out.SetPixels(w, h, std::move(rows));
    return true;
}

void GLRenderBackend::BindTexture(int unit, GLuint id) {
    if (unit < 0 || unit >= int(bound_.size())) return;
    // Compared before the unit is switched, so a texture already in place costs no GL call at all.
    if (bound_[std::size_t(unit)] == id) return;
    if (activeUnit_ != unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    bound_[std::size_t(unit)] = id;
}

void GLRenderBackend::BindVertexArray(GLuint vao) {
    if (boundVao_ == vao) return;
    glBindVertexArray(vao);
    boundVao_ = vao;
}

// This binding belongs to the context, not to the vertex array, so the recorded value holds when
// the vertex array changes.
void GLRenderBackend::BindArrayBuffer(GLuint buffer) {
    if (boundArrayBuffer_ == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    boundArrayBuffer_ = buffer;
}

void GLRenderBackend::SetCapability(GLenum capability, bool on) {
    // The first request for a capability always reaches GL, so the code does not depend on which
    // ones start enabled.
    auto [it, added] = capabilities_.try_emplace(capability, on);
    if (!added && it->second == on) return;
    it->second = on;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void GLRenderBackend::SetDepthMask(bool on) {
    if (depthMask_ == int(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthMask_ = int(on);
}

void GLRenderBackend::SetCullFace(GLenum face) {
    if (cullFace_ == face) return;
    glCullFace(face);
    cullFace_ = face;
}

void GLRenderBackend::SetBlendFunction(int function) {
    if (blendFunction_ == function) return;
    // Additive adds the source, scaled by its alpha, to what is there. The normal case treats
    // alpha apart so that an opaque target stays opaque: half-transparent over 1 gives 0.5 + 1 *
    // 0.5 = 1, where one shared function would give 0.25 + 0.5 = 0.75.
    if (function == kBlendAdditive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blendFunction_ = function;
}

void GLRenderBackend::SetViewport(int width, int height) {
    if (viewportWidth_ == width && viewportHeight_ == height) return;
    glViewport(0, 0, width, height);
    viewportWidth_ = width;
    viewportHeight_ = height;
}

// Deletes instance sets and meshes by age, and textures only once their owner is gone. Entries are
// erased while walking the map, so the loops go on from the iterator that erase returns.
void GLRenderBackend::Evict() {
    ForgetBindings();  // a deleted texture's name may come back for a new one
    // Deleting a bound vertex array or buffer resets that binding to 0, and GL may hand the same
    // name out again. An old record could then skip a bind that is needed.
    boundVao_ = kUnknownBinding;
    boundArrayBuffer_ = kUnknownBinding;
    for (auto it = instanceSets_.begin(); it != instanceSets_.end();) {
        // Each instanced draw looks up its mesh in the same frame, so a set is never more recently
        // used than its mesh. When a mesh is deleted below, the sets pointing at its buffers have
        // therefore gone too.
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.buffer);
            it = instanceSets_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // A texture stays on the card while it lives: a screen shown again draws at once.
    for (std::uint64_t id : Texture::TakeFreedIds()) {
        auto it = textures_.find(id);
        // A texture that was freed without ever being drawn or prepared has no GL copy.
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
}

}  // namespace

std::unique_ptr<RenderBackend> CreateGLRenderBackend(const RenderOptions& options,
                                                     std::string& error) {
    auto backend = std::make_unique<GLRenderBackend>();
    // On failure the half-made backend is destroyed here, which makes no GL calls, and error is
    // left as opening the surface set it.
    if (!backend->Open(options, error)) return nullptr;
    return backend;
}

}  // namespace engine
