// The cost of one short line on each kind of drawing target, as a long path of a stress-strain
// plot draws them: a random walk of steps of a few pixels, solid or dotted, one pixel wide, on
// a screen picture shown offscreen (events run every 30 ms of drawing, as a run lets them),
// on a hidden bitmap picture, and on a target that only keeps the drawing state (the floor the
// engines pay for the calls themselves).
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_draw
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/offscreen_main.h"
#include "platform/draw/recording_target.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/event_throttle.h"
#include "platform/ui/picture_box.h"

namespace {

using platform::draw::DrawStyle;
using platform::draw::DrawTarget;
using platform::draw::Rgb;

constexpr int kSegments = 80000;

// The walk, in the user units of a 500 x 200 plot: steps of up to 2 units across and 1 up.
std::vector<std::pair<double, double>> Walk() {
  std::vector<std::pair<double, double>> points;
  std::uint32_t state = 12345u;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 16) % 1000u) / 1000.0;
  };
  double x = 250, y = 100;
  for (int i = 0; i < kSegments; ++i) {
    x = std::clamp(x + 4 * next() - 2, 0.0, 500.0);
    y = std::clamp(y + 2 * next() - 1, 0.0, 200.0);
    points.emplace_back(x, y);
  }
  return points;
}

// Every third run of 40 segments dotted, unless `solidOnly` (a hysteresis path is solid).
void DrawWalk(DrawTarget& t, const std::vector<std::pair<double, double>>& walk,
              platform::ui::EventThrottle* events, bool solidOnly = false) {
  t.Scale(-20, 210, 520, -10);
  t.MoveTo(250, 100);
  int i = 0;
  for (const auto& [x, y] : walk) {
    t.SetDrawStyle(!solidOnly && (i++ / 40) % 3 == 0 ? DrawStyle::Dot : DrawStyle::Solid);
    t.LineTo(x, y, Rgb(255, 0, 0));
    t.SetDrawStyle(DrawStyle::Solid);
    if (events != nullptr) events->Yield();
  }
}

class DiscardingTarget : public platform::draw::RecordingTarget {
 protected:
  void RenderLine(const platform::draw::LineOp&) override {}
};

void BM_LinesOnTheStateOnly(benchmark::State& bench) {
  const auto walk = Walk();
  DiscardingTarget t;
  for (auto _ : bench) DrawWalk(t, walk, nullptr);
  bench.SetItemsProcessed(bench.iterations() * kSegments);
}
BENCHMARK(BM_LinesOnTheStateOnly)->Unit(benchmark::kMillisecond);

// Argument: 1 for a solid path only, 0 for one with dotted runs.
void BM_LinesOnABitmap(benchmark::State& bench) {
  const auto walk = Walk();
  platform::ui::BitmapTarget t(830, 620);
  for (auto _ : bench) DrawWalk(t, walk, nullptr, bench.range(0) == 1);
  bench.SetItemsProcessed(bench.iterations() * kSegments);
}
BENCHMARK(BM_LinesOnABitmap)->ArgName("solid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LinesOnAScreenPicture(benchmark::State& bench) {
  const auto walk = Walk();
  QWidget window;
  window.resize(840, 630);
  platform::ui::PictureBox pic("pic_bench", &window);
  pic.setGeometry(5, 5, 834, 624);
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  platform::ui::EventThrottle events;
  for (auto _ : bench) {
    events.Restart();
    DrawWalk(pic, walk, &events);
    events.Pump();  // the picture shown
  }
  bench.SetItemsProcessed(bench.iterations() * kSegments);
}
BENCHMARK(BM_LinesOnAScreenPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
