// The life of the example problem the program starts with, and of a stiffener under the same
// loading, through the composed program, against independent integrations written here.
//
// The example: a semi-elliptical surface crack (a/c = 1) in a plate t = 10 mm, W = 100 mm,
// uniform crack-face stress, growing from ai = 0.5 mm to af = 8 mm in "da Increment" steps under
// a constant amplitude of 50 MPa about a mean of 0 (Smax 50, Smin -50), mean stress accounted,
// Paris law C = 6.9e-12 m/cycle, n = 3, threshold 4 MPa sqrt(m), material data at R = 0.
//
// Mean stress accounted, material ratio R0 = 0: the curve is moved to R = 0 by e = 1.5 - R0 =
// 1.5, so the effective C = 1.5^3 x 6.9e-12 = 2.32875e-11 and the effective threshold
// 4 / 1.5 = 2.6667. The loading's own ratio R = Kmin / Kmax = -1 multiplies every range by
// 1 / (1.5 - R) = 0.4.
//
// Newman & Raju (1981), tension, a/c = 1, a/t = 0.05 (ai = 0.5): M1 = 1.04, M2 = 0.20167,
// M3 = -0.10606, Q = 2.464; F_A = 1.0405 / 1.5697 = 0.6629 at the deepest point, F_B =
// 1.0405 x 1.100875 / 1.5697 = 0.7297 at the surface point; sqrt(pi a) = 0.039633 sqrt(m).
// The larger effective range, at B: 0.4 x 100 x 0.7297 x 0.039633 = 1.157, far below 2.6667:
// the start-up crack does not grow and the life is INFINITE. Growth starts where 0.4 x 100 x
// F_B sqrt(pi a) = 2.6667, at a = 2.6 to 2.7 mm, so an initial crack of 3 mm grows (the surface
// point first, the deepest point once a/c has fallen). The integration below gives 4.181E+6
// cycles from 3 mm and 8.305E+5 cycles under 150 MPa from 0.5 mm; the program's "da Increment"
// steps of 0.005 mm stay within 1 % of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"

