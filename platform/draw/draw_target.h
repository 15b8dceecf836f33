// The one drawing interface of both programs: a picture box of a window, a printer page or a
// hidden picture saved as a bitmap. Every sketch, diagram, page and report picture draws on a
// DrawTarget, so one routine serves the screen, the printer and the exported image.
//
// The model is the classic picture box:
// - A user scale maps user coordinates onto the drawing surface. Scale(x1, y1, x2, y2) puts
//   (x1, y1) at the top-left corner and (x2, y2) at the bottom-right corner, so y grows
//   upwards when y2 < y1. Without a user scale the unit is the twip (1/1440 inch) with the
//   origin at the top-left corner.
// - Every primitive draws from or to the current point (CurrentX, CurrentY) and leaves it at
//   its end; Print places text with its top-left corner at the current point.
// - Colours are 0x00BBGGRR (red in the lowest byte).
// - DrawWidth is in device pixels; everything else is in user units.
//
// The base class keeps the state and the scale; each kind of target implements the Render*
// hooks. The hooks receive user coordinates together with the state in force, and may use
// ToDeviceX/ToDeviceY to map them; the recording target for tests keeps them as they come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::draw {

using Color = std::uint32_t;  // 0x00BBGGRR

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

// What the target is. Some drawings differ on the printer (no screen-only boxes, font factor 1).
enum class TargetKind { ScreenPicture, PrinterPage, Bitmap };

// Line styles (the numbers are the classic DrawStyle values).
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Transparent = 5,
                       InsideSolid = 6 };

// Fill of boxes drawn with Line(..., LineKind::Box) and of circles (classic FillStyle values;
// the programs use Solid and Transparent).
enum class FillStyle { Solid = 0, Transparent = 1 };

// Segment: a straight line; Box: the outline of the rectangle with the two points as corners;
// FilledBox: the rectangle filled with the line colour.
enum class LineKind { Segment, Box, FilledBox };

// Units of the scale (the classic ScaleMode values): User after Scale(...), Twip, Pixel.
enum class ScaleMode { User = 0, Twip = 1, Pixel = 3 };

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

// The pen and fill state in force for one primitive.
struct PenState {
  int drawWidth = 1;  // device pixels
  DrawStyle drawStyle = DrawStyle::Solid;
  FillStyle fillStyle = FillStyle::Transparent;
  Color fillColor = kBlack;
  bool operator==(const PenState&) const = default;
};

struct LineOp {
  double x1, y1, x2, y2;  // user units
  Color color;
  LineKind kind;
  PenState pen;
};

struct CircleOp {
  double x, y;  // centre, user units
  // Radius of the longer axis of the ellipse (x when aspect <= 1, y when aspect > 1),
  // measured in user x units as the classic Circle statement did.
  double radius;
  Color color;
  // Arc bounds in radians, counter-clockwise from the positive x direction as seen on the
  // surface; absent means a whole ellipse. A negative bound also draws the radius to that end.
  std::optional<double> start, end;
  double aspect;  // height over width of the ellipse as seen on the surface (1 = circle)
  PenState pen;
};

struct PointOp {
  double x, y;
  Color color;
  int drawWidth;
};

// A path of segments from (x0, y0) through the `count` points (xs[i], ys[i]) in turn.
struct PathOp {
  double x0, y0;  // user units
  const double* xs;
  const double* ys;
  std::size_t count;
  Color color;
  PenState pen;
};

