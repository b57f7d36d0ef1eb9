#pragma once
// README.md of the checkout, for the tests that hold README to what the program does.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Readme_Text() {
  namespace fs = std::filesystem;
  // __FILE__ may be relative to the build folder (a compiler cache rewrites it so); then the
  // checkout is the nearest folder above the working folder that holds the README.
  fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
  if (!fs::exists(root / "README.md"))
    for (fs::path p = fs::current_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::exists(p / "README.md") && fs::exists(p / "ARCHITECTURE.md")) {
        root = p;
        break;
      }
  std::ifstream in(root / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
