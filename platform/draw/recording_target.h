// A drawing target for tests: it draws nothing and records every primitive, with the user
// coordinates it was given and the state in force, so a test can assert on what was drawn.
//
// Numbers a test can work out by hand:
// - The surface is `widthTwips` x `heightTwips` (default 6000 x 4000) with `twipsPerPixel`
//   twips in one device pixel across and down (default 15, i.e. 400 x 266.67 pixels).
// - Text is fixed-pitch: every character (UTF-8 code point) is kCharWidthTwips = 120 twips
//   wide and a line is kLineHeightTwips = 195 twips high at the reference size of 8.25 pt;
//   both scale linearly with the font size (at 16.5 pt: 240 and 390 twips). Name, bold and
//   italic do not matter.
// - Point read-back: a pixel has the colour of the last thing painted over it since the last
//   clear, where only filled boxes (LineKind::FilledBox in the line colour; LineKind::Box
//   with FillStyle::Solid in the FillColor) and PSet dots (the one pixel under the point)
//   paint; otherwise it has the BackColor. A box covers every pixel from the pixel of one
//   corner to the pixel of the other, both included. A printer page has no read-back (-1).
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/draw/draw_target.h"

namespace platform::draw {

// A Cls (also the one done by SetBackColor on a picture): the colour the surface was cleared to.
struct ClearOp {
  Color back;
};

using RecordedOp = std::variant<LineOp, CircleOp, PointOp, TextOp, ClearOp>;

class RecordingTarget : public DrawTarget {
 public:
  static constexpr double kReferenceFontSize = 8.25;  // points
  static constexpr double kCharWidthTwips = 120;      // per character at the reference size
  static constexpr double kLineHeightTwips = 195;     // per line at the reference size

  explicit RecordingTarget(TargetKind kind = TargetKind::ScreenPicture, double widthTwips = 6000,
                           double heightTwips = 4000, double twipsPerPixel = 15);

  TargetKind Kind() const override { return kind_; }
  double SurfaceWidthTwips() const override { return widthTwips_; }
  double SurfaceHeightTwips() const override { return heightTwips_; }
  double TwipsPerPixelX() const override { return twipsPerPixel_; }
  double TwipsPerPixelY() const override { return twipsPerPixel_; }
  // A printer page lies on a sheet larger than its surface: its ratio, once set; until then
  // that of the surface.
  double SheetHeightToWidth() const override {
    return sheetRatio_ > 0 ? sheetRatio_ : DrawTarget::SheetHeightToWidth();
  }
  void SetSheetHeightToWidth(double ratio) { sheetRatio_ = ratio; }

  // Gives the surface a new size, as a resized picture box; a twip or pixel scale follows it,
  // a user scale is kept. What was painted stays.
  void ResizeSurface(double widthTwips, double heightTwips);

  // Everything drawn, in order.
  const std::vector<RecordedOp>& ops() const { return ops_; }
  // The recorded primitives of one kind, in order.
  std::vector<LineOp> lines() const { return OfKind<LineOp>(); }
  std::vector<CircleOp> circles() const { return OfKind<CircleOp>(); }
  std::vector<PointOp> points() const { return OfKind<PointOp>(); }
  std::vector<TextOp> texts() const { return OfKind<TextOp>(); }
  std::vector<ClearOp> clears() const { return OfKind<ClearOp>(); }
  // Forgets what was recorded (not what was painted for the read-back, nor any state).
  void clear() { ops_.clear(); }

  // The width in twips the fixed-pitch metric gives a one-line text in `font`.
  static double TextWidthTwips(std::string_view text, const Font& font);
  static double LineHeightTwips(const Font& font);

 protected:
  void RenderLine(const LineOp& op) override;
  void RenderCircle(const CircleOp& op) override;
  void RenderPoint(const PointOp& op) override;
  void RenderText(const TextOp& op) override;
  void RenderClear(Color back) override;
  double MeasureTextWidthTwips(std::string_view text, const Font& font) override;
  double MeasureLineHeightTwips(const Font& font) override;
  std::int64_t ReadPixel(int px, int py) override;

 private:
  double sheetRatio_ = 0;
  // A painted rectangle of device pixels, corners included.
  struct Patch {
    double left, top, right, bottom;  // whole pixel numbers
    Color color;
  };

  template <typename Op>
  std::vector<Op> OfKind() const {
    std::vector<Op> out;
    for (const RecordedOp& op : ops_) {
      if (const Op* p = std::get_if<Op>(&op)) out.push_back(*p);
    }
    return out;
  }

  void Paint(double x1, double y1, double x2, double y2, Color color);

  TargetKind kind_;
  double widthTwips_, heightTwips_, twipsPerPixel_;
  std::vector<RecordedOp> ops_;
  std::vector<Patch> painted_;  // since the last clear, oldest first
};

}  // namespace platform::draw
