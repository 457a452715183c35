#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right,
// Top, Left (the direction from the centre the sweep starts at).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or a plain colour without one) filling its rectangle; a filled image shows only a
// part of itself, from one edge or sweeping around the centre (the hearts, progress rings).
class Image : public ComponentOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // a FillOrigin or RadialOrigin value for the method
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Shorthand: a filled image of that method, origin and amount.
    void SetFilled(FillMethod method, int origin, float amount);

    void BuildQuads(const UiDrawContext& context, std::vector<OverlayQuad>& out) override;

private:
    void BuildRadial(const UiDrawContext& context, Vector2 min, Vector2 max, Vector2 uvMin,
                     Vector2 uvMax, Color tint, const std::shared_ptr<Texture>& texture,
                     std::vector<OverlayQuad>& out) const;
    float fillAmount_ = 1;
};

// Asks for the pictures of every image under `root`, shown or hidden, to be painted and sent to
// the card ahead of their first showing (Texture::PrepareAhead): for a screen that will show.
void PrepareImagesAhead(const GameObject& root);

}  // namespace engine