struct TextOp {
  double x, y;  // top-left corner of the text, user units
  std::string text;  // UTF-8
  Font font;
  Color color;
  bool transparent;  // FontTransparent: no background box behind the text
};

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // --- What the target is and how big it is.
  virtual TargetKind Kind() const = 0;
  // Size of the drawing surface (picture's inner area, printable page, bitmap) in twips.
  virtual double SurfaceWidthTwips() const = 0;
  virtual double SurfaceHeightTwips() const = 0;
  // Height / width of the sheet the surface lies on: of the whole paper on a printer, whose
  // printable surface is smaller by the printer's margins; of the surface itself elsewhere.
  // Page layouts choose their arrangement by the sheet, as the classic Printer's Height and
  // Width gave it.
  virtual double SheetHeightToWidth() const;
  // Twips per device pixel in x and y (15 on the screen at 96 dpi; 1440/dpi on a printer).
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;

  // --- The scale.
  void Scale(double x1, double y1, double x2, double y2);
  // Back to the unit of `mode` (Twip or Pixel) with the origin at the top-left corner.
  void SetScaleMode(ScaleMode mode);
  ScaleMode GetScaleMode() const { return scaleMode_; }
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const { return scaleWidth_; }    // negative when x grows leftwards
  double ScaleHeight() const { return scaleHeight_; }  // negative when y grows upwards
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);

  // User units of one device pixel across and down (always positive).
  double PixelWidth() const;
  double PixelHeight() const;
  // A width in user units converted to device pixels (the picture box's ScaleX to pixels).
  double WidthToPixels(double userWidth) const;
  double HeightToPixels(double userHeight) const;
  // User coordinates to device pixels (fractional; 0,0 the top-left corner of the surface).
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  double FromDeviceX(double px) const;
  double FromDeviceY(double py) const;

  // --- The current point.
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }
  void MoveTo(double x, double y) { currentX_ = x; currentY_ = y; }

  // --- Pen, fill, font and colours.
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { foreColor_ = c; }
  Color BackColor() const { return backColor_; }
  // Setting the back colour of a picture clears it, as the classic picture box did.
  void SetBackColor(Color c);
  Color FillColor() const { return pen_.fillColor; }
  void SetFillColor(Color c) { pen_.fillColor = c; }
  FillStyle GetFillStyle() const { return pen_.fillStyle; }
  void SetFillStyle(FillStyle s) { pen_.fillStyle = s; }
  int DrawWidth() const { return pen_.drawWidth; }
  void SetDrawWidth(int pixels) { pen_.drawWidth = pixels < 1 ? 1 : pixels; }
  DrawStyle GetDrawStyle() const { return pen_.drawStyle; }
  void SetDrawStyle(DrawStyle s) { pen_.drawStyle = s; }
  const PenState& Pen() const { return pen_; }

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f) { font_ = f; }
  void SetFontName(std::string name) { font_.name = std::move(name); }
  void SetFontSize(double points) { font_.size = points; }
  void SetFontBold(bool b) { font_.bold = b; }
  void SetFontItalic(bool b) { font_.italic = b; }
  void SetFontUnderline(bool b) { font_.underline = b; }
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool b) { fontTransparent_ = b; }

  // --- Primitives. A colour left out is the ForeColor.
  // Line (x1,y1)-(x2,y2): segment, box or filled box; the current point ends at (x2, y2).
  void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = {},
            LineKind kind = LineKind::Segment);
  // Line -(x2,y2): from the current point.
  void LineTo(double x2, double y2, std::optional<Color> color = {},
              LineKind kind = LineKind::Segment);
  // LineTo through each point (xs[i], ys[i]) in turn, in one call: the same segments in the
  // same order, which a target may draw without a call for each. The current point ends at
  // the last point. The two spans have the same length; extra points of the longer are left.
  void PathTo(std::span<const double> xs, std::span<const double> ys,
              std::optional<Color> color = {});
  // One point (a dot DrawWidth pixels wide); the current point moves there.
  void PSet(double x, double y, std::optional<Color> color = {});
  // Circle, ellipse or arc centred at (x, y); the current point moves to the centre.
  void Circle(double x, double y, double radius, std::optional<Color> color = {},
              std::optional<double> start = {}, std::optional<double> end = {},
              double aspect = 1.0);

  // Print text at the current point (its top-left corner). With endLine the current point
  // goes to the start of the next line: CurrentX = ScaleLeft and CurrentY one text height
  // further down the surface (also when y grows upwards); otherwise CurrentX advances by
  // TextWidth(text) and CurrentY stays. Line breaks inside the text start new lines.
  void Print(std::string_view text, bool endLine = true);
  // Width of a text and height of one line in user units, in the current font. Both are
  // magnitudes (positive) whatever the direction of the scale.
  double TextWidth(std::string_view text);
  double TextHeight(std::string_view text = "X");

  // Colour at a point, or -1 when the point lies outside the surface or the target cannot
  // be read back (the printer).
  std::int64_t Point(double x, double y);

  // Clears the surface to the BackColor and puts the current point at (ScaleLeft, ScaleTop).
  void Cls();

 protected:
  DrawTarget() = default;
  // Targets call this once their surface size is known (and again when it changes) so that
  // the scale matches the surface; a user scale is kept, a twip or pixel scale follows.
  void SurfaceResized();

  virtual void RenderLine(const LineOp& op) = 0;
  // By default RenderLine of each segment in turn.
  virtual void RenderPath(const PathOp& op);
  virtual void RenderCircle(const CircleOp& op) = 0;
  virtual void RenderPoint(const PointOp& op) = 0;
  virtual void RenderText(const TextOp& op) = 0;
  virtual void RenderClear(Color back) = 0;
  // Text metrics in twips for a font.
  virtual double MeasureTextWidthTwips(std::string_view text, const Font& font) = 0;
  virtual double MeasureLineHeightTwips(const Font& font) = 0;
  // The colour at a device pixel, or -1 outside the surface / on a target without read-back.
  virtual std::int64_t ReadPixel(int px, int py) = 0;

 private:
  ScaleMode scaleMode_ = ScaleMode::Twip;
  double scaleLeft_ = 0, scaleTop_ = 0;
  double scaleWidth_ = 1, scaleHeight_ = 1;
  double currentX_ = 0, currentY_ = 0;
  Color foreColor_ = kBlack;
  Color backColor_ = kWhite;
  PenState pen_;
  Font font_;
  bool fontTransparent_ = true;
};

}  // namespace platform::draw
