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
    kModel0 = 4,
};
constexpr GLint kMainTextureUnit = 0;
constexpr GLint kShadowUnit = 1;
constexpr GLint kFirstExtraUnit = 2;
constexpr int kEvictAfterFrames = 180;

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
    Unlit,
    DepthInstanced,
    Depth,
    Overlay,
    Count
};

struct ProgramSource {
    const char* vertex;
    const char* fragment;
    const char* defines;
};

ProgramSource SourceOf(ProgramId id) {
    switch (id) {
        case ProgramId::LitFullInstanced:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define INSTANCED\n#define SPECULAR\n"};
        case ProgramId::LitFull:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define SPECULAR\n"};
        case ProgramId::LitDiffuseInstanced:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define INSTANCED\n"};
        case ProgramId::LitDiffuse:
            return {glsl::kLitVertex, glsl::kLitFragment, ""};
        case ProgramId::LitVertexInstanced:
            return {glsl::kLitVertex, glsl::kLitFragment,
                    "#define INSTANCED\n#define LIGHT_PER_VERTEX\n"};
        case ProgramId::LitVertex:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define LIGHT_PER_VERTEX\n"};
        case ProgramId::LitBendFull:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define BEND\n#define SPECULAR\n"};
        case ProgramId::LitBendDiffuse:
            return {glsl::kLitVertex, glsl::kLitFragment, "#define BEND\n"};
        case ProgramId::LitBendVertex:
            return {glsl::kLitVertex, glsl::kLitFragment,
                    "#define BEND\n#define LIGHT_PER_VERTEX\n"};
        case ProgramId::Unlit:
            return {glsl::kUnlitVertex, glsl::kUnlitFragment, ""};
        case ProgramId::DepthInstanced:
            return {glsl::kDepthVertex, glsl::kDepthFragment, "#define INSTANCED\n"};
        case ProgramId::Depth:
            return {glsl::kDepthVertex, glsl::kDepthFragment, ""};
        case ProgramId::Overlay:
        case ProgramId::Count:
            break;
    }
    return {glsl::kOverlayVertex, glsl::kOverlayFragment, ""};
}

struct MaterialUniform {
    std::string name;
    GLint location;
    GLenum type;
    GLint unit;  // samplers
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> builtins;  // "u_..." names
    std::vector<MaterialUniform> materialUniforms;    // "_..." names, set from materials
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
        if (added) return true;
        if (it->second == value) return false;
        it->second = value;
        return true;
    }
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
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
};

// Interleaved vertex as uploaded.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

struct OverlayVertex {
    float position[2];
    float uv[2];
    float color[4];
};

class GLRenderBackend : public RenderBackend {
public:
    ~GLRenderBackend() override;
    bool Open(const RenderOptions& options, std::string& error);

    bool drawsPixels() const override { return true; }
    void FrameSize(int& width, int& height) override { surface_->DrawableSize(width, height); }
    void Draw(FramePlan& plan) override;
    bool ReadPixels(Texture& out) override;
    void Present() override { surface_->Present(); }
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
    void BindInstanceAttributes();
    void UploadInstances(const std::vector<Matrix4>& models);
    void SetFrameUniforms(const Program& p, const FramePlan& plan, const CameraPass* pass,
                          const Matrix4& viewProjection);
    void SetMaterialUniforms(const Program& p, const Material& m, const Texture* mainOverride);
    void ApplyState(const Material& m);
    ProgramId LitProgramFor(const Material& m, bool instanced) const;
    void DrawShadowMap(const FramePlan& plan);
    void DrawPass(const FramePlan& plan, const CameraPass& pass);
    void DrawMeshBatch(const FramePlan& plan, const CameraPass& pass, const MeshBatch& batch);
    void DrawItem(const FramePlan& plan, const CameraPass& pass, const RenderItem& item);
    void DrawGeometry(const GeometryDraw& geometry);
    void DrawOverlay(const FramePlan& plan);
    void Evict();
    // Texture bindings as last made, so a texture already on its unit is not bound again.
    void BindTexture(int unit, GLuint id);
    void ForgetBindings() { bound_.fill(kUnknownBinding); }
    static constexpr GLuint kUnknownBinding = ~GLuint(0);
    GLuint currentProgram_ = 0;
    int appliedState_ = -1;  // the cull and blend state ApplyState last set
    std::array<GLuint, 16> bound_ = [] {
        std::array<GLuint, 16> all{};
        all.fill(kUnknownBinding);
        return all;
    }();

