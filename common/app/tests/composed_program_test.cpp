// The composed program lets its main window go first, before the requests and the windows the
// main window reaches, both when it ends and when another program replaces it.
#include "common/app/composed_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app/composed_program_members.h"

namespace common::app {
namespace {

std::vector<std::string> gone;

struct Part {
  explicit Part(std::string name) : name(std::move(name)) {}
  ~Part() { gone.push_back(name); }
  std::string name;
};
struct Windows : Part {
  using Part::Part;
};
struct Requests : Part {
  using Part::Part;
};
struct Main : Part {
  using Part::Part;
};

using Program = ComposedProgram<Windows, Requests, Main>;

Program Make(const std::string& which) {
  Program p;
  p.windows = std::make_unique<Windows>(which + " windows");
  p.requests = std::make_unique<Requests>(which + " requests");
  p.main = std::make_unique<Main>(which + " main");
  return p;
}

TEST(ComposedProgram, TheMainWindowGoesFirst) {
  gone.clear();
  { Program p = Make("first"); }
  EXPECT_EQ(gone, (std::vector<std::string>{"first main", "first requests", "first windows"}));

  // Replaced: the old main window goes before the old requests and windows it reached.
  gone.clear();
  Program p = Make("old");
  p = Make("new");
  EXPECT_EQ(gone, (std::vector<std::string>{"old main", "old windows", "old requests"}));
  ASSERT_NE(p.main, nullptr);
  EXPECT_EQ(p.main->name, "new main");
  EXPECT_EQ(p.requests->name, "new requests");
  EXPECT_EQ(p.windows->name, "new windows");
}

}  // namespace
}  // namespace common::app
