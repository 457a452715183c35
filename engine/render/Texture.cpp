/*
 * Holds RGBA8 pixels, painted lazily when a row painter was given, and tracks changes for caches
 * elsewhere. Reading or editing a pixel finishes the painting first. An edit raises version_, and
 * row edits also leave a range, which RowsChangedSince() merges for a consumer that remembers the
 * version it last saw. Static lists shared by all textures carry freed ids and the textures queued
 * for early painting.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/PictureFile.h"

namespace engine {

namespace {
// Adding 0.5 rounds to nearest instead of cutting: 0.5 becomes 127.5 + 0.5 = 128. Clamping first
// keeps the cast within 0..255.
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::uint64_t Texture::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

namespace {
int& FreeWatchers() {
    static int watchers = 0;
    return watchers;
}
std::vector<std::uint64_t>& FreedIds() {
    static std::vector<std::uint64_t> ids;
    return ids;
}
std::vector<std::weak_ptr<Texture>>& ToPrepare() {
    static std::vector<std::weak_ptr<Texture>> textures;
    return textures;
}
constexpr std::size_t kRememberedRowChanges = 64;
}  // namespace

Texture::~Texture() {
    // Ids are kept only while someone watches; with no reader the list would grow with each freed
    // texture.
    if (FreeWatchers() > 0) FreedIds().push_back(id_);
}

void Texture::WatchFrees(bool watch) {
    FreeWatchers() += watch ? 1 : -1;
    // When the last watcher leaves, untaken ids are dropped, so a later watcher starts with an
    // empty list.
    if (FreeWatchers() <= 0) {
        FreeWatchers() = 0;
        FreedIds().clear();
    }
}

std::vector<std::uint64_t> Texture::TakeFreedIds() {
    return std::exchange(FreedIds(), {});
}

void Texture::MarkChanged() {
    ++version_;
    // An empty row list makes RowsChangedSince() return nullopt, which stands for a whole change.
    changedRows_.clear();
}

void Texture::MarkRowsChanged(int firstRow, int rowCount) {
    const int first = std::clamp(firstRow, 0, height_);
    // Cuts the range to the picture: with height 10, row 8 and count 5 give [8, 10). A negative
    // count gives an empty range, still recorded so that versions in the list stay consecutive.
    const int end = std::clamp(firstRow + std::max(rowCount, 0), first, height_);
    ++version_;
    auto& changes = changedRows_.held();
    changes.push_back({version_, first, end});
    if (changes.size() > kRememberedRowChanges) changes.erase(changes.begin());
}

std::optional<std::pair<int, int>> Texture::RowsChangedSince(std::uint64_t version) const {
    const auto& changes = changedRows_.held();
    // The list must reach back to version + 1: if its oldest entry is version 5, a caller at 4
    // gets an answer but a caller at 3 does not, since change 4 is no longer known.
    if (changes.empty() || changes.front().version > version + 1 ||
        changes.back().version != version_)
        return std::nullopt;
    // Starts inverted, so the first range kept sets both ends; if none is kept, the result becomes
    // {0, 0}.
    std::pair<int, int> rows{height_, 0};
    for (const ChangedRows& c : changes) {
        if (c.version <= version || c.first >= c.end) continue;
        rows.first = std::min(rows.first, c.first);
        rows.second = std::max(rows.second, c.end);
    }
    if (rows.first >= rows.second) rows = {0, 0};
    return rows;
}

Texture::Texture(int width, int height, Color fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(std::size_t(width_) * height_ * 4);
    // The colour is converted once: a glyph atlas page is a million pixels.
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], rgba, 4);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    SetPixels(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    std::string why;
    std::optional<Picture> picture = ReadPictureFile(path, PictureLimits{}, why);
    if (!picture) {
        Debug::LogWarning("Texture: cannot load \"" + path + "\": " + why);
        return nullptr;
    }
    auto texture =
        std::make_shared<Texture>(picture->width, picture->height, std::move(picture->rgba));
    texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::PaintedOnFirstUse(int width, int height, RowPainter paintRow) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    if (!paintRow || texture->width_ == 0 || texture->height_ == 0) return texture;
    texture->painter_ = std::move(paintRow);
    return texture;
}

void Texture::PaintRows(int rows) const {
    if (!painter_) return;
    if (pixels_.empty()) pixels_.assign(std::size_t(width_) * height_ * 4, 0);
    // Resumes at paintedRows_ and stops at the last row: with 90 of 100 rows done, asking for 30
    // paints 10.
    const int end = std::min(height_, paintedRows_ + std::max(rows, 0));
    for (; paintedRows_ < end; ++paintedRows_)
        painter_(paintedRows_, &pixels_[std::size_t(paintedRows_) * width_ * 4]);
    // Dropping the painter is what makes painted() true, and it releases whatever the painter
    // captured.
    if (paintedRows_ >= height_) painter_ = nullptr;
}

void Texture::PaintNow() const {
    PaintRows(height_);
}

bool Texture::PaintRowsAhead(int rows) {
    PaintRows(rows);
    return painted();
}

void Texture::PrepareAhead(const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    auto& queue = ToPrepare();
    // The queue holds weak pointers, so waiting here does not keep a texture alive; dead entries
    // are swept on each call.
    std::erase_if(queue, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    for (const auto& queued : queue)
        if (queued.lock() == texture) return;
    queue.push_back(texture);
}

std::shared_ptr<Texture> Texture::TakeNextToPrepare() {
    auto& queue = ToPrepare();
    while (!queue.empty()) {
        std::shared_ptr<Texture> next = queue.front().lock();
        queue.erase(queue.begin());
        if (next) return next;
    }
    return nullptr;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::White());
    return white;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t expected = std::size_t(width) * height * 4;
    if (rgba.size() != expected) {
        Debug::LogWarning("Texture: pixel buffer of " + std::to_string(rgba.size()) +
                          " bytes does not match " + std::to_string(width) + "x" +
                          std::to_string(height) + "; padding with white");
        // This also cuts a buffer that is too long. A 2x2 picture needs 16 bytes, so 12 given
        // leave the last pixel opaque white.
        rgba.resize(expected, 255);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    painter_ = nullptr;
    paintedRows_ = height;
    MarkChanged();
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Painting must come first: until then the buffer may be empty, and a later painter run could
    // overwrite this pixel.
    Paint();
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkRowsChanged(y, 1);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    Paint();
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
