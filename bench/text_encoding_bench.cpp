// Lists misread and refused per 1,000, by kind, length and program, read as the import reads a
// file; and the reading time a list. Usage: text_encoding_bench [lists of each kind and length]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/name_lists.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string path = (std::filesystem::temp_directory_path() / "text_encoding_bench.txt").string();
  std::printf("%-24s %5s %4s %9s %9s %9s %8s\n", "kind", "lines", "prog", "misread‰", "refused‰", "own-named‰",
              "µs/list");
  for (const name_lists::Kind& kind : name_lists::Kinds()) {
    for (const int lines : {1, 2, 3, 5, 20}) {
      for (const bool chinese : {true, false}) {
        const auto start = std::chrono::steady_clock::now();
        const name_lists::Tally t =
            name_lists::Read(kind, lines, count, 1000u * static_cast<unsigned>(lines) + 7u, chinese, path);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-24s %5d %4s %9d %9d %9d %8.0f\n", kind.name, lines, chinese ? "zh" : "en",
                    t.PerThousand(t.misread), t.PerThousand(t.refused), t.PerThousand(t.refusal_names_own),
                    t.Total() > 0 ? micros / t.Total() : 0.0);
        if (t.misread > 0)
          std::printf("    first misread: %s\n    written as:    %s\n", t.first_misread.substr(0, 160).c_str(),
                      t.first_misread_written.substr(0, 160).c_str());
      }
    }
  }
  std::filesystem::remove(path);
  return 0;
}
