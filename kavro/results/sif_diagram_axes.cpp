/*
 * Works out tick steps and scales from the extremes of K and F, draws the axes and returns what is
 * needed to place the curves. The K axis comes first because it fixes the zero line and the height
 * it reaches. The crack-size ticks stand on that line, and the F axis, when there is one, has to
 * fit its own scale to it.
 */
#include "kavro/results/sif_diagram_axes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/report/report_format.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

// Halves go to the even neighbour in the default rounding mode: 0.5 gives 0 and 1.5 gives 2.
double Nearest(double x) { return std::nearbyint(x); }

// The ceiling as the axis step takes it: the whole part, plus 1 when a fraction remains.
double CeilingOf(double x) { return std::ceil(x); }

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

// The minor divisor by the number of steps: ten, five or two minor intervals per step.
int MinorDivisor(double steps) { return steps < 4 ? 1 : steps < 7 ? 2 : 5; }

// The stress intensity axis on the right edge (and the left one under residual stress): the
// step from the extreme of larger magnitude, its labels, ticks and minor ticks. Sets the K
// scale and the zero line in `out`; the height the axis reaches.
double DrawStressIntensityAxis(draw::DrawTarget& t, const SifAxesInput& in, SifAxes& out) {
  const double xL = in.left;
  const double yB = in.bottom;
  const double xR = in.left + in.width;
  const draw::Color frame = in.frameColour;
  const bool residual = in.residualStress == 2;
  const double s = in.sifFactor;
  const char* kMask = "####0";
  float kMax = in.maxK, kMin = in.minK;
  // The extreme of larger magnitude sets the step, so the two trade places when the negative one
  // dominates. The step counts are swapped back further down, so that nP again counts upwards and
  // nN downwards.
  const bool kSwapped = std::fabs(kMin) > std::fabs(kMax);
  if (kSwapped) std::swap(kMax, kMin);
  double mK = 1;
  double tk = std::fabs(kMax * s);
  if (tk < 1) {
    tk = 1;
  } else {
    // With sifFactor 1 and K from -15 to 40, tk falls from 40 to 4 and mK becomes 10: 4 steps up
    // and, from 1.5, 2 steps down.
    while (tk > 10) {
      tk /= 10;
      mK *= 10;
    }
  }
  double nP = CeilingOf(tk);
  double nN = 0;
  const double sign = kSwapped ? -1 : 1;
  if (kMin * sign < 0) {
    const double tn = std::fabs(kMin * s / mK);
    nN = tn < 1 ? 1 : CeilingOf(tn);
  }
  const double hk = (kMax >= 0 && in.maxF > 0) ? 130 : 100;
  if (kSwapped) std::swap(nP, nN);
  // The steps share the height from yB to hk. With yB = -95, hk = 130 and steps of 10, 4 up and 2
  // down, the scale is 225 / 6 / 10 = 3.75 and zero lies at -95 + 2 x 10 x 3.75 = -20.
  out.kScale = (hk - yB) / (nN + nP) / mK;
  out.zeroY = yB + nN * mK * out.kScale;
  const double yZ = out.zeroY;
  const double labelX =
      xR + 10 + common::report::NumberWidthExcess(static_cast<float>((nN + nP) * mK), 5);

  int m = 0;
  if (in.minK < 0) {
    for (int i = 1; i <= static_cast<int>(nN); ++i) {
      const double y = yZ - i * mK * out.kScale;
      PrintAt(t, labelX, y + 7, rt::Format(-i * mK, kMask));
      t.Line(xR, y, xR + 7, y, frame);
      if (residual) t.Line(xL, y, xL - 7, y, frame);
    }
    if (nN < 10) {
      // A minor tick stands every m tenths of a step; six steps in all give m = 2. The upper part
      // reuses this m, so the spacing is the same on both sides of zero.
      m = MinorDivisor(nN + nP);
      for (int i = 1; i <= Nearest(nN * 10 / m); ++i) {
        const double y = yZ - i * out.kScale * mK * m / 10;
        t.Line(xR, y, xR + 3, y, frame);
        if (residual) t.Line(xL, y, xL - 3, y, frame);
      }
    }
    if (residual) {
      t.SetDrawStyle(draw::DrawStyle::Dot);
      t.Line(xL, yZ, xR, yZ, frame);
      t.SetDrawStyle(draw::DrawStyle::Solid);
    }
  }
  for (int i = 0; i <= static_cast<int>(nP); ++i) {
    const double y = yZ + i * mK * out.kScale;
    PrintAt(t, labelX, y + 7, rt::Format(i * mK, kMask));
    t.Line(xR, y, xR + 7, y, frame);
    if (residual) t.Line(xL, y, xL - 7, y, frame);
  }
  if (nP < 10) {
    if (m < 1) m = MinorDivisor(nP);
    for (int i = 1; i <= Nearest(nP * 10 / m); ++i) {
      const double y = yZ + i * out.kScale * mK * m / 10;
      t.Line(xR, y, xR + 3, y, frame);
      if (residual) t.Line(xL, y, xL - 4, y, frame);
    }
  }
  return hk;
}

