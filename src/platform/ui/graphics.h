#pragma once
// What the UI draws: images (sprite, colour, fill), raw images, text labels. The desktop front-end reads
// these through the draw list (ui::build_draw_list); sprites, textures and fonts are referred to by name
// and the front-end maps the names to images. Headless, nothing is drawn and everything else holds.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/layout.h"

namespace ui {

// The base of everything that draws on a canvas.
class Graphic : public core::Component {
public:
    core::Color color = core::Color::white();
    // Takes pointer presses (and so blocks what lies under it), even when fully transparent.
    bool raycast_target = true;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, by method:
//   Horizontal: 0 left, 1 right.              Vertical: 0 bottom, 1 top.
//   Radial90 (about a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (about an edge's midpoint): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (about the centre, starting towards): 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    float fill_amount() const { return fill_amount_; }
    // Kept within 0..1; not-a-number is refused (logged) and the fill stays as it was.
    void set_fill_amount(float amount);

private:
    float fill_amount_ = 1.0f;
};

// A texture drawn as it is, with the part of it given by uv_rect (0..1 of the texture, y down).
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uv_rect{{0, 0}, {1, 1}};
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    std::string font;       // empty: the default font
    int font_size = 24;     // reference pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
};

struct FillVertex {
    Vector2 position;  // same units as the rect given
    Vector2 uv;        // 0..1 across the rect, y down
};

// The visible part of `image` drawn in `rect`, as a triangle fan around the first vertex; empty when
// nothing shows. A simple image, or a filled one at 1, is its whole rectangle.
std::vector<FillVertex> fill_shape(const Image& image, const Rect& rect);

}  // namespace ui
