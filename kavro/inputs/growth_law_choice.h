// The crack-growth law chosen for the analysis from the law pop-up of the da/dN window: what
// the choice writes into the committed problem and the analysis material, and what the window
// then shows. The database branch of the same pop-up belongs to the Material Database panel.
#pragma once

#include <string>

namespace kavro {
struct State;
}

namespace kavro::inputs {

// What the da/dN window shows after the choice.
struct AnalysisLawView {
  std::string lawLabel;        // dN(6): "( Walker )"
  std::string segmentCounter;  // dN_CGlaw(0): "1"
  std::string segmentTotal;    // dN_CGlaw(1): "of  2"
  bool steppersShown = false;  // dN_CGlaw(0) and (1): two-parameter and custom laws
  bool neglectEnabled = true;  // chk_neglect
  bool ratioReset = false;     // dNrt shows "0.0"
};

// By the growth-law table (engine/growth_law_table.h): the committed law and the material's
// law name become the choice, the shown segment 1; the segment count becomes the law's
// segmentsOnChoice: 1 (Paris, Forman, Walker), 2 (two-parameter) or, for the custom law, 2 when
// it was 1. Laws that carry R (Forman, Walker, two-parameter) account for the mean stress;
// every law whose R is not typed (all but Paris) works with R = 0. A code outside the table
// changes nothing.
AnalysisLawView ChooseAnalysisGrowthLaw(State& state, int law);

}  // namespace kavro::inputs