    std::unique_ptr<GLSurface> surface_;
    bool gles_ = false;
    std::string deviceName_;
    std::array<Program, std::size_t(ProgramId::Count)> programs_{};
    std::array<bool, std::size_t(ProgramId::Count)> compiled_{};
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    GLuint whiteTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    GLuint overlayVao_ = 0, overlayVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0, dummyShadowTexture_ = 0;
    int shadowResolution_ = 0;
    int frame_ = 0;
    int width_ = 1, height_ = 1;
    FrameStats counted_;
};

GLRenderBackend::~GLRenderBackend() {
    if (surface_) {
        for (auto& [id, m] : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures_)
            glDeleteTextures(1, &t.id);
        for (std::size_t i = 0; i < programs_.size(); ++i)
            if (compiled_[i] && programs_[i].id) glDeleteProgram(programs_[i].id);
        GLuint buffers[] = {instanceBuffer_, dynamicVbo_, dynamicIbo_, overlayVbo_};
        glDeleteBuffers(4, buffers);
        GLuint arrays[] = {dynamicVao_, overlayVao_};
        glDeleteVertexArrays(2, arrays);
        GLuint tex[] = {whiteTexture_, shadowTexture_, dummyShadowTexture_};
        glDeleteTextures(3, tex);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    }
}

bool GLRenderBackend::Open(const RenderOptions& options, std::string& error) {
    surface_ = OpenGLSurface(options, error);
    if (!surface_) return false;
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
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Shadow samplers need a depth texture bound even when no shadow map is drawn.
    glGenTextures(1, &dummyShadowTexture_);
    glBindTexture(GL_TEXTURE_2D, dummyShadowTexture_);
    const std::uint32_t far = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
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

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    const GLsizei ostride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ostride,
                          (void*)offsetof(OverlayVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ostride, (void*)offsetof(OverlayVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ostride, (void*)offsetof(OverlayVertex, color));
    glBindVertexArray(0);
}

GLuint GLRenderBackend::CompileStage(GLenum stage, const char* body, const char* defines,
                                     bool& ok) {
    // The same bodies build for desktop GL and for GLES: only the first lines differ.
    std::string header = gles_ ? "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2DShadow;\n"
                               : "#version 330 core\n";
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

Program GLRenderBackend::Compile(ProgramId id) {
    ProgramSource src = SourceOf(id);
    bool ok = true;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, src.vertex, src.defines, ok);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, src.fragment, src.defines, ok);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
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
        if (n.rfind("u_", 0) == 0) {
            p.builtins[n] = location;
            if (n == "u_ShadowMap") glUniform1i(location, kShadowUnit);
            if (n == "u_Texture") glUniform1i(location, kMainTextureUnit);
        } else if (n.rfind("_", 0) == 0) {
            GLint unit = -1;
            if (type == GL_SAMPLER_2D) {
                unit = n == "_MainTex" ? kMainTextureUnit : nextUnit++;
                glUniform1i(location, unit);
            }
            p.materialUniforms.push_back({n, location, type, unit});
        }
    }
    return p;
}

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

GpuMesh& GLRenderBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(PackedVertex, position));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(PackedVertex, normal));
        glEnableVertexAttribArray(kUV);
        glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(PackedVertex, uv));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(PackedVertex, color));
        BindInstanceAttributes();
    }
    std::vector<PackedVertex> packed(mesh.vertices().size());
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    for (std::size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const Vector3& p = mesh.vertices()[i];
        Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        Color col = i < c.size() ? c[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {t.x, t.y}, {col.r, col.g, col.b, col.a}};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * 4),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    g.indexCount = GLsizei(mesh.triangles().size());
    g.version = mesh.version();
    return g;
}

