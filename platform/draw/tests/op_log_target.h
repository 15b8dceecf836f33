// A recording target that also writes every primitive as one line of text, in user and in
// device coordinates with the pen, fill, font and colour in force; and a book of such logs
// that compares each with the 64-bit FNV-1a fingerprint and line count recorded for it. A
// drawing routine reworked without a change in what it draws gives the same lines, hence the
// same fingerprint and count: a test keeps both as recorded before the rework and compares.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/recording_target.h"

namespace platform::draw::testing {

// A number of a log: nine significant digits and a blank.
inline std::string LogNumber(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g ", v);
  return buffer;
}

class OpLogTarget : public RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;

  // Every primitive drawn so far, one a line.
  const std::string& Log() const { return log_; }

 protected:
  void RenderLine(const LineOp& op) override {
    Add("line " + Point(op.x1, op.y1) + Point(op.x2, op.y2) + Num(op.color) +
        Num(static_cast<int>(op.kind)) + Pen(op.pen));
    RecordingTarget::RenderLine(op);
  }
  void RenderCircle(const CircleOp& op) override {
    Add("circle " + Point(op.x, op.y) + Real(op.radius) + Num(op.color) +
        (op.start ? Real(*op.start) : std::string("- ")) + (op.end ? Real(*op.end) : std::string("- ")) +
        Real(op.aspect) + Pen(op.pen));
    RecordingTarget::RenderCircle(op);
  }
  void RenderPoint(const PointOp& op) override {
    Add("point " + Point(op.x, op.y) + Num(op.color) + Num(op.drawWidth));
    RecordingTarget::RenderPoint(op);
  }
  void RenderText(const TextOp& op) override {
    Add("text " + Point(op.x, op.y) + "[" + op.text + "] " + op.font.name + " " +
        Real(op.font.size) + Num(op.font.bold) + Num(op.font.italic) + Num(op.font.underline) +
        Num(op.color) + Num(op.transparent));
    RecordingTarget::RenderText(op);
  }
  void RenderClear(Color back) override {
    Add("clear " + Num(back));
    RecordingTarget::RenderClear(back);
  }

 private:
  static std::string Real(double v) { return LogNumber(v); }
  static std::string Num(long long v) { return std::to_string(v) + " "; }
  std::string Point(double x, double y) const {
    return Real(x) + Real(y) + "@" + Real(ToDeviceX(x)) + Real(ToDeviceY(y));
  }
  static std::string Pen(const PenState& pen) {
    return Num(pen.drawWidth) + Num(static_cast<int>(pen.drawStyle)) +
           Num(static_cast<int>(pen.fillStyle)) + Num(pen.fillColor);
  }
  void Add(const std::string& line) { log_ += line + "\n"; }

  std::string log_;
};

// The fingerprint and line count of one drawing's log as recorded.
struct RecordedDrawing {
  const char* name;
  std::uint64_t fingerprint;
  std::size_t lines;
};

// The drawings of one test, in order, each a log of what was drawn and handed back.
class DrawingBook {
 public:
  void Add(const std::string& name, const std::string& log) { drawings_.push_back({name, log}); }

  // Each drawing against its recording (same order); a drawing that differs is written to the
  // test's temporary folder, and the table of the drawings as they are now is printed.
  void ExpectAsRecorded(const std::vector<RecordedDrawing>& recorded) const {
    std::string table;
    bool same = drawings_.size() == recorded.size();
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
      const auto& [name, log] = drawings_[i];
      const std::uint64_t print = Fingerprint(log);
      std::size_t lines = 0;
      for (char c : log) lines += c == '\n' ? 1 : 0;
      char row[300];
      std::snprintf(row, sizeof row, "{\"%s\", 0x%016llxull, %zu},\n", name.c_str(),
                    static_cast<unsigned long long>(print), lines);
      table += row;
      if (i < recorded.size() && name == recorded[i].name && print == recorded[i].fingerprint &&
          lines == recorded[i].lines) {
        continue;
      }
      same = false;
      std::string file = name;
      for (char& c : file) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      file = ::testing::TempDir() + "drawing_" + file + ".log";
      std::ofstream(file) << log;
      ADD_FAILURE() << name << " differs from its recording; drawn now: " << file;
    }
    EXPECT_EQ(drawings_.size(), recorded.size());
    if (!same) std::printf("Drawn now:\n%s", table.c_str());
  }

  static std::uint64_t Fingerprint(const std::string& log) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : log) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return h;
  }

 private:
  std::vector<std::pair<std::string, std::string>> drawings_;
};

}  // namespace platform::draw::testing
