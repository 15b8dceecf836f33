// The data box of the main window drawn on a page: the printer page of Print Screen or the
// hidden picture that Print Screen saves as a bitmap. The titles come from the records, every
// other line from the captions and texts that the data box on screen, the result caption and
// the end of a run have put into the window's controls; the window hands those over as
// DataBoxTexts, so this routine needs no window.
#pragma once

#include <string>

#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// Captions (labels) and texts (boxes) of the data box controls, named after the controls.
struct DataBoxTexts {
  std::string frameCaption = "Miscellanea";  // frm_DBox
  std::string crackLoading;                  // CrLO
  std::string crackA0, crackA1;              // Crack_a(0), Crack_a(1)
  std::string crackAT0, crackAT1;            // Crack_aT(0), Crack_aT(1)
  std::string crackAc0, crackAc1;            // Crack_ac(0), Crack_ac(1)
  std::string crackAcT;                      // Crack_acT
  std::string distr0, distr1;                // Crack_distr(0), Crack_distr(1)
  std::string step, stepT;                   // CrackSt, CrackStT
  std::string acr0, acr1;                    // CrackACR(0), CrackACR(1)
  std::string result;                        // Result
};

// The box of the data box on a page: width, height, left offset from the target's left edge,
// bottom offset from its bottom edge, and the font factor, for the target's size Wp x Hp.
// The printer page sizes the box by the ratio height / width of its sheet (the paper, of
// which Wp x Hp is the printable area); the hidden picture (any other target kind) by fixed
// shares and the font scale factor of the display.
struct DataBoxPageBox {
  double width = 0, height = 0, left = 0, bottom = 0, font = 1;
};
DataBoxPageBox DataBoxPageGeometry(const State& state, platform::draw::TargetKind kind,
                                   double pageWidth, double pageHeight, double sheetRatio);

// Draws the framed box with its caption and the lines of the committed target. Leaves the
// target scaled with (0, 0) at the box's bottom-left corner and y upwards.
void PrintDataBox(platform::draw::DrawTarget& target, const State& state,
                  const DataBoxTexts& texts);

}  // namespace kavro::inputs
