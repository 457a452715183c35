/*
 * Keeps a material's own shader inputs by name, numbers and colours alike as Vector4 and textures
 * in a separate map, beside its keywords, queue and blend mode. Each setter ends in Touch(), so
 * code that changes this state directly has to call it too. FindValue falls back to the shader
 * globals, while the Get methods look only at the material itself.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextMaterialId() {
    // Atomic, so materials made on different threads get different ids; counting starts at 1,
    // which leaves 0 unused.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

std::uint64_t Material::NextId() {
    return NextMaterialId();
}

// A null shader becomes "Lit", which must therefore be findable: renderQueue() uses shader_
// without a null check.
Material::Material(std::shared_ptr<Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::Find("Lit")) {}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

std::shared_ptr<Material> Material::Lit(const Color& color, float glossiness) {
    auto material = std::make_shared<Material>("Lit");
    material->SetColor(color);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::Find("Lit");
    Touch();
}

void Material::SetFloat(const std::string& property, float value) {
    values_[property] = Vector4(value, 0, 0, 0);
    Touch();
}
void Material::SetVector(const std::string& property, const Vector4& value) {
    values_[property] = value;
    Touch();
}
void Material::SetColor(const std::string& property, const Color& value) {
    values_[property] = value.ToVector();
    Touch();
}
void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    textures_[property] = std::move(texture);
    Touch();
}

// The material's own value wins over a global of the same name.
std::optional<Vector4> Material::FindValue(const std::string& property) const {
    auto it = values_.find(property);
    if (it != values_.end()) return it->second;
    return Shader::FindGlobal(property);
}

float Material::GetFloat(const std::string& property) const {
    return GetVector(property).x;
}
// An unset _Color reads as white, so it leaves a product unchanged; other unset names read as
// zero. HasProperty tells unset from zero.
Vector4 Material::GetVector(const std::string& property) const {
    auto it = values_.find(property);
    if (it != values_.end()) return it->second;
    if (property == "_Color") return Vector4(1);
    return Vector4(0);
}
Color Material::GetColor(const std::string& property) const {
    return Color::FromVector(GetVector(property));
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}
bool Material::HasProperty(const std::string& property) const {
    return values_.count(property) > 0 || textures_.count(property) > 0;
}

// Touches only when the set really changes, so enabling a keyword twice counts as one change.
void Material::EnableKeyword(const std::string& keyword) {
    if (keywords_.insert(keyword).second) Touch();
}
void Material::DisableKeyword(const std::string& keyword) {
    if (keywords_.erase(keyword) > 0) Touch();
}
bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return keywords_.count(keyword) > 0;
}

// A negative queue means the shader's own, so SetRenderQueue(-1) undoes an override.
int Material::renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}
void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Touch();
}
BlendMode Material::blend() const {
    if (blend_) return *blend_;
    return isTransparent() ? BlendMode::Alpha : BlendMode::Opaque;
}
void Material::SetBlend(BlendMode mode) {
    blend_ = mode;
    Touch();
}

}  // namespace engine
