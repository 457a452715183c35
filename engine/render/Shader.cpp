/*
 * Holds the built-in shader table and the global values that shaders read by name. Find looks a
 * shader up in the table, and activeLOD picks its detail level under two caps. The global setters
 * store into two maps, one for vectors and one for textures, and raise globalsVersion_ when
 * something changes; floats and colors go through the vector map.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Globals {
    std::unordered_map<std::string, Vector4> values;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
};
// Created on first use, so it is ready even for callers that run during static initialization.
Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

// "Lit" has to stay first, because Find falls back to the front entry.
const std::vector<std::shared_ptr<Shader>>& BuiltIns() {
    static const std::vector<std::shared_ptr<Shader>> shaders = {
        std::make_shared<Shader>(
            "Lit", ShaderProgram::Lit,
            std::vector<int>{shaderlod::kLitFull, shaderlod::kLitDiffuse, shaderlod::kLitVertex},
            2000),
        std::make_shared<Shader>(
            "Lit/Bend", ShaderProgram::Lit,
            std::vector<int>{shaderlod::kLitFull, shaderlod::kLitDiffuse, shaderlod::kLitVertex},
            2000, true),
        std::make_shared<Shader>("Unlit", ShaderProgram::Unlit, std::vector<int>{100}, 2000),
        std::make_shared<Shader>("Unlit/Transparent", ShaderProgram::Unlit, std::vector<int>{100},
                                 3000),
        std::make_shared<Shader>("Sprite", ShaderProgram::Unlit, std::vector<int>{100}, 3000),
        std::make_shared<Shader>("Particles", ShaderProgram::Particles, std::vector<int>{100},
                                 3000),
    };
    return shaders;
}

}  // namespace

Shader::Shader(std::string name, ShaderProgram program, std::vector<int> lods, int renderQueue,
               bool bendsVertices)
    : name_(std::move(name)),
      program_(program),
      lods_(std::move(lods)),
      renderQueue_(renderQueue),
      bendsVertices_(bendsVertices) {
    // activeLOD takes the first level that fits, which is the highest only while the list is
    // sorted downward.
    std::sort(lods_.begin(), lods_.end(), std::greater<int>());
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    for (const auto& shader : BuiltIns())
        if (shader->name() == name) return shader;
    Debug::LogWarning("Shader \"" + std::string(name) + "\" not found; using \"Lit\"");
    return BuiltIns().front();
}

// With levels 600, 300 and 150, a cap of 400 gives 300, and a cap of 100 gives 150 because no
// level fits. A shader without levels gives 0.
int Shader::activeLOD() const {
    const int cap = std::min(maximumLOD, globalMaximumLOD_);
    for (int lod : lods_)
        if (lod <= cap) return lod;
    return lods_.empty() ? 0 : lods_.back();
}

// The number sits in x, where GetGlobalFloat reads it. Floats, vectors and colors share one set of
// names, so setting a float replaces a vector of the same name.
void Shader::SetGlobalFloat(const std::string& name, float value) {
    SetGlobalVector(name, Vector4(value, 0, 0, 0));
}
void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    // A name set for the first time raises the version even when its value is zero, since
    // FindGlobal tells a set zero from an unset name.
    auto [it, added] = TheGlobals().values.try_emplace(name, value);
    if (!added && it->second == value) return;  // set each frame to the same: no new picture
    it->second = value;
    ++globalsVersion_;
}
void Shader::SetGlobalColor(const std::string& name, const Color& value) {
    SetGlobalVector(name, value.ToVector());
}
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // An unknown name gets a null slot here, so setting null on it returns early and leaves the
    // version alone.
    std::shared_ptr<Texture>& slot = TheGlobals().textures[name];
    if (slot == texture) return;
    slot = std::move(texture);
    ++globalsVersion_;
}
std::optional<Vector4> Shader::FindGlobal(const std::string& name) {
    auto& values = TheGlobals().values;
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}
float Shader::GetGlobalFloat(const std::string& name) {
    return FindGlobal(name).value_or(Vector4(0)).x;
}
Vector4 Shader::GetGlobalVector(const std::string& name) {
    return FindGlobal(name).value_or(Vector4(0));
}
Color Shader::GetGlobalColor(const std::string& name) {
    return Color::FromVector(FindGlobal(name).value_or(Vector4(0)));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) {
    auto& textures = TheGlobals().textures;
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}
// The version goes up even if nothing was set.
void Shader::ClearGlobals() {
    TheGlobals().values.clear();
    TheGlobals().textures.clear();
    ++globalsVersion_;
}

}  // namespace engine
