// The component and crack geometry of the analysis: which component, which crack, how large.
// Every geometry code is held twice: the shown codes are what the geometry panel or picker show
// and every sketch draws; the committed codes are copied from them by an OK and are what the
// analysis uses. Lengths are in mm.
//
// Every default member initializer is the value the program starts with: a semi-elliptical
// surface crack in a plate of t = 10 mm and W = 100 mm.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro::geometry {

namespace category {
inline constexpr std::int16_t kPlate = 1;
inline constexpr std::int16_t kWeldedJoint = 2;
inline constexpr std::int16_t kCylinder = 3;
inline constexpr std::int16_t kStandard = 4;  // test specimens
inline constexpr std::int16_t kEmbedded = 5;
}  // namespace category

inline constexpr int kCodeTableSize = 7;  // per category or joint code, indices 0 to 6

struct ComponentGeometry {
  // Shown codes.
  std::int16_t shownCategory = 1;  // 1 Plate, 2 Welded joint, 3 Cylinder, 4 Standard, 5 Embeded
  std::int16_t shownJoint = 1;     // 2 Butt Weld, 3 Cover Plate, 4 Stiffener, 5 Gusset, 6 Cruciform
  std::int16_t shownSide = 1;      // cylinder: 1 internal, 2 external
  std::int16_t shownCylinderCrack = 1;  // 1 axial semi-ell., 2 through axial, 3 circ. semi-ell.,
                                        // 4 circumferential through-wall
  std::int16_t shownCrackCase = 1;      // plate: 1 semi-elliptical, 2 edge, 3 central through,
                                        // 4 double edge, 5 corner; embedded crack: 6
  std::int16_t shownCorner = 1;         // 1 out-of-plane, 2 in-plane
  std::int16_t shownConstraint = 0;     // edge crack: 0 free, 1 front, 2 back edge constrained
  std::int16_t shownSpecimen = 1;       // 1 compact tension, 2 round compact tension
  // 1 when the shown crack has a deepest and a surface point. Set by the reading of an a-N
  // results file for the result sketches; the main window does not copy the committed flag
  // back into it.
  std::int16_t shownTwoPointCrack = 1;
  std::int16_t embeddedPlate = 0;       // 1 infinite, 2 finite plate; no committed copy

  // Committed codes (same values as the shown codes of the same names).
  std::int16_t category = 1;
  std::int16_t joint = 2;
  std::int16_t side = 1;
  std::int16_t cylinderCrack = 1;
  std::int16_t crackCase = 1;
  std::int16_t corner = 1;  // other program parts call it `cornerKind`
  std::int16_t constraint = 0;
  std::int16_t specimen = 1;
  std::int16_t tRiIndex = 0;  // 0 to 3, the t/Ri choice of a cylinder

  // 1 when the crack front is followed at the deepest and the surface point.
  std::int16_t twoPointCrack = 1;
  std::int16_t sketchMode = 0;  // 1 main window, 2 geometry picker, 3 inset of a result page
  std::int16_t sifFactor = 1;   // 1000 for the Standard category: multiplies the computed SIF

  // Dimensions per category (index = category code). For a cylinder width is the inner radius
  // Ri; for the embedded crack the OK sets width equal to thickness.
  std::array<double, kCodeTableSize> thickness{0, 10, 10, 10, 10, 100, 0};
  std::array<double, kCodeTableSize> width{0, 100, 100, 100, 100, 1000000, 0};
  float tRiRatio = 0.1f;
  double committedWidth = 100;     // W of the committed category
  double committedThickness = 10;  // t of the committed category

  // Weld dimensions, mm unless noted.
  float weldAngle = 30;       // butt weld toe angle, degrees
  float coverThickness = 10;  // cover plate
  float coverWeldLeg = 6;     // cover plate weld size
  float weldLeg = 6;          // stiffener and cruciform weld size
  float gussetThickness = 10;
  float gussetHeight = 50;
  float gussetLength = 100;
  float gussetRadius = 1;

  // Weld-toe stress concentration per joint code, with " (C)" calculated or " (A)" typed.
  std::array<float, kCodeTableSize> weldKt{0, 1, 1, 1, 1, 1, 1};
  std::array<std::string, kCodeTableSize> weldKtMark{"", "C", "C", "C", "C", "C", "C"};
  float mkP = 0;  // parameters p and q of the weld-toe magnification factor Mk
  float mkQ = 0;

  // Crack-size limits of the committed geometry, written after every commit.
  double minCrackSize = 0.002;
  double maxCrackSize = 8;
  double minAspectRatio = 0;
  double maxAspectRatio = 2;

  // Names of the crack size and the crack shape in captions (a job file may bring others).
  std::string crackSizeName = "a";
  std::string crackShapeName = "a/c";
  std::string crackDirectionName = "DEPTH";  // the crack size's direction: "DEPTH" or "LENGTH"

  // Name tables indexed by code.
  std::array<std::string, 6> categoryNames{"",         "PLATE",    "WELDED  JOINT",
                                           "CYLINDER", "STANDARD", "INFINITE PLATE"};
  std::array<std::string, 7> jointNames{"",          "",       "BUTT WELD",      "COVER PLATE",
                                        "STIFFENER", "GUSSET", "CRUCIFORM JOINT"};
  std::array<std::string, 7> crackCaseNames{
      "",       "SEMI-ELLIPTICAL",    "EDGE", "CENTRAL THROUGH", "DOUBLE EDGE",
      "CORNER", "EMBEDED PENNY-SHAPE"};
  std::array<std::string, 3> cornerNames{"", "OUT-OF-PLANE", "IN-PLANE"};
  std::array<std::string, 3> sideNames{"", "INTERNAL ", "EXTERNAL "};
  std::array<std::string, 6> cylinderCrackNames{
      "", "AXIAL SEMI-ELL.", "DOUBLE AXIAL", "CIRCUMF. SEMI-ELL.", "CIRCUMFERENTIAL", "AXIAL"};
  std::array<std::string, 5> tRiTexts{"", " t/Ri = 0.1", " t/Ri = 0.25", " t/Ri = 0.5",
                                      " t/Ri = 1.0"};
  std::array<std::string, 3> specimenNames{"", "COMPACT TENSION", "ROUND COMPACT TENSION"};
  std::array<std::string, 7> jointTitles{"",          "",       "Butt Weld",      "Cover Plate",
                                         "Stiffener", "Gusset", "Cruciform Joint"};
  std::array<std::string, 6> crackCaseTitles{
      "", "Semi-Elliptical", "Edge", "Central Through", "Double Edge", "Corner"};
  std::array<std::string, 6> cylinderCrackTitles{
      "", "Axial Semi-Ellipt.", "Double Axial", "Circumf. Semi-Ell.", "Circumferential", "Axial"};
  std::array<std::string, 3> cornerTitles{"", "Out-Of-Plane", "In-Plane"};
  std::array<std::string, 3> constraintNames{"", "- FRONT EDGE CONSTRAINED",
                                             "- BACK EDGE CONSTRAINED"};
  std::array<std::string, 3> constraintTitles{"", "- Front Edge Constrd.", "- Back Edge Constrd."};
};

}  // namespace kavro::geometry