void GLRenderBackend::BindInstanceAttributes() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(kModel0 + k);
        glVertexAttribPointer(kModel0 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              (void*)(sizeof(Vector4) * k));
        glVertexAttribDivisor(kModel0 + k, 1);
    }
}

void GLRenderBackend::UploadInstances(const std::vector<Matrix4>& models) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Matrix4)), models.data(),
                 GL_STREAM_DRAW);
}

GLuint GLRenderBackend::TextureFor(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
    GpuTexture& g = textures_[texture->id()];
    g.lastUsed = frame_;
    if (g.id && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    ForgetBindings();  // the upload binds on whichever unit is active
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Our pictures are stored top row first; GL's first row is v = 0, the bottom.
    const int w = texture->width(), h = texture->height();
    std::vector<std::uint8_t> flipped(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[std::size_t(y) * w * 4],
                    &texture->pixels()[std::size_t(h - 1 - y) * w * 4], std::size_t(w) * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const bool point = texture->filter == TextureFilter::Point;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    return g.id;
}

ProgramId GLRenderBackend::LitProgramFor(const Material& m, bool instanced) const {
    if (m.shader()->program() != ShaderProgram::Lit) return ProgramId::Unlit;
    const int lod = m.shader()->activeLOD();
    if (m.shader()->bendsVertices()) {  // bend values are per material: never instanced
        if (lod >= shaderlod::kLitFull) return ProgramId::LitBendFull;
        if (lod >= shaderlod::kLitDiffuse) return ProgramId::LitBendDiffuse;
        return ProgramId::LitBendVertex;
    }
    if (lod >= shaderlod::kLitFull)
        return instanced ? ProgramId::LitFullInstanced : ProgramId::LitFull;
    if (lod >= shaderlod::kLitDiffuse)
        return instanced ? ProgramId::LitDiffuseInstanced : ProgramId::LitDiffuse;
    return instanced ? ProgramId::LitVertexInstanced : ProgramId::LitVertex;
}

void GLRenderBackend::SetFrameUniforms(const Program& p, const FramePlan& plan,
                                       const CameraPass* pass, const Matrix4& viewProjection) {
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
    GLint vp = p.Loc("u_ViewProjection");
    if (p.MatrixChanged(vp, viewProjection))
        glUniformMatrix4fv(vp, 1, GL_FALSE, &viewProjection[0][0]);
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
        toTexture[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
        Matrix4 m = toTexture * plan.shadows.lightViewProjection;
        if (p.MatrixChanged(sm, m)) glUniformMatrix4fv(sm, 1, GL_FALSE, &m[0][0]);
    }
}

void GLRenderBackend::SetMaterialUniforms(const Program& p, const Material& m,
                                          const Texture* mainOverride) {
    for (const MaterialUniform& u : p.materialUniforms) {
        switch (u.type) {
            case GL_SAMPLER_2D: {
                const Texture* t = nullptr;
                std::shared_ptr<Texture> held;
                if (u.name == "_MainTex" && mainOverride) {
                    t = mainOverride;
                } else {
                    held = m.GetTexture(u.name);
                    if (!held) held = Shader::GetGlobalTexture(u.name);
                    t = held.get();
                }
                BindTexture(u.unit, TextureFor(t));
                break;
            }
            case GL_INT:
            case GL_BOOL: {
                const int on = m.IsKeywordEnabled(u.name) ? 1 : 0;
                if (p.Changed(u.location, float(on))) glUniform1i(u.location, on);
                break;
            }
            case GL_FLOAT: {
                auto v = m.FindValue(u.name);
                float fallback = u.name == "_Glossiness" ? 0.5f : 0.0f;
                const float value = v ? v->x : fallback;
                if (p.Changed(u.location, value)) glUniform1f(u.location, value);
                break;
            }
            case GL_FLOAT_VEC4: {
                auto v = m.FindValue(u.name);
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
    BindTexture(kShadowUnit,
                shadowTexture_ && shadowResolution_ ? shadowTexture_ : dummyShadowTexture_);
}

void GLRenderBackend::ApplyState(const Material& m) {
    // Consecutive draws of one kind of material keep the state the first one set.
    const int state = int(m.cull) * 16 + int(m.blend()) * 2 + (m.isTransparent() ? 1 : 0);
    if (state == appliedState_) return;
    appliedState_ = state;
    switch (m.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            glDisable(GL_CULL_FACE);
            break;
    }
    switch (m.blend()) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(m.isTransparent() ? GL_FALSE : GL_TRUE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void GLRenderBackend::DrawShadowMap(const FramePlan& plan) {
    const ShadowSetup& s = plan.shadows;
    if (!s.enabled) return;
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
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowResolution_ = s.resolution;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, s.resolution, s.resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    if (plan.instancing) {
        const Program& p = UseProgram(ProgramId::DepthInstanced);
        SetFrameUniforms(p, plan, nullptr, s.lightViewProjection);
        for (const MeshBatch& b : s.casters) {
            GpuMesh& g = MeshFor(*b.mesh);
            glBindVertexArray(g.vao);
            UploadInstances(b.models);
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(b.models.size()));
            ++counted_.shadowDrawCalls;
        }
    } else {
        const Program& p = UseProgram(ProgramId::Depth);
        SetFrameUniforms(p, plan, nullptr, s.lightViewProjection);
        GLint model = p.Loc("u_Model");
        for (const MeshBatch& b : s.casters) {
            GpuMesh& g = MeshFor(*b.mesh);
            glBindVertexArray(g.vao);
            for (const Matrix4& m : b.models) {
                glUniformMatrix4fv(model, 1, GL_FALSE, &m[0][0]);
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ++counted_.shadowDrawCalls;
            }
        }
    }
    if (!s.geometryCasters.empty()) {
        const Program& p = UseProgram(ProgramId::Depth);
        SetFrameUniforms(p, plan, nullptr, s.lightViewProjection);
        for (const RenderItem* item : s.geometryCasters) {
            glUniformMatrix4fv(p.Loc("u_Model"), 1, GL_FALSE, &item->model[0][0]);
            DrawGeometry(plan.geometry[std::size_t(item->geometry)]);
            ++counted_.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    appliedState_ = -1;
}

void GLRenderBackend::DrawMeshBatch(const FramePlan& plan, const CameraPass& pass,
                                    const MeshBatch& batch) {
    const Material& m = *batch.material;
    const bool instanced = plan.instancing && m.enableInstancing &&
                           m.shader()->program() == ShaderProgram::Lit &&
                           !m.shader()->bendsVertices();
    const Program& p = UseProgram(LitProgramFor(m, instanced));
    SetFrameUniforms(p, plan, &pass, pass.projection * pass.view);
    SetMaterialUniforms(p, m, nullptr);
    ApplyState(m);
    GpuMesh& g = MeshFor(*batch.mesh);
    glBindVertexArray(g.vao);
    if (instanced) {
        UploadInstances(batch.models);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.models.size()));
        ++counted_.sceneDrawCalls;
        return;
    }
    GLint model = p.Loc("u_Model");
    for (const Matrix4& mm : batch.models) {
        glUniformMatrix4fv(model, 1, GL_FALSE, &mm[0][0]);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++counted_.sceneDrawCalls;
    }
}

void GLRenderBackend::DrawGeometry(const GeometryDraw& geometry) {
    std::vector<PackedVertex> packed(geometry.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const DynamicVertex& v = geometry.vertices[i];
        packed[i] = {{v.position.x, v.position.y, v.position.z},
                     {v.normal.x, v.normal.y, v.normal.z},
                     {v.uv.x, v.uv.y},
                     {v.color.r, v.color.g, v.color.b, v.color.a}};
    }
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * 4),
                 geometry.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GLRenderBackend::DrawItem(const FramePlan& plan, const CameraPass& pass,
                               const RenderItem& item) {
    const Material& m = *item.material;
    const Program& p = UseProgram(LitProgramFor(m, false));
    SetFrameUniforms(p, plan, &pass, pass.projection * pass.view);
    SetMaterialUniforms(p, m, item.texture);
    ApplyState(m);
    GLint model = p.Loc("u_Model");
    if (model >= 0) glUniformMatrix4fv(model, 1, GL_FALSE, &item.model[0][0]);
    if (item.mesh) {
        GpuMesh& g = MeshFor(*item.mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        DrawGeometry(plan.geometry[std::size_t(item.geometry)]);
    }
    ++counted_.sceneDrawCalls;
}

void GLRenderBackend::DrawPass(const FramePlan& plan, const CameraPass& pass) {
    glViewport(0, 0, plan.width, plan.height);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        glDepthMask(GL_TRUE);
        appliedState_ = -1;
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const MeshBatch& b : pass.opaque)
        DrawMeshBatch(plan, pass, b);
    for (const RenderItem* item : pass.opaqueGeometry)
        DrawItem(plan, pass, *item);
    for (const RenderItem* item : pass.transparent)
        DrawItem(plan, pass, *item);
    glDepthMask(GL_TRUE);
    appliedState_ = -1;
}

void GLRenderBackend::DrawOverlay(const FramePlan& plan) {
    if (plan.overlay.empty()) return;
    glViewport(0, 0, plan.width, plan.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Program& p = UseProgram(ProgramId::Overlay);
    GLint size = p.Loc("u_ScreenSize");
    if (p.Changed(size, float(plan.width), float(plan.height)))
        glUniform2f(size, float(plan.width), float(plan.height));
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    std::vector<OverlayVertex> vertices;
    std::size_t i = 0;
    while (i < plan.overlay.size()) {
        // One draw for each run of quads with the same texture.
        const Texture* texture = plan.overlay[i].texture.get();
        vertices.clear();
        for (; i < plan.overlay.size() && plan.overlay[i].texture.get() == texture; ++i) {
            const OverlayQuad& q = plan.overlay[i];
            static const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order)
                vertices.push_back({{q.corners[k].x, q.corners[k].y},
                                    {q.uv[k].x, q.uv[k].y},
                                    {q.color.r, q.color.g, q.color.b, q.color.a}});
        }
        BindTexture(0, TextureFor(texture));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(OverlayVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        ++counted_.overlayDrawCalls;
    }
    glEnable(GL_DEPTH_TEST);
    appliedState_ = -1;
}

void GLRenderBackend::Draw(FramePlan& plan) {
    ++frame_;
    counted_ = FrameStats();
    width_ = plan.width;
    height_ = plan.height;
    glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
    appliedState_ = -1;
    currentProgram_ = 0;  // another user of the context (a capture, the page) may have changed it
    DrawShadowMap(plan);
    if (plan.passes.empty()) {
        glViewport(0, 0, plan.width, plan.height);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : plan.passes)
        DrawPass(plan, pass);
    DrawOverlay(plan);
    glBindVertexArray(0);
    counted_.batches = plan.stats.batches;
    counted_.visibleItems = plan.stats.visibleItems;
    counted_.culledItems = plan.stats.culledItems;
    counted_.triangles = plan.stats.triangles;
    counted_.drawCalls =
        counted_.sceneDrawCalls + counted_.shadowDrawCalls + counted_.overlayDrawCalls;
    plan.stats = counted_;
    if ((frame_ % 60) == 0) Evict();
}

bool GLRenderBackend::ReadPixels(Texture& out) {
    const int w = width_, h = height_;
    std::vector<std::uint8_t> raw(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<std::uint8_t> rows(raw.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[std::size_t(y) * w * 4], &raw[std::size_t(h - 1 - y) * w * 4],
                    std::size_t(w) * 4);
    for (std::size_t i = 3; i < rows.size(); i += 4)
        rows[i] = 255;
    out.SetPixels(w, h, std::move(rows));
    return true;
}

void GLRenderBackend::BindTexture(int unit, GLuint id) {
    if (unit < 0 || unit >= int(bound_.size())) return;
    if (bound_[std::size_t(unit)] == id) return;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
    bound_[std::size_t(unit)] = id;
}

void GLRenderBackend::Evict() {
    ForgetBindings();  // a deleted texture's name may come back for a new one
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
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

std::unique_ptr<RenderBackend> CreateGLRenderBackend(const RenderOptions& options,
                                                     std::string& error) {
    auto backend = std::make_unique<GLRenderBackend>();
    if (!backend->Open(options, error)) return nullptr;
    return backend;
}

}  // namespace engine
