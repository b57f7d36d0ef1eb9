#pragma once
// PBN files as other programs write them, for the tests of the deals import.
#include <fstream>
#include <string>

// A Latin-1 file whose commentary holds a board (9), with tags several to a line (board 1),
// tags after a tab (board 2) and board 1 given again at line 12: the deals of the file are
// boards 1 and 2, from lines 6 and 8.
inline void WritePbn_AsOtherProgramsWriteIt(const std::string& path) {
  const std::string deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
  std::ofstream out(path, std::ios::binary);
  out << "% PBN 2.1\r\n[Event \"Caf\xE9 Cup, Z\xFCrich\"]\r\n"
      << "{ Board 9 was:\r\n[Board \"9\"]\r\n[Deal \"" << deal << "\"] }\r\n"
      << "[Board \"1\"] [Dealer \"N\"] [Deal \"" << deal << "\"]\r\n\r\n"
      << "[Board\t\"2\"]\r\n[Deal\t\"" << deal << "\"]\r\n\r\n"
      << "[Board \"1\"]\r\n[Deal \"" << deal << "\"]\r\n";
}
// What the import tells of that file before the choice, in the language's index.
inline std::string Pbn_AsOtherProgramsWriteItNotice(bool english) {
  return english ? "These boards were not imported:\nBoard 1 is given again at line 12; only the one of line 6 is imported."
                 : "以下牌没有导入:\n第1副牌在第12行又出现了一次, 只导入第6行的那一副.";
}
