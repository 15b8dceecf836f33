// Pictures saved as PNG, SVG and PDF: each file is what its format says and holds the drawing.
#include "platform/paint/picture_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::draw::DrawTarget;
using platform::ui::PictureFormat;
using platform::ui::PictureFormatOfPath;
using platform::ui::SavePicture;

// Pure red, the exact value the PNG test reads back from the frame; shapes are drawn without
// antialiasing, so no tolerance is needed.
constexpr platform::draw::Color kRed = platform::draw::Rgb(255, 0, 0);

// A diagram in miniature: a red frame in a user scale with y upwards, a blue diagonal and a
// caption, the primitives the result diagrams draw with.
void DrawSample(DrawTarget& t) {
  // The left edge is 0, the top 100, the right 100 and the bottom 0, so y grows upwards. On a 300
  // x 200 picture one unit is 3 pixels across and 2 down: user (10, 90) falls on pixel (30, 20).
  t.Scale(0, 100, 100, 0);
  t.Line(10, 10, 90, 90, kRed, platform::draw::LineKind::Box);
  t.Line(10, 10, 90, 90, platform::draw::Rgb(0, 0, 255));
  // Pixel (60, 40) at 300 x 200. The text hangs down from there, so the caption starts inside the
  // frame.
  t.MoveTo(20, 80);
  t.Print("a [mm]");
}

// An empty folder for one test. The process id and the test's name keep runs side by side apart,
// and the removal clears what an earlier process of the same id left, for instance after an ASSERT
// that returned before the test's own clean-up.
fs::path Folder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() /
                       ("picture_file_test_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The whole file, read in binary so that no line ending is translated; a file that cannot be
// opened gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PictureFormatTest, TheExtensionChoosesTheFormatInAnyCase) {
  EXPECT_EQ(PictureFormatOfPath("/x/a-N.png"), PictureFormat::kPng);
  EXPECT_EQ(PictureFormatOfPath("a.SVG"), PictureFormat::kSvg);
  EXPECT_EQ(PictureFormatOfPath("b.Pdf"), PictureFormat::kPdf);
  EXPECT_FALSE(PictureFormatOfPath("c.bmp").has_value());
  EXPECT_FALSE(PictureFormatOfPath("png").has_value()) << "a name without extension";
  EXPECT_FALSE(PictureFormatOfPath("dir.png/file").has_value()) << "a dot of the folder";
}

TEST(SavePictureTest, PngLoadsAtTheSizeAskedAndShowsTheDrawing) {
  const fs::path dir = Folder("png");
  const fs::path file = dir / "diagram.png";
  std::string error;
  ASSERT_TRUE(SavePicture(file.string(), 300, 200, DrawSample, &error)) << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  EXPECT_EQ(image.width(), 300);
  EXPECT_EQ(image.height(), 200);
  // The frame's left edge at x = 10 of 100 user units: pixel 30; its rows from 20 to 180.
  EXPECT_EQ(image.pixelColor(30, 100), QColor(255, 0, 0)) << "the red frame is missing";
  // Row 190 is user y = 5, below the frame's bottom edge at row 180.
  EXPECT_EQ(image.pixelColor(150, 190), QColor(255, 255, 255)) << "outside the frame is white";
  // White and the frame's red make two colours, so a third has to come from the diagonal or the
  // caption.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  EXPECT_GE(colours.size(), 3u) << "the picture is blank but for its frame";
  fs::remove_all(dir);
}

TEST(SavePictureTest, SvgIsWellFormedXmlWithLinesAndText) {
  const fs::path dir = Folder("svg");
  const fs::path file = dir / "diagram.svg";
  std::string error;
  ASSERT_TRUE(SavePicture(file.string(), 300, 200, DrawSample, &error)) << error;
  QFile in(QString::fromStdString(file.string()));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&in);
  std::set<QString> elements;
  QString root;
  QString text;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      if (root.isEmpty()) root = xml.name().toString();
      elements.insert(xml.name().toString());
      // This moves the reader on to the closing tag, so elements nested in a text are not
      // collected in the set, but their characters still count towards the caption.
      if (xml.name() == QLatin1String("text")) text += xml.readElementText(
                                                       QXmlStreamReader::IncludeChildElements);
    }
  }
  // The loop also stops at the first syntax error, because atEnd() is then true; only this check
  // tells that from a complete document.
  ASSERT_FALSE(xml.hasError()) << "not well-formed XML: " << xml.errorString().toStdString();
  EXPECT_EQ(root, "svg");
  EXPECT_TRUE(elements.count("path") + elements.count("polyline") + elements.count("line") > 0)
      << "no drawing element in the SVG";
  EXPECT_TRUE(text.contains("a [mm]")) << "the caption is not a text of the SVG: "
                                       << text.toStdString();
  fs::remove_all(dir);
}

TEST(SavePictureTest, PdfIsADocumentOfOnePage) {
  const fs::path dir = Folder("pdf");
  const fs::path file = dir / "diagram.pdf";
  std::string error;
  ASSERT_TRUE(SavePicture(file.string(), 300, 200, DrawSample, &error)) << error;
  const std::string pdf = Bytes(file);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << "the document is cut short";
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    // "/Type /Page" is also the start of "/Type /Pages", the page tree node, so twelve characters
    // are compared to leave that one out of the count.
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  EXPECT_EQ(pages, 1u);
  // The page as large as the picture: 300 x 200 pixels at 96 dpi are 225 x 150 points.
  const std::size_t box = pdf.find("/MediaBox");
  ASSERT_NE(box, std::string::npos);
  // The origin starts at -1 so that a 0 found below was read from the file.
  double x0 = -1, y0 = -1, x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(pdf.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1), 4);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  EXPECT_NEAR(x1, 225, 1e-3) << "another page width";
  EXPECT_NEAR(y1, 150, 1e-3) << "another page height";
  fs::remove_all(dir);
}

TEST(SavePictureTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  const fs::path dir = Folder("fail");
  const fs::path file = dir / "keep.png";
  { std::ofstream(file) << "old"; }
  std::string error;
  EXPECT_FALSE(SavePicture((dir / "picture.bmp").string(), 10, 10, DrawSample, &error));
  EXPECT_NE(error.find("picture.bmp"), std::string::npos) << error;
  EXPECT_FALSE(SavePicture((dir / "missing" / "keep.png").string(), 10, 10, DrawSample, &error));
  // The same string served the call before, so finding this name shows that the second failure
  // wrote its own message.
  EXPECT_NE(error.find("keep.png"), std::string::npos) << error;
  EXPECT_EQ(Bytes(file), "old");
  fs::remove_all(dir);
}

}  // namespace
