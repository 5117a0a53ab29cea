#pragma once
// A box of text drawn in DejaVu Sans. Its bounds are the box.

#include <cstdint>
#include <string>

#include "runtime/display/display_object.h"

namespace wh {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;
    uint32_t color = 0xFF000000;  // ARGB, not premultiplied
    bool bold = false;
    TextAlign align = TextAlign::Left;
};

class TextField : public DisplayObject {
  public:
    std::string text;  // UTF-8; '\n' breaks lines
    TextFormat format;
    double width = 100;
    double height = 20;
    bool wordWrap = false;

  protected:
    void addOwnBounds(const Matrix& m, BoundsBuilder& out) const override;
    bool hitsOwnContent(Point local, bool shapeFlag) const override;
};

}  // namespace wh
