/*
 * Opens one face of a font file and answers glyph, metric and bitmap queries on it through
 * stb_truetype. Open maps the file, or reuses a live mapping of the same path, then tries the
 * collection's faces until one initialises and matches the family. Each face's Impl holds a share
 * of the mapping, because stb_truetype reads the font bytes in place on every query. The mapping
 * table and the face counter are unlocked statics.
 */
#include "engine/ui/FontFace.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// A read-only mapping of a whole font file, shared by the faces of a collection.
class MappedFile {
public:
    static std::shared_ptr<MappedFile> Open(const std::string& path) {
        // Weak entries let the last face unmap the file; a later open of that path then maps it
        // again.
        static std::map<std::string, std::weak_ptr<MappedFile>> open;
        if (auto existing = open[path].lock()) return existing;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat st {};
        // An empty file is refused here because mmap rejects a zero length.
        if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
            ::close(fd);
            return nullptr;
        }
        // The mapping outlives its descriptor, so the descriptor is closed whether or not mmap
        // succeeds.
        void* data = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (data == MAP_FAILED) return nullptr;
        auto file = std::shared_ptr<MappedFile>(new MappedFile(data, std::size_t(st.st_size)));
        open[path] = file;
        return file;
    }
    ~MappedFile() { ::munmap(data_, size_); }
    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    std::size_t size() const { return size_; }

private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    void* data_;
    std::size_t size_;
};

// The name is counted in bytes and not null-terminated. Each pair becomes one character: 00 4E
// gives N, and units outside ASCII become a question mark. Without such a record the result is
// empty.
std::string FamilyName(const stbtt_fontinfo& info) {
    // Name record 1 (family) in the Windows Unicode encoding, English; stored as UTF-16BE.
    int length = 0;
    const char* name = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                               STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
    std::string out;
    for (int i = 0; name && i + 1 < length; i += 2) {
        unsigned code = (unsigned(static_cast<unsigned char>(name[i])) << 8) |
                        static_cast<unsigned char>(name[i + 1]);
        out.push_back(code < 0x80 ? char(code) : '?');
    }
    return out;
}

// Ids start at 1, which leaves 0 free for the null face in the glyph atlas's keys.
std::uint32_t NextFaceId() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace

// info keeps pointers into the mapped bytes, so file must live as long as it does.
struct FontFace::Impl {
    std::shared_ptr<MappedFile> file;
    stbtt_fontinfo info{};
};

// Defined here because destroying the unique_ptr needs the complete Impl.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, const std::string& family) {
    auto file = MappedFile::Open(path);
    if (!file) {
        Debug::LogWarning("Font: cannot open \"" + path + "\"");
        return nullptr;
    }
    int count = stbtt_GetNumberOfFonts(file->data());
    if (count <= 0) {
        Debug::LogWarning("Font: \"" + path + "\" is not a font file");
        return nullptr;
    }
    for (int index = 0; index < count; ++index) {
        int offset = stbtt_GetFontOffsetForIndex(file->data(), index);
        if (offset < 0 || std::size_t(offset) >= file->size()) continue;
        auto impl = std::make_unique<Impl>();
        impl->file = file;
        if (!stbtt_InitFont(&impl->info, file->data(), offset)) continue;
        std::string name = FamilyName(impl->info);
        // The comparison is exact; an empty family accepts the first face that initialises.
        if (!family.empty() && name != family) continue;
        auto face = std::shared_ptr<FontFace>(new FontFace());
        face->family_ = name;
        face->path_ = path;
        face->id_ = NextFaceId();
        stbtt_GetFontVMetrics(&impl->info, &face->ascent_, &face->descent_, &face->lineGap_);
        // Noted once so that fonts with neither table skip the kerning lookup for each pair.
        face->hasKerning_ = impl->info.kern != 0 || impl->info.gpos != 0;
        face->impl_ = std::move(impl);
        return face;
    }
    Debug::LogWarning("Font: \"" + path + "\" has no face \"" + family + "\"");
    return nullptr;
}

int FontFace::FindGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, int(codepoint));
}

// The em square maps to pixelSize: with 1000 units per em, 20 pixels gives a scale of 0.02.
float FontFace::ScaleForSize(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

int FontFace::AdvanceUnits(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance;
}

int FontFace::KernUnits(int glyph1, int glyph2) const {
    if (!hasKerning_) return 0;
    return stbtt_GetGlyphKernAdvance(&impl_->info, glyph1, glyph2);
}

GlyphBitmap FontFace::Rasterize(int glyph, float scale) const {
    GlyphBitmap bitmap;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y down, so a glyph rising above the baseline has a
    // negative y0: from -14 to 2 gives height 16 and yoff -14.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.xoff = x0;
    bitmap.yoff = y0;
    // A glyph without ink, such as a space, keeps empty coverage.
    if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
    bitmap.coverage.assign(std::size_t(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                          bitmap.width, scale, scale, glyph);
    return bitmap;
}

}  // namespace engine
