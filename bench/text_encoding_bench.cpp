// Lists per 1,000 by kind, length and program, read as the import reads a file: shown as
// written (of which told for sure), shown otherwise with the right reading among those offered
// (the director picks it), read otherwise and called sure (misread), read otherwise without the
// right reading offered (lost), refused; and the reading time a list.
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
  std::printf("%-24s %5s %4s %7s %6s %6s %8s %6s %8s %8s\n", "kind", "lines", "prog", "right‰", "sure‰", "pick‰",
              "misread‰", "lost‰", "refused‰", "µs/list");
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    if (!only.empty() && only != kind.name) continue;
    for (const int lines : {1, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const auto start = std::chrono::steady_clock::now();
        const name_lists::Tally t =
            name_lists::Read(kind, lines, count, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-24s %5d %4s %7d %6d %6d %8d %6d %8d %8.0f\n", kind.name, lines, chinese ? "zh" : "en",
                    t.PerThousand(t.right), t.PerThousand(t.sure), t.PerThousand(t.pick), t.PerThousand(t.misread),
                    t.PerThousand(t.lost), t.PerThousand(t.refused), t.Total() > 0 ? micros / t.Total() : 0.0);
        if (!t.first_wrong.empty())
          std::printf("    first wrong: %s\n    written as:  %s\n", t.first_wrong.substr(0, 160).c_str(),
                      t.first_wrong_written.substr(0, 160).c_str());
      }
    }
  }
  std::filesystem::remove(path);
  return 0;
}
