/*
 * Boils a frame plan down to one 64-bit number, so that two plans can be compared without keeping
 * both. The plan is walked in a fixed order and fed to a running hash: settings, lights, shadows,
 * passes, then overlay. Items count only through the shadow and pass lists, so a change to an item
 * in none of them leaves the number alone, and the stats are left out. Objects enter by address
 * and version, so signatures compare only within one run of the program.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// FNV-1a over 64-bit words: plain, and fast enough for a few thousand floats a frame.
class Hasher {
public:
    // The multiply after each xor makes the order of words matter.
    void Word(std::uint64_t word) { hash_ = (hash_ ^ word) * 0x100000001b3ull; }
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            // Copying avoids reading a word from an address that may not be aligned for it.
            std::memcpy(&word, bytes + i, 8);
            Word(word);
        }
        std::uint64_t tail = 0;
        if (size > i) std::memcpy(&tail, bytes + i, size - i);
        // Zero padding alone would make three bytes look like the same three followed by a zero;
        // the low byte of the size tells them apart. Empty input still adds this one word.
        Word(tail ^ (std::uint64_t(size) << 56));
    }
    // Only for types without padding (floats, vectors and matrices of them).
    template <typename T>
    void Plain(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Pointer(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    void Texture(const engine::Texture* texture) {
        Pointer(texture);
        // The version reveals a change made in place, where the address stays the same.
        Word(texture ? texture->version() : 0);
    }
    void Mesh(const engine::Mesh* mesh) {
        Pointer(mesh);
        Word(mesh ? mesh->version() : 0);
    }
    void Material(const engine::Material* material) {
        Pointer(material);
        if (!material) return;
        Word(material->version());
        // Each texture brings its own version, so new contents show even if the material itself
        // was not touched.
        for (const auto& [name, texture] : material->textures())
            Texture(texture.get());
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Hashes the item's contents, not its address, so a plan rebuilt elsewhere in memory can still
// match.
void AddItem(Hasher& h, const FramePlan& plan, const RenderItem& item) {
    h.Mesh(item.mesh);
    h.Material(item.material);
    h.Texture(item.texture);
    h.Plain(item.model);
    // The layer fills the upper half and the order the lower. Going through 32 unsigned bits stops
    // a negative order from spreading into the layer: layer 1 with order -1 gives 0x1FFFFFFFF.
    h.Word(std::uint64_t(item.layer) << 32 ^ std::uint32_t(item.sortingOrder));
    h.Word((item.castShadows ? 1 : 0) | (item.receiveShadows ? 2 : 0));
    // Mesh items have geometry -1 and end here with a zero word.
    if (item.geometry < 0 || item.geometry >= int(plan.geometry.size())) return h.Word(0);
    const GeometryDraw& g = plan.geometry[std::size_t(item.geometry)];
    // Padding bytes have no defined value, so a vertex with any could hash differently from an
    // equal one: 3 + 3 + 2 + 4 floats leave none.
    static_assert(sizeof(DynamicVertex) == 12 * sizeof(float), "vertices hashed as plain floats");
    h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(DynamicVertex));
    h.Bytes(g.indices.data(), g.indices.size() * sizeof(std::uint32_t));
}

void AddBatches(Hasher& h, const std::vector<MeshBatch>& batches) {
    // The count marks where a list ends, so a batch moving into a neighbouring list changes the
    // hash.
    h.Word(batches.size());
    for (const MeshBatch& batch : batches) {
        h.Mesh(batch.mesh);
        h.Material(batch.material);
        h.Bytes(batch.models.data(), batch.models.size() * sizeof(Matrix4));
    }
}

void AddItems(Hasher& h, const FramePlan& plan, const std::vector<const RenderItem*>& items) {
    h.Word(items.size());
    for (const RenderItem* item : items)
        AddItem(h, plan, *item);
}

}  // namespace

std::uint64_t FrameSignature(const FramePlan& plan) {
    Hasher h;
    h.Word(std::uint64_t(std::uint32_t(plan.width)) << 32 | std::uint32_t(plan.height));
    h.Word(plan.instancing ? 1 : 0);
    // Global shader state lives outside the plan but is hashed with it, so changing it changes the
    // signature too.
    h.Word(Shader::globalsVersion());
    h.Word(std::uint64_t(std::int64_t(Shader::globalMaximumLOD())));

    const LightingSetup& l = plan.lighting;
    h.Plain(l.ambient);
    h.Word((l.hasDirectional ? 1 : 0) | (l.hasSpot ? 2 : 0));
    h.Plain(l.directionalDirection);
    h.Plain(l.directionalColor);
    h.Plain(l.spotPosition);
    h.Plain(l.spotDirection);
    h.Plain(l.spotColor);
    h.Plain(l.spotRange);
    h.Plain(l.spotCosOuter);
    h.Plain(l.spotCosInner);

    const ShadowSetup& s = plan.shadows;
    // The flag takes bit 0 and the resolution starts at bit 8: enabled at 2048 gives 524289.
    h.Word((s.enabled ? 1 : 0) | std::uint64_t(std::uint32_t(s.resolution)) << 8);
    h.Plain(s.strength);
    h.Plain(s.bias);
    h.Plain(s.lightViewProjection);
    AddBatches(h, s.casters);
    AddItems(h, plan, s.geometryCasters);

    h.Word(plan.passes.size());
    for (const CameraPass& pass : plan.passes) {
        h.Pointer(pass.camera);
        h.Plain(pass.view);
        h.Plain(pass.projection);
        h.Plain(pass.position);
        h.Plain(pass.background);
        h.Word((pass.clearColor ? 1 : 0) | (pass.clearDepth ? 2 : 0));
        AddBatches(h, pass.opaque);
        AddItems(h, plan, pass.opaqueGeometry);
        AddItems(h, plan, pass.transparent);
    }

    h.Word(plan.overlay.size());
    for (const OverlayQuad& quad : plan.overlay) {
        h.Bytes(quad.corners, sizeof quad.corners);
        h.Bytes(quad.uv, sizeof quad.uv);
        h.Plain(quad.color);
        h.Texture(quad.texture.get());
    }
    return h.value();
}

}  // namespace engine
