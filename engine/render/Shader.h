#pragma once
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// The families of shader programs the renderer has.
enum class ShaderProgram { Lit, Unlit, Particles };

// A named shader: which program family it uses, its levels of detail (cheaper variants at
// lower numbers) and the render queue its materials start with. Shaders are built in and
// found by name; values every shader can read are set with the Global setters.
class Shader {
public:
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& name() const { return name_; }
    ShaderProgram program() const { return program_; }
    int renderQueue() const { return renderQueue_; }
    // Moves its vertices by the bend values ("_BendAmount", "_BendOrigin", "_BendHeight",
    // "_BendFalloff", "_Power", "_Center") before lighting them: the "Lit/Bend" shader.
    bool bendsVertices() const { return bendsVertices_; }
    // Levels of detail, highest first.
    const std::vector<int>& lods() const { return lods_; }
    // The level in force: the highest not above this shader's cap and the global cap (the
    // lowest level when every level is above the caps).
    int activeLOD() const;
    int maximumLOD = INT_MAX;

    // Values every shader reads by name unless its material sets its own.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static float GetGlobalFloat(const std::string& name);     // 0 when unset
    static Vector4 GetGlobalVector(const std::string& name);  // zero when unset
    static Color GetGlobalColor(const std::string& name);     // clear when unset
    static std::optional<Vector4> FindGlobal(const std::string& name);
    static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);
    static void ClearGlobals();
    // Changes whenever a global value or texture does (the renderer redraws on a change).
    static std::uint64_t globalsVersion() { return globalsVersion_; }

    // Caps every shader's level of detail; INT_MAX is no cap.
    static int globalMaximumLOD() { return globalMaximumLOD_; }
    static void SetGlobalMaximumLOD(int lod) { globalMaximumLOD_ = lod; }

    Shader(std::string name, ShaderProgram program, std::vector<int> lods, int renderQueue,
           bool bendsVertices = false);

private:
    std::string name_;
    ShaderProgram program_;
    std::vector<int> lods_;
    int renderQueue_;
    bool bendsVertices_ = false;
    static inline int globalMaximumLOD_ = INT_MAX;
    static inline std::uint64_t globalsVersion_ = 1;
};

// Levels of detail of the built-in lit shader, from richest to cheapest.
namespace shaderlod {
constexpr int kLitFull = 600;     // per-pixel light with highlights, spot light, shadows
constexpr int kLitDiffuse = 300;  // per-pixel diffuse, spot light, shadows
constexpr int kLitVertex = 150;   // per-vertex diffuse from the directional light only
}  // namespace shaderlod

}  // namespace engine
