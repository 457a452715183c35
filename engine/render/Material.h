#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/PerObject.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// A shader with its values: colour ("_Color"), main texture ("_MainTex"), named floats,
// vectors and colours, and keywords. Renderers share a material until one asks for its own
// copy (Renderer::material()).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    explicit Material(std::string_view shaderName);
    // A copy has its own identity and values.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;
    // The lit shader in one colour with a glossiness (0 matte .. 1 mirror-like).
    static std::shared_ptr<Material> Lit(const Color& color, float glossiness);

    std::string name = "Material";

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

    void SetFloat(const std::string& property, float value);
    void SetVector(const std::string& property, const Vector4& value);
    void SetColor(const std::string& property, const Color& value);
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    // Unset properties read as the shader's usual default ("_Color" white, others zero).
    float GetFloat(const std::string& property) const;
    Vector4 GetVector(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    // The value a shader reads for a property: this material's own, else the global one.
    std::optional<Vector4> FindValue(const std::string& property) const;
    const std::map<std::string, Vector4>& values() const { return values_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    // -1 takes the shader's queue; 3000 and above draw after the opaque scene, back to front.
    int renderQueue() const;
    void SetRenderQueue(int queue);
    bool isTransparent() const { return renderQueue() >= 3000; }
    BlendMode blend() const;
    void SetBlend(BlendMode mode);
    CullMode cull = CullMode::Back;
    bool enableInstancing = true;

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    void Touch() { ++version_; }
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Vector4> values_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
    std::optional<BlendMode> blend_;
    static std::uint64_t NextId();
    OwnId<&Material::NextId> id_;
    PerObject<std::uint64_t, 1> version_;
};

}  // namespace engine
