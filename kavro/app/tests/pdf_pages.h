// The number of pages of a PDF file the print commands wrote (its page objects, not the page
// tree that lists them).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kavro::app {

inline int PdfPageCount(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  int count = 0;
  for (std::size_t at = text.find("/Type /Page"); at != std::string::npos;
       at = text.find("/Type /Page", at + 1)) {
    if (text.compare(at + 11, 1, "s") != 0) ++count;
  }
  return count;
}

}  // namespace kavro::app
