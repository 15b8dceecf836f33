// A recording target that also keeps where each text lands on the surface, in device pixels,
// whatever the scale in force when it was printed: a test can tell whether two texts of a
// drawing stand over each other. A text's box runs from its first to its last visible
// character (blanks around it are no ink), one line high, in the recording target's
// fixed-pitch metric (recording_target.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"

namespace platform::draw::testing {

struct TextBox {
  std::string text;  // without its outer blanks
  double left, top, right, bottom;  // device pixels
};

class TextBoxTarget : public RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;

  const std::vector<TextBox>& boxes() const { return boxes_; }

  bool HasText(const std::string& text) const {
    for (const TextBox& b : boxes_) {
      if (b.text == text) return true;
    }
    return false;
  }
  bool HasTextHolding(const std::string& part) const {
    for (const TextBox& b : boxes_) {
      if (b.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Each pair of texts whose boxes share more than `slack` pixels across and down, as
  // "A" over "B"; the same text printed again in the same place is one text.
  // Only texts starting left of `leftOf` pixels count when it is given.
  std::vector<std::string> Overlaps(double slack = 0.5, double leftOf = 1e300) const {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
        const TextBox& a = boxes_[i];
        const TextBox& b = boxes_[j];
        if (a.left >= leftOf || b.left >= leftOf) continue;
        if (a.text == b.text && a.left == b.left && a.top == b.top) continue;
        const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        if (across > slack && down > slack) {
          found.push_back("\"" + a.text + "\" over \"" + b.text + "\"");
        }
      }
    }
    return found;
  }

 protected:
  void RenderText(const TextOp& op) override {
    RecordingTarget::RenderText(op);
    const std::size_t first = op.text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::size_t last = op.text.find_last_not_of(' ');
    const std::string ink = op.text.substr(first, last - first + 1);
    const double lead = TextWidthTwips(op.text.substr(0, first), op.font) / TwipsPerPixelX();
    const double left = ToDeviceX(op.x) + lead;
    const double top = ToDeviceY(op.y);
    boxes_.push_back({ink, left, top, left + TextWidthTwips(ink, op.font) / TwipsPerPixelX(),
                      top + LineHeightTwips(op.font) / TwipsPerPixelY()});
  }

 private:
  std::vector<TextBox> boxes_;
};

}  // namespace platform::draw::testing
