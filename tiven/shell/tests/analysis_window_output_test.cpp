// The stress-strain analysis window drawn by the engine on the Qt targets of Print Screen: the
// hidden picture saved as a bitmap, and the printer page written as a PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/printer_target.h"
#include "tiven/engine/stress_strain_window.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::engine {
namespace {

using platform::ui::BitmapTarget;
using platform::ui::PageOrientation;
using platform::ui::PrinterTarget;

State NestedHistory() { return testing::HistoryState({400, -400, 200, -100, 100, -300, 400}); }

// 900 x 600 pixels: the plot takes 0.76 of the width from 0.001 of it, the panel starts at
// 1.02 of the plot's width, so everything right of pixel 700 is the input panel.
TEST(AnalysisWindowOutput, BitmapShowsThePlotAndThePanel) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  State s = NestedHistory();
  BitmapTarget bitmap(900, 600);
  NullNotchHooks hooks;
  ASSERT_EQ(RedrawStressStrainAnalysis(NotchRecordsOf(s), bitmap, hooks),
            NotchAnalysisStatus::kCompleted);
  const std::string path = dir.filePath("analysis.bmp").toStdString();
  std::string error;
  ASSERT_TRUE(bitmap.Save(path, &error)) << error;

  QImage image(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(900, 600));
  image = image.convertToFormat(QImage::Format_RGB32);
  int red = 0, darkInPlot = 0, darkInPanel = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) ++red;
      const bool dark = qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
      if (dark && x < 680) ++darkInPlot;
      if (dark && x > 700) ++darkInPanel;
    }
  }
  EXPECT_GT(red, 50);           // the local stress-strain path
  EXPECT_GT(darkInPlot, 500);   // frame, axes and their words
  EXPECT_GT(darkInPanel, 500);  // frame, rules and the input summary
}

TEST(AnalysisWindowOutput, PrinterPageBecomesAPdf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("analysis.pdf").toStdString();
  State s = NestedHistory();
  {
    PrinterTarget printer(PrinterTarget::MakePdfPrinter(path));
    printer.SetOrientation(PageOrientation::Landscape);  // as Print Screen sets it
    NullNotchHooks hooks;
    ASSERT_EQ(RedrawStressStrainAnalysis(NotchRecordsOf(s), printer, hooks),
              NotchAnalysisStatus::kCompleted);
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(4), QByteArray("%PDF"));
  EXPECT_GT(file.size(), 1000);
}

}  // namespace
}  // namespace tiven::engine
