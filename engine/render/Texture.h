#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PerObject.h"

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 picture kept on the CPU. The GL backend uploads it on first use and again whenever
// version() changes, so editing pixels and calling MarkChanged() is all a caller does. Rows are
// stored top row first, as in image files; texture coordinate v = 0 is the bottom row.
class Texture {
public:
    Texture() = default;
    // A copy is a new texture with its own id.
    Texture(const Texture& other) = default;
    Texture& operator=(const Texture& other) = delete;
    ~Texture();
    Texture(int width, int height, Color fill = Color::White());
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Loads a PNG/JPEG file. On a missing or broken file it logs and returns null.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // A picture drawn in code one stored row at a time: `paintRow(row, rgba)` fills the row's
    // width x 4 bytes (row 0 is the top). It is painted when its pixels are first asked for
    // (a screen that never shows costs nothing), or ahead of that when PrepareAhead asks.
    using RowPainter = std::function<void(int row, std::uint8_t* rgba)>;
    static std::shared_ptr<Texture> PaintedOnFirstUse(int width, int height, RowPainter paintRow);
    // Whether the pixels are complete (a painted texture not used so far has none).
    bool painted() const { return !painter_; }
    // Paints up to `rows` more rows ahead of use; true once the picture is complete.
    bool PaintRowsAhead(int rows);
    // Asks for a texture of a screen that will show (the level's end) to be painted and sent to
    // the card a little each frame from now, so its first showing does not wait for it.
    static void PrepareAhead(const std::shared_ptr<Texture>& texture);
    // The oldest texture asked for that still lives, taken off the list; null when none is left.
    static std::shared_ptr<Texture> TakeNextToPrepare();
    // A shared 1x1 white texture (what a null texture draws as).
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const {
        Paint();
        return pixels_;
    }
    // Editable pixels: call MarkChanged() afterwards.
    std::vector<std::uint8_t>& mutablePixels() {
        Paint();
        return pixels_;
    }
    void MarkChanged();
    // Only `rowCount` stored rows from `firstRow` changed: a backend sends just those again.
    void MarkRowsChanged(int firstRow, int rowCount);
    // The stored rows changed since `version`, as [first, end); none when a whole change is
    // among them or they go back further than the texture remembers.
    std::optional<std::pair<int, int>> RowsChangedSince(std::uint64_t version) const;
    std::uint64_t version() const { return version_; }
    // Unique per texture, for caches that must not mistake a new texture for a freed one.
    std::uint64_t id() const { return id_; }

    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;

    // Ids of the textures freed since the last call, kept while a backend watches for them
    // (its copies on the graphics card go with them).
    static void WatchFrees(bool watch);
    static std::vector<std::uint64_t> TakeFreedIds();

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::string name;

private:
    void Paint() const {
        if (painter_) PaintNow();
    }
    void PaintNow() const;
    void PaintRows(int rows) const;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable RowPainter painter_;  // set until every row is painted
    mutable int paintedRows_ = 0;
    PerObject<std::uint64_t, 1> version_;
    struct ChangedRows {
        std::uint64_t version;
        int first, end;
    };
    // The latest changes that touched only some rows, oldest first, one per version.
    PerObject<std::vector<ChangedRows>> changedRows_;
    static std::uint64_t NextId();
    OwnId<&Texture::NextId> id_;
};

}  // namespace engine
