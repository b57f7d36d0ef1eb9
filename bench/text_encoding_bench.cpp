// Lists misread, not sure and refused per 1,000, by kind, length and program, read as the
// import reads a file; and the reading time a list. A list not sure of is loaded with the line
// beside the box saying so ("of which wrong": loaded in another reading than its own).
// Usage: text_encoding_bench [lists of each kind and length] [kind]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/name_lists.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string only = argc > 2 ? argv[2] : "";
  const std::string path = (std::filesystem::temp_directory_path() / "text_encoding_bench.txt").string();
  std::printf("%-24s %5s %4s %9s %10s %9s %9s %8s\n", "kind", "lines", "prog", "misread‰", "not sure‰", "of which wrong‰",
              "refused‰", "µs/list");
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    if (!only.empty() && only != kind.name) continue;
    for (const int lines : {1, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const auto start = std::chrono::steady_clock::now();
        const name_lists::Tally t =
            name_lists::Read(kind, lines, count, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-24s %5d %4s %9d %10d %9d %9d %8.0f\n", kind.name, lines, chinese ? "zh" : "en",
                    t.PerThousand(t.misread), t.PerThousand(t.not_sure), t.PerThousand(t.not_sure_wrong),
                    t.PerThousand(t.refused), t.Total() > 0 ? micros / t.Total() : 0.0);
        if (t.misread > 0)
          std::printf("    first misread: %s\n    written as:    %s\n", t.first_misread.substr(0, 160).c_str(),
                      t.first_misread_written.substr(0, 160).c_str());
      }
    }
  }
  std::filesystem::remove(path);
  return 0;
}
