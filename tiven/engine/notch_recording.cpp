#include "tiven/engine/notch_recording.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <string>

#include "platform/draw/target_print_line.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/vector_state.h"

namespace tiven::engine {
namespace {

constexpr const char* kOutputErrorTitle = "Printing Control Output";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Damage sum

NotchDamageSum::NotchDamageSum(NotchRecords state, bool strainDriven)
    : state_(state), strainDriven_(strainDriven) {}

void NotchDamageSum::SetUp(bool storeResults) {
  storeResults_ = storeResults;
  constants_ = StrainLifeConstants(state_.material);
}

void NotchDamageSum::Clear() {
  sum_ = 0;
  largest_ = 0;
  aboveFatigueLimit_ = false;
  wholeLife_ = false;
}

float NotchDamageSum::Add(const ClosedCycle& cycle) {
  const double strainRange = std::fabs(cycle.toStrain - cycle.fromStrain);
  const auto meanStress = static_cast<float>((cycle.toStress + cycle.fromStress) / 2);
  const double stressRange = std::fabs(cycle.toStress - cycle.fromStress);

  StrainLifeRules rules;
  rules.strengthCutOff = !strainDriven_;
  rules.neglectFatigueLimit = state_.simulation.neglectFatigueLimit != 0;
  rules.lastCycleOfSequence = cycle.lastOfSequence;
  rules.runOutOnlyAsLastCycle = strainDriven_;
  const StrainLifeSolution life =
      SolveStrainLife(strainRange, meanStress, stressRange, state_.problem.meanStressModel,
                      state_.material, constants_, rules);
  // A cycle above Sf' makes its own damage the whole sum. A run-out as the last cycle of the
  // sequence clears the sum when no cycle of the block reached the fatigue limit: a block
  // below the limit does no damage, also where the strain-driven analysis solved the lives of
  // its earlier cycles. Clearing the sum after any run-out that closes last would throw away
  // the damage of a big cycle whenever a tiny loop closes at the end (300, -300, 300, 280,
  // 260 would last for ever): the damage of cycles above the limit is kept.
  // A cycle above Sf' is the whole life: its damage (1) becomes the sum.
  if (life.strengthExceeded) {
    sum_ = 0;
    wholeLife_ = true;
  }
  if (life.clearsDamageSum && !life.strengthExceeded && !aboveFatigueLimit_) {
    sum_ = 0;
    wholeLife_ = false;
  }
  float d = life.cycles > kNoDamageLife ? 0.0f : static_cast<float>(1.0 / life.cycles);
  if (cycle.perLevel) d = d * static_cast<float>(cycle.levelCycles);
  if (cycle.repeatsFirstLoop) {
    Store(cycle.number, 0);
    return 0;
  }
  Store(cycle.level > 0 ? cycle.level : cycle.number, d);
  if (d > largest_) largest_ = d;
  sum_ += d;
  if (d > 0 && !life.belowFatigueLimit) aboveFatigueLimit_ = true;
  return d;
}

void NotchDamageSum::Store(std::int32_t cycle, float damage) {
  if (!storeResults_ || cycle < 0) return;
  auto& dmg = state_.sequence.dmg;
  if (static_cast<std::int32_t>(dmg.size()) < cycle + 1) {
    dmg.resize(static_cast<std::size_t>(cycle) + 1);
  }
  dmg[cycle] = damage;
}

// ---------------------------------------------------------------------------------------------
// Control output

NotchOutputRows::NotchOutputRows(NotchRecords state, platform::runtime::PrintLine* line,
                                 NotchHooks& hooks, bool strainDriven)
    : state_(state),
      line_(line),
      hooks_(hooks),
      rowStyle_(strainDriven ? RowStyle::kStrainDriven : RowStyle::kStressDriven) {}

bool NotchOutputRows::ToPaperOrFile(std::int16_t destination) const {
  return (destination == control_output::kPrinter || destination == control_output::kFile) &&
         line_ != nullptr;
}

bool NotchOutputRows::PointRow(const ReachedPoint& point) {
  const std::int16_t destination = hooks_.ControlOutputDestination();
  engine::PointRow row;
  row.point = point.point;
  row.stress = point.stress * hooks_.displayUnits().stressFactor;
  row.strain = point.strain;
  if (destination == control_output::kScreen) {
    row.input = point.input * screenInputDisplay_;
    PrintScreenPointRow(hooks_.BeginScreenRow(ScreenRow::kPoint), rowStyle_, row);
    hooks_.SetContinueEnabled(point.point != 0);
    WaitForStep();
    return false;
  }
  if (!ToPaperOrFile(destination)) return false;
  row.input = point.input * inputDisplay_;
  GuardedOutput([&] {
    if (destination == control_output::kPrinter) {
      if (auto* printer = dynamic_cast<platform::draw::TargetPrintLine*>(line_)) {
        printer->Target().SetFontSize(10);
      }
    }
    if (point.point == 0) PrintControlOutputHeader(*line_, rowStyle_, state_.problem.inputKind);
    PrintPointRow(*line_, row);
  });
  return true;
}

void NotchOutputRows::CycleRow(const ClosedCycle& cycle, float damage, bool lastCycle) {
  const std::int16_t destination = hooks_.ControlOutputDestination();
  const float factor = hooks_.displayUnits().stressFactor;
  engine::CycleRow row;
  row.cycle = cycle.number;
  row.stress1 = cycle.fromStress * factor;
  row.stress2 = cycle.toStress * factor;
  row.strainRange = std::fabs(cycle.toStrain - cycle.fromStrain);
  row.damage = damage;
  if (destination == control_output::kScreen) {
    PrintScreenCycleRow(hooks_.BeginScreenRow(ScreenRow::kCycle), rowStyle_, row);
    if (lastCycle) hooks_.HideNextButton();
    WaitForStep();
    return;
  }
  if (!ToPaperOrFile(destination)) return;
  GuardedOutput([&] {
    PrintCycleRow(*line_, row);
    if (destination == control_output::kPrinter && lastCycle) hooks_.EndPrintedDocument();
  });
}

void NotchOutputRows::WaitForStep() {
  state_.run.stepFlag = false;
  while (!state_.run.stepFlag) hooks_.Yield();
  waited_ = true;
}

template <typename Write>
void NotchOutputRows::GuardedOutput(Write&& write) {
  try {
    write();
  } catch (const platform::runtime::RuntimeError& error) {
    HandleOutputError(error.message());
  } catch (const std::exception& error) {
    HandleOutputError(error.what());
  }
}

// An error while printing or filing the rows ends the control output; the analysis goes on,
// but the output asked for is not made (a failure of the run, its file known to the hooks).
void NotchOutputRows::HandleOutputError(const std::string& description) {
  const std::int16_t destination = hooks_.ControlOutputDestination();
  hooks_.prompter().Message(description, kOutputErrorTitle, platform::runtime::Icon::Exclamation);
  state_.run.failure.Set(RunFailure::Kind::kUnwritable, description);
  if (destination == control_output::kFile) hooks_.CloseControlOutputFile();
  hooks_.SetControlOutputDestination(control_output::kNone);
}

// ---------------------------------------------------------------------------------------------
// Path drawing

void NotchPathDrawing::SetUp(bool lines, bool points, bool styled) {
  lines_ = lines;
  points_ = points;
  if (!styled) return;
  surface_.SetFontSize(8);
  surface_.SetFontName("Arial");
  red_ = platform::draw::Rgb(255, 0, 0);
  blue_ = platform::draw::Rgb(0, 0, 255);
  surface_.SetDrawWidth(surface_.Kind() == platform::draw::TargetKind::PrinterPage ? 2 : 1);
}

void NotchPathDrawing::LineTo(double x, double y, bool dotted) {
  if (!lines_) return;
  using platform::draw::DrawStyle;
  surface_.SetDrawStyle(dotted ? DrawStyle::Dot : DrawStyle::Solid);
  surface_.LineTo(x, y, red_);
  surface_.SetDrawStyle(DrawStyle::Solid);
  // Back to the engine's arithmetic after the drawing code (vector_state.h).
  platform::runtime::ClearUpperVectorState();
}

void NotchPathDrawing::PathThrough(std::span<const double> xs, std::span<const double> ys,
                                   bool dotted) {
  if (!lines_) return;
  using platform::draw::DrawStyle;
  surface_.SetDrawStyle(dotted ? DrawStyle::Dot : DrawStyle::Solid);
  surface_.PathTo(xs, ys, red_);
  surface_.SetDrawStyle(DrawStyle::Solid);
  platform::runtime::ClearUpperVectorState();
}

void NotchPathDrawing::ResidualLineTo(double x, double y) {
  if (!lines_) return;
  surface_.SetDrawStyle(platform::draw::DrawStyle::Solid);
  surface_.LineTo(x, y, blue_);
  platform::runtime::ClearUpperVectorState();
}

}  // namespace tiven::engine
