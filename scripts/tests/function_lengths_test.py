#!/usr/bin/env python3
"""The measure of scripts/function_lengths.py on a small source whose functions' lengths are
counted by hand: from the line of the name to the closing brace, every line counted, as ctags'
line: and end: fields give them."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import function_lengths  # noqa: E402

SOURCE = """\
#include <functional>

namespace n {

constexpr char32_t kAlpha[] = {U'\u0391', U'\u03b2'};
constexpr int kMillion = 1'000'000;

// A return type on its own line: the function starts at its name.
static int
Plain(int a) {
  // a comment line counts

  return a;
}

inline void WithDefaults(const std::function<void()>& f = {},
                         int b = int{2}) {
  f();
}

struct Box {
  Box(int a, int b)
      : a_{a},
        f_([this] { return a_; }),
        b_(b) {
    a_ += b_;
  }
  int a_;
  std::function<int()> f_;
  int b_;
};

}  // namespace n
"""

# name -> (line of the name, lines from there to the closing brace)
EXPECTED = {
    "Plain": (10, 5),
    "WithDefaults": (16, 4),
    "Box": (22, 6),
}


class FunctionLengths(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "sample.cpp")
        with open(self.path, "w", encoding="utf-8") as f:
            f.write(SOURCE)

    def tearDown(self):
        self.folder.cleanup()

    def test_lines_from_the_name_to_the_closing_brace(self):
        found = {name: (line, length)
                 for name, line, length in function_lengths.Functions(self.path)}
        self.assertEqual(found, EXPECTED)

    @unittest.skipUnless(shutil.which("ctags"), "Universal Ctags is not installed")
    def test_ctags_gives_the_same_lines(self):
        out = subprocess.run(["ctags", "--fields=+ne", "-o", "-", "--kinds-c++=f", self.path],
                             capture_output=True, text=True, check=True).stdout
        tags = {}
        for row in out.splitlines():
            fields = row.split("\t")
            extra = dict(f.split(":", 1) for f in fields[3:] if ":" in f)
            if fields[0] in EXPECTED and "end" in extra:
                line = int(extra["line"])
                tags[fields[0]] = (line, int(extra["end"]) - line + 1)
        self.assertEqual(tags, EXPECTED)


if __name__ == "__main__":
    unittest.main()