// The crack-size ticks on the zero line, in displayed length units; sets the x scale.
void DrawCrackSizeTicks(draw::DrawTarget& t, const SifAxesInput& in, SifAxes& out) {
  const double xL = in.left;
  const double yZ = out.zeroY;
  const draw::Color frame = in.frameColour;
  const double lf = in.lengthFactor;
  out.xScale = in.width / (in.finalCrack - in.initialCrack) / lf;
  double mX = 10;
  // Brings tx between 1 and 10, with mX / d as the distance of the long ticks. A displayed final
  // crack of 25 gives tx = 2.5 and ticks every 10; 8 gives tx = 8, d = 10 and ticks every 1. It
  // must be above 0, as the first loop ends only once tx reaches 1.
  double tx = lf * in.finalCrack / 10;
  double d = 1;
  if (lf * in.finalCrack < 10) {
    tx *= 10;
    d = 10;
  }
  while (tx < 1) {
    mX /= 10;
    tx *= 10;
  }
  while (tx > 10) {
    mX *= 10;
    tx /= 10;
  }
  const int tw = static_cast<int>(std::floor(tx));
  const double a0 = lf * in.initialCrack;
  for (int i = 0; i <= tw; ++i) {
    const double x = out.xScale * (i * mX / d - a0);
    if (x >= 0 && x <= in.width) t.Line(xL + x, yZ, xL + x, yZ - 4, frame);
  }
  for (int i = 0; i <= tw * 10; ++i) {
    const double x = out.xScale * (i * mX / 10 / d - a0);
    if (x >= 0 && x <= in.width) t.Line(xL + x, yZ, xL + x, yZ - 2, frame);
  }
}

