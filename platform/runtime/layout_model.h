// The layout model of a window: the place, size and font size of each control, keyed by the
// control's name ("frm_analysis", "frm_corner(1)"). Lengths are twips in the coordinates of the
// control's container, font sizes points; 0 means "not set" for the font size. Plain C++: the
// layout programs run over it without a window, and platform/ui applies it to the widgets.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace platform::runtime {

struct ControlGeometry {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double fontSize = 0;
  bool operator==(const ControlGeometry&) const = default;
};

// The scaling statements of the layouts multiply one property and store it back as a single,
// as the window system held it.
inline void MulLeft(ControlGeometry& g, double x) { g.left = static_cast<float>(g.left * x); }
inline void MulTop(ControlGeometry& g, double y) { g.top = static_cast<float>(g.top * y); }
inline void MulWidth(ControlGeometry& g, double x) { g.width = static_cast<float>(g.width * x); }
inline void MulHeight(ControlGeometry& g, double y) {
  g.height = static_cast<float>(g.height * y);
}

// A value stored back as a single, as the layout statements store it.
inline double Single(double v) { return static_cast<float>(v); }

// The design value of a control: place and size in twips, and the font size, by default the
// caption font of a frame at design size. A function object, so that a layout file can take a
// short local name for it and keep the default font.
struct FrameGeometryMaker {
  static constexpr double kFrameFont = 8.25;
  ControlGeometry operator()(double left, double top, double width, double height,
                             double fontSize = kFrameFont) const {
    return {left, top, width, height, fontSize};
  }
};
inline constexpr FrameGeometryMaker FrameGeometry{};

// One frame of a main window: its name, caption and the container it lies in ("" for the
// main window itself).
struct FrameInfo {
  std::string name;
  std::string caption;
  std::string container;
};

class LayoutModel {
 public:
  // Adds or replaces a control.
  void Set(const std::string& name, const ControlGeometry& geometry) { controls_[name] = geometry; }
  bool Has(const std::string& name) const { return controls_.count(name) != 0; }
  // The control of that name; throws std::out_of_range for an unknown name.
  ControlGeometry& operator[](const std::string& name) {
    auto it = controls_.find(name);
    if (it == controls_.end()) throw std::out_of_range("no control " + name + " in the layout");
    return it->second;
  }
  const ControlGeometry& operator[](const std::string& name) const {
    auto it = controls_.find(name);
    if (it == controls_.end()) throw std::out_of_range("no control " + name + " in the layout");
    return it->second;
  }
  const std::map<std::string, ControlGeometry>& controls() const { return controls_; }
  bool operator==(const LayoutModel&) const = default;

 private:
  std::map<std::string, ControlGeometry> controls_;
};

}  // namespace platform::runtime