namespace kavro::app {
namespace {

constexpr double kPi = 3.14159265358979;

// Newman & Raju (1981) boundary-correction factor of a semi-elliptical surface crack in a plate
// under tension, at the deepest point (phi = pi/2) or the surface point (phi = 0), divided by
// sqrt(Q): K = S F sqrt(pi a). b is the width the program passes as the plate's half width.
double NewmanRajuF(double a, double c, double t, double b, double phi) {
  const double ac = a / c;
  const double at = a / t;
  double m1, m2, m3, g, fphi, q;
  const double s = std::sin(phi), co = std::cos(phi);
  if (ac <= 1.0) {
    m1 = 1.13 - 0.09 * ac;
    m2 = -0.54 + 0.89 / (0.2 + ac);
    m3 = 0.5 - 1.0 / (0.65 + ac) + 14.0 * std::pow(1.0 - ac, 24.0);
    g = 1.0 + (0.1 + 0.35 * at * at) * (1.0 - s) * (1.0 - s);
    fphi = std::pow(ac * ac * co * co + s * s, 0.25);
    q = 1.0 + 1.464 * std::pow(ac, 1.65);
  } else {
    const double r = c / a;
    m1 = std::sqrt(r) * (1.0 + 0.04 * r);
    m2 = 0.2 * std::pow(r, 4.0);
    m3 = -0.11 * std::pow(r, 4.0);
    g = 1.0 + (0.1 + 0.35 * r * at * at) * (1.0 - s) * (1.0 - s);
    fphi = std::pow(r * r * s * s + co * co, 0.25);
    q = 1.0 + 1.464 * std::pow(r, 1.65);
  }
  const double fw = 1.0 / std::sqrt(std::cos(kPi * c / (2.0 * b) * std::sqrt(at)));
  return (m1 + m2 * at * at + m3 * std::pow(at, 4.0)) * g * fphi * fw / std::sqrt(q);
}

// Cycles for the crack to grow from ai (a/c = 1) to a depth af: each front point grows by
// C (0.4 dK)^3 per cycle while its effective range 0.4 dK is at or above the effective
// threshold (the mean-stress rule above), integrated with fourth-order Runge-Kutta in steps of
// at most 0.002 mm. Returns a negative number when neither point grows at ai.
double TwoPointLife(double amplitude, double ai, double af) {
  const double t = 10.0, b = 100.0, e = 1.5;
  const double c0 = 6.9e-12 * e * e * e, kth = 4.0 / e;
  struct Rates {
    double da, dc;
  };
  auto rates = [&](double a, double c) {
    auto rate = [&](double phi) {
      const double dk =
          0.4 * 2.0 * amplitude * NewmanRajuF(a, c, t, b, phi) * std::sqrt(kPi * a / 1000.0);
      return dk >= kth ? 1000.0 * c0 * dk * dk * dk : 0.0;  // mm per cycle
    };
    return Rates{rate(kPi / 2.0), rate(0.0)};
  };
  double a = ai, c = ai, n = 0.0;
  if (const Rates r0 = rates(a, c); r0.da == 0.0 && r0.dc == 0.0) return -1.0;
  while (a < af) {
    const Rates k1 = rates(a, c);
    if (k1.da == 0.0 && k1.dc == 0.0) return -1.0;  // growth has stopped
    const double h = 0.002 / std::max(k1.da, k1.dc);
    const Rates k2 = rates(a + h / 2 * k1.da, c + h / 2 * k1.dc);
    const Rates k3 = rates(a + h / 2 * k2.da, c + h / 2 * k2.dc);
    const Rates k4 = rates(a + h * k3.da, c + h * k3.dc);
    const double da = h / 6 * (k1.da + 2 * k2.da + 2 * k3.da + k4.da);
    const double dc = h / 6 * (k1.dc + 2 * k2.dc + 2 * k3.dc + k4.dc);
    if (a + da >= af) return n + h * (af - a) / da;
    a += da;
    c += dc;
    n += h;
  }
  return n;
}

class StartUpLifeTest : public WiredMainTest {};

// The problem as the program starts, then with a 3 mm initial crack (the problem behind the
// life 4.186E+6 cycles quoted for the start-up plate), then with 150 MPa typed as the amplitude.
TEST_F(StartUpLifeTest, TheExampleProblemsLifeMatchesAnIndependentIntegration) {
  // The hand values of the header.
  EXPECT_NEAR(NewmanRajuF(0.5, 0.5, 10, 100, kPi / 2), 0.6629, 0.0005);
  EXPECT_NEAR(NewmanRajuF(0.5, 0.5, 10, 100, 0.0), 0.7297, 0.0005);

  Menu("mnu_target");
  Press("cmd_analysis_done");  // the start-up options, committed as they stand
  Menu("mnu_calculations");
  ASSERT_EQ(state_->problem.meanStress, engine::option::kAccount);
  ASSERT_EQ(state_->problem.growthMode, engine::growth_mode::kDaIncrement);
  ASSERT_EQ(Control<ui::TextBox>("SSmaxt(0)")->Text(), "50.0");
  ASSERT_EQ(state_->loading.smax, 50.0f);
  ASSERT_EQ(state_->loading.smin, -50.0f);

  struct Case {
    const char* what;
    const char* box;   // typed before Calculate (none for the start-up problem)
    const char* text;
    double amplitude;
    double ai;
  };
  const Case cases[] = {
      {"start-up problem", nullptr, nullptr, 50.0, 0.5},
      {"initial crack 3 mm", "Crack_aT(0)", "3", 50.0, 3.0},
      {"amplitude 150 MPa, initial crack 0.5 mm", "SSmaxt(0)", "150", 150.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.amplitude != 50.0) Type("Crack_aT(0)", "0.5");
    if (c.box != nullptr) Type(c.box, c.text);
    ExpectNoQuestion();
    Menu("mnu_calculate");
    const double expected = TwoPointLife(c.amplitude, c.ai, 8.0);
    const std::string caption = Control<ui::Label>("Result")->Caption();
    if (expected < 0) {
      EXPECT_EQ(state_->run.outcome, 0);
      EXPECT_EQ(caption, "Fatigue life:     INFINITE...");
      // The crack did not grow: it keeps its initial shape.
      EXPECT_EQ(Control<ui::Label>("Crack_ac(1)")->Caption(), "a/c =  1.0");
      continue;
    }
    EXPECT_EQ(state_->run.outcome, 1);
    EXPECT_NEAR(state_->result.lives[1], expected, 0.01 * expected) << caption;
  }
}

// A crack at the toe of a stiffener (t 10 mm, weld 6 mm: Kt = 3.963 + 1.621 ln(0.6) / 2.3 =
// 3.603), growing from 0.5 to 8 mm under the start-up loading; a welded joint neglects the mean
// stress, so only the tensile 50 MPa of the cycle counts. Weld-toe solution (Maddox's surface
// crack with Mk = Kt / (1 + (a/t)^p / q), p 0.3602, q 0.2487): at a = 0.5 mm, 2c = 2.9 mm,
// r = a/2c = 0.17241, shape term 0.89345, surface term 0.97241, fw = 1.00325, Mk = 1.52237,
// Y = 1.3269, K = 50 x 1.3269 x 0.039633 = 2.63 below the threshold 4: INFINITE. With a
// threshold of 0 typed into the Kth box the crack grows from the start, and the life is the
// Paris integral of da / (6.9e-12 (50 Y sqrt(pi a))^3), 1.091E+7 cycles (the program's da
// steps give 1.093E+7).
double StiffenerY(double a) {
  const double t = 10.0, kt = 3.603, p = 0.3602, q = 0.2487;
  const double twoC = std::max(6.34 * a - 0.27, 2 * a);
  const double r = a / twoC;
  const double shape = 1.0 / std::sqrt(1.0 + 4.5945 * std::pow(r, 1.65));
  const double surface = 1.0 - 0.16 * r;
  const double b = 2.4407 * std::exp(-r / 0.0506) + 0.18705;
  const double e1 = 45.67952, e2 = 13.84068;
  const double g = 0.784327 * (1.0 - std::exp(-e1 * r) -
                               (10.14107 / e2) *
                                   (1.0 + (e1 * std::exp(-e2 * r) - e2 * std::exp(-e1 * r)) /
                                              (e2 - e1)));
  const double at = a / t;
  const double fw = b * at * at + g * at + (0.9893 - 0.005 * r);
  const double mk = kt / (1.0 + std::pow(at, p) / q);
  return shape * surface * fw * mk;
}

// Cycles from ai to af under a tensile stress smax, Paris C, n = 3, no threshold (Simpson's rule
// over 2000 intervals of a).
double StiffenerLife(double smax, double ai, double af) {
  auto perMm = [smax](double a) {
    const double dk = smax * StiffenerY(a) * std::sqrt(kPi * a / 1000.0);
    return 1.0 / (1000.0 * 6.9e-12 * dk * dk * dk);
  };
  const int n = 2000;
  const double h = (af - ai) / n;
  double sum = perMm(ai) + perMm(af);
  for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * perMm(ai + i * h);
  return sum * h / 3.0;
}

TEST_F(StartUpLifeTest, AStiffenersLifeMatchesTheWeldToeSolution) {
  EXPECT_NEAR(StiffenerY(0.5), 1.3269, 0.0005);
  Menu("mnu_target");
  Press("cmd_analysis_done");
  Menu("mnu_geometry");
  ClickOn("chk_der1(1)");  // welded joint
  ClickOn("chk_der(2)");   // stiffener
  Press("cmd_geom_done");
  ASSERT_EQ(state_->geometry.joint, 4);
  ASSERT_NEAR(state_->geometry.weldKt[4], 3.603, 0.0005);
  ASSERT_EQ(state_->problem.meanStress, engine::option::kNeglect);
  Menu("mnu_calculations");
  ExpectNoQuestion();

  Menu("mnu_calculate");
  EXPECT_EQ(state_->run.outcome, 0);
  EXPECT_EQ(Control<ui::Label>("Result")->Caption(), "Fatigue life:     INFINITE...");

  Type("dNktht", "0");
  ExpectNoQuestion();
  ASSERT_EQ(state_->material.threshold, 0.0f);
  Menu("mnu_calculate");
  ExpectNoQuestion();
  ASSERT_EQ(state_->run.outcome, 1);
  const double expected = StiffenerLife(50.0, 0.5, 8.0);
  EXPECT_NEAR(expected, 1.093e7, 0.005e7);
  EXPECT_NEAR(state_->result.lives[1], expected, 0.01 * expected);
}

}  // namespace
}  // namespace kavro::app