// The geometry factor axis on the left edge, up to the height `hk` of the K axis allows; sets
// the F scale.
void DrawGeometryFactorAxis(draw::DrawTarget& t, const SifAxesInput& in, double hk,
                            SifAxes& out) {
  const double xL = in.left;
  const double yB = in.bottom;
  const double xR = in.left + in.width;
  const double yZ = out.zeroY;
  const draw::Color frame = in.frameColour;
  std::string fMask = "###0.0";
  double hf = hk > 120 ? 110 : hk;
  if (in.maxF > 0 || in.minK < 0) {
    hf = 110;
    if (in.maxF <= 0 && in.maxK <= 0) hf = Nearest(yZ);
  }
  // The dotted zero line is left out only when F reaches above 0 and neither F nor K goes below
  // it; zero is then the bottom edge of the plot.
  if (!(in.maxF > 0 && in.maxF * in.minF >= 0 && in.maxF * in.minK >= 0)) {
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(xL, yZ, xR, yZ, frame);
    t.SetDrawStyle(draw::DrawStyle::Solid);
  }
  float fMax = in.maxF, fMin = in.minF;
  const bool fSwapped = std::fabs(fMin) > std::fabs(fMax);
  if (fSwapped) std::swap(fMax, fMin);
  double mF = 1;
  double tf = std::fabs(fMax);
  // Below 0.1 the step is 0.1 or 0.02 and the mask allows a second decimal. From 0.1 to below 1 a
  // single step of 1 is used; above that 2.3, for example, gives 3 steps of 1.
  if (tf < 0.1) {
    mF = 0.1;
    tf = Nearest(tf / 0.1);
    if (tf < 1) {
      tf = 1;
      mF = 0.02;
    }
    fMask = "#0.0#";
  } else if (tf < 1) {
    tf = 1;
  } else {
    while (tf > 10) {
      tf /= 10;
      mF *= 10;
    }
    tf = CeilingOf(tf);
  }
  double fP = tf;
  double fN = 0;
  const double fSign = fSwapped ? -1 : 1;
  if (fMin * fSign < 0) {
    const double tn = std::fabs(fMin / mF);
    fN = tn < 0.5 ? 0.5 : CeilingOf(tn);
  }
  if (fSwapped) std::swap(fP, fN);
  if (!fSwapped) {
    // Zero is already fixed by the K axis, so F gets the room above it. With zero at -95, hf = 110
    // and 3 steps of 1, a unit of F is 205 / 3 = 68.3 units high.
    out.fScale = (hf - yZ) / (fP + fN) / mF;
  } else {
    out.fScale = (yZ - yB) / fN / mF;
    if (fP != 0) {
      const double v = (hf - yZ - yB) / fP / mF;
      if (out.fScale > v && fN > fP) out.fScale = v;
    }
  }
  const double fs = out.fScale;
  int m = 0;
  if (in.minF < 0) {
    // The room below zero was set for K and need not match fN steps of F, so the loop runs to
    // three times fN and the test against yB ends the ticks at the plot bottom.
    for (int i = 1; i <= Nearest(3 * fN); ++i) {
      const double y = yZ - i * fs * mF;
      if (y > yB) t.Line(xL, y, xL - 7, y, frame);
      if (y >= yB && y < yZ + 280) {
        // Labels move left as the step grows, but not past -90: from xL = -20 a step of 10 prints
        // at -78, a step of 100 at -90.
        PrintAt(t, std::max(xL - 48 - mF, -90.0), y + 7, rt::Format(-i * mF, fMask));
      }
    }
    if (fN < 10) {
      m = MinorDivisor(fN + fP);
      for (int i = 1; i <= Nearest(3 * fN * 10 / m); ++i) {
        const double y = yZ - i * fs * mF / 10 * m;
        if (y > yB) t.Line(xL, y, xL - 4, y, frame);
      }
    }
  }
  for (int i = 0; i <= Nearest(fP); ++i) {
    const double y = yZ + i * fs * mF;
    if (y < 185) {
      t.Line(xL, y, xL - 7, y, frame);
      PrintAt(t, std::max(xL - 46 - mF, -90.0), y + 7, rt::Format(i * mF, fMask));
    }
  }
  if (fP < 10) {
    // m is still 0 if no minor ticks were drawn below zero.
    if (m < 1) m = MinorDivisor(fP);
    for (int i = 1; i <= Nearest(fP * 10 / m); ++i) {
      const double y = yZ + i * fs * mF / 10 * m;
      if (y < 185) t.Line(xL, y, xL - 4, y, frame);
    }
  }
}

}  // namespace

SifAxes ScaleSifDiagramAxes(draw::DrawTarget& t, const SifAxesInput& in) {
  SifAxes out;
  t.SetForeColor(draw::kBlack);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  const double kTop = DrawStressIntensityAxis(t, in, out);
  DrawCrackSizeTicks(t, in, out);
  // Under residual stress the K axis stands on both edges: no geometry-factor axis.
  if (in.residualStress == 2) return out;
  DrawGeometryFactorAxis(t, in, kTop, out);
  return out;
}

}  // namespace kavro::results
