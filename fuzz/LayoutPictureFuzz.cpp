// Level layout pictures: any bytes are refused or decoded, within the layout size limits.
#include "fuzz/FuzzSupport.h"
#include "game/levels/LayoutImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = game::LoadLayoutImage(fuzz::WriteInput("layout.png", data, size), &error);
    fuzz::Require(image ? error.empty() : !error.empty());
    if (image) {
        fuzz::Require(image->width >= 1 && image->width <= 256);
        fuzz::Require(image->height >= 1 && image->height <= 256);
        fuzz::Require(image->pixels.size() == std::size_t(image->width) * image->height * 4);
    }
    return 0;
}
