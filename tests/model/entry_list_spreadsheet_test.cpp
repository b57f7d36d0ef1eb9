// The entry list as a spreadsheet leaves it: what the export writes, opened and saved by a
// spreadsheet with nothing edited, reads back as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "entry_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A spreadsheet opening a text file: cells cut at `separator`; a cell that begins with a quote
// runs to the quote that closes it ("" one quote, line breaks kept), what follows the closing
// quote up to the separator joins it; a quote anywhere else is text.
Rows SpreadsheetOpen(const std::string& text, char separator) {
  Rows rows;
  std::vector<std::string> row;
  std::string cell;
  size_t i = 0;
  bool at_cell_start = true;
  auto end_row = [&] {
    row.push_back(cell);
    cell.clear();
    rows.push_back(row);
    row.clear();
    at_cell_start = true;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (at_cell_start && c == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          i += 2;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else {
          cell += text[i++];
        }
      }
      at_cell_start = false;
      continue;
    }
    at_cell_start = false;
    if (c == separator) {
      row.push_back(cell);
      cell.clear();
      at_cell_start = true;
      ++i;
    } else if (c == '\r' || c == '\n') {
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      end_row();
    } else {
      cell += c;
      ++i;
    }
  }
  if (!cell.empty() || !row.empty()) end_row();
  return rows;
}

bool LooksLikeNumber(const std::string& cell) {
  if (cell.empty()) return false;
  size_t i = cell[0] == '-' ? 1 : 0;
  bool digit = false;
  for (; i < cell.size(); ++i) {
    if (cell[i] >= '0' && cell[i] <= '9')
      digit = true;
    else if (cell[i] != '.')
      return false;
  }
  return digit;
}

// The same spreadsheet saving: every row padded to the widest (as a sheet's used range is), a
// cell quoted whole with each quote doubled when it holds the separator, a quote or a line
// break (RFC 4180), or, with `quote_all`, every cell that is not a number; rows end in CRLF.
std::string SpreadsheetSave(Rows rows, char separator, bool quote_all) {
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  std::string text;
  for (auto& row : rows) {
    row.resize(width);
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += separator;
      const std::string& cell = row[c];
      const bool quote = cell.find_first_of(std::string(1, separator) + "\"\r\n") != std::string::npos ||
                         (quote_all && !cell.empty() && !LooksLikeNumber(cell));
      text += quote ? "\"" + Text_ReplaceAll(cell, "\"", "\"\"") + "\"" : cell;
    }
    text += "\r\n";
  }
  return text;
}

// Eight teams holding what names hold: the line's own separators (ASCII and full-width),
// quotes, a 30-character name, "-" and "/", notes in parentheses, carry-overs and penalties.
const std::vector<WantEntry>& Teams() {
  static const std::vector<WantEntry> teams = {
      {1, "Red;Blue", "Smith, Jones", "", "", {"Ann", "Bob", "Cy(C)"}, 125, 0},
      {2, "北京，上海；天津：队", "李四（Ａ）", "Cox: senior", "", {"赵六", "孙八（队长）", "Lee:Wong"}, -50, 200},
      {3, "\"Ace\" Club", "", "Tom \"Ace\" Li", "12,4", {"\"Quoted\"", "Odd \" one"}, 0, 300},
      {4, "Golden Coast Senior Bridge Club", "", "", "", {"Lee-Wong", "Li/Ma", "Müller", "José"}, 1250, 25},
      {5, "", "Leader only", "", "", {}, 0, 0},
      {6, "Kings", "", "", "1234", {"张伟", "王芳"}, 125, 125},
      {7, "Plain", "", "", "", {"Ann", "Bob"}, 0, 0},
      {-8, "East; West", "a\"b", "", "", {"Sue"}, -125, 0},
  };
  return teams;
}

void Fill(EntryMatch& m, const std::vector<WantEntry>& entries) {
  for (const WantEntry& w : entries) {
    SignupOne_kk* e = m.list().AddEntry(m.held, w.number);
    e->Set_Name(m.held, w.name);
    e->Set_Leader(m.held, w.leader);
    e->Set_Coach(m.held, w.coach);
    e->Set_PhoneDigits(m.held, w.phone);
    e->Set_Members(m.held, w.members);
    e->Set_CarryOver(m.held, w.carry);
    e->Set_Penalty(m.held, w.penalty);
  }
}

std::string ExportAll(EntryMatch& m) {
  std::vector<SignupOne_kk*> entries;
  m.list().Entries_toVector(entries, true);
  std::string numbers;
  return SignupList_kk::ExportText(0, {}, entries, true, 100, numbers);
}

// A file as the director loads it (the dialog's Load reader), imported.
std::vector<SignupImportProblem> ImportFile(EntryMatch& m, const std::string& path) {
  std::string refusal;
  const std::optional<std::string> text = File_ReadTextAutoEncoding(path, refusal);
  EXPECT_TRUE(text.has_value()) << refusal;
  return m.list().ImportText(m.held, text.value_or(""), false, "");
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("entry_sheet_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace

// Our export opened and saved by a spreadsheet, nothing edited: CSV with and without a mark,
// CSV with every text cell quoted, tab-separated text in UTF-8 with a mark and in UTF-16LE:
// every entry, name, member, carry-over and penalty reads back, and no line is named.
TEST(EntryListSpreadsheet, OurExportSavedBySpreadsheetReadsBackWhole) {
  EntryMatch m(51);
  Fill(m, Teams());
  const std::string exported = ExportAll(m);
  if (const char* dump = std::getenv("ENTRY_LIST_DUMP")) std::ofstream(dump, std::ios::binary) << exported;

  const Rows sheet = SpreadsheetOpen(exported, ',');
  // The spreadsheet's CSV save is the export itself (rows end in CRLF, the short rows padded).
  const std::string csv = SpreadsheetSave(sheet, ',', false);
  const struct {
    const char* form;
    std::string bytes;
    bool utf16;
  } saves[] = {
      {"csv", csv, false},
      {"csv with mark", "\xEF\xBB\xBF" + csv, false},
      {"csv quoting every text cell", SpreadsheetSave(sheet, ',', true), false},
      {"tab-separated UTF-8 with mark", "\xEF\xBB\xBF" + SpreadsheetSave(sheet, '\t', false), false},
      {"tab-separated UTF-16LE", SpreadsheetSave(sheet, '\t', false), true},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.form);
    const std::string path = TempPath("list.txt");
    if (save.utf16)
      ASSERT_TRUE(File_WriteUtf16Text(path, save.bytes));
    else
      WriteBytes(path, save.bytes);
    EntryMatch back(51);
    const auto problems = ImportFile(back, path);
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), Teams());
    // Saved once more by the spreadsheet, the list reads the same again.
    EXPECT_EQ(SpreadsheetSave(SpreadsheetOpen(ExportAll(back), ','), ',', false), csv);
    std::filesystem::remove(path);
  }
  // Each cell of the export is already in the form a spreadsheet writes it back.
  std::string padded_free;
  for (const auto& row : sheet) {
    std::vector<std::string> cells = row;
    padded_free += SpreadsheetSave({cells}, ',', false);
  }
  EXPECT_EQ(padded_free, exported + "\r\n");
}

// The lines of the export, pinned: a plain line as before; a field quoted for its ";" quoted
// again with its cell, as a spreadsheet writes the cell; a name quoted for its comma alone
// keeps its plain quotes.
TEST(EntryListSpreadsheet, ExportLinesPinned) {
  EntryMatch m(51);
  Fill(m, {Teams()[0], Teams()[2], Teams()[6], Teams()[7]});
  EXPECT_EQ(ExportAll(m),
            "-8,\"\"\"East; West\"\"\",\"\"\"a\"\"\"\"b\"\";Sue;-1.25\"\r\n"
            "1,\"\"\"Red;Blue\"\"\",\"\"\"Smith, Jones\"\";Ann\",Bob,Cy(C);1.25\r\n"
            "3,\"\"\"\"\"\"\"Ace\"\"\"\" Club\"\"\",,\"Tom \"\"Ace\"\" Li\",\"\"\"12,4\"\";\"\"\"\"\"\"Quoted\"\"\"\"\"\"\","
            "\"\"\"Odd \"\"\"\" one\"\";;-3\"\r\n"
            "7,Plain;Ann,Bob");
  m.list().FindEntry(1)->Set_Name(m.held, "Smith, Jones & Co");
  EXPECT_TRUE(ExportAll(m).find("\r\n1,\"Smith, Jones & Co\",") != std::string::npos) << ExportAll(m);
}

// What LibreOffice Calc wrote, once, opening the export of these teams (teams_export.csv) and
// saving it with nothing edited: CSV quoting only where needed, CSV quoting every text cell
// (its default), and tab-separated UTF-16LE with a mark; rows end in LF and are padded. Each,
// loaded as the director loads it, reads back whole; the model spreadsheet above writes the
// first byte for byte.
TEST(EntryListSpreadsheet, LibreOfficeSavesReadBackWhole) {
  const std::string dir = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  EntryMatch m(51);
  Fill(m, Teams());
  std::ifstream in(dir + "teams_export.csv", std::ios::binary);
  std::stringstream exported;
  exported << in.rdbuf();
  EXPECT_EQ(exported.str(), ExportAll(m));
  std::ifstream saved_in(dir + "teams_libreoffice.csv", std::ios::binary);
  std::stringstream saved;
  saved << saved_in.rdbuf();
  EXPECT_EQ(Text_ReplaceAll(saved.str(), "\n", "\r\n"), SpreadsheetSave(SpreadsheetOpen(ExportAll(m), ','), ',', false));
  for (const char* file : {"teams_libreoffice.csv", "teams_libreoffice_quote_all.csv", "teams_libreoffice_utf16.txt"}) {
    SCOPED_TRACE(file);
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + file);
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), Teams());
  }
}

// A member holding a character a peer cuts names at ("#" of the pads' "##", ";" and "," of the
// centre's members text) is refused with its line, naming the character; "Ann, Jr." never
// comes back as two members. Other lines are taken.
TEST(EntryListSpreadsheet, MemberAPeerWouldCutIsRefused) {
  EntryMatch m(51);
  const auto problems = m.list().ImportText(m.held,
                                            "1,Blue;\"Ann, Jr.\",Bob\r\n"
                                            "2,Red;E##d,Wes\r\n"
                                            "3,Gold;\"Cy;Cz\",Di\r\n"
                                            "4,Jade;\"\"\"Cy;Cz\"\"\",Di\r\n"
                                            "5,Ruby;Ann,\"Bob\nCid\"\r\n",
                                            false, "");
  ASSERT_EQ(problems.size(), 4u) << SignupImport_ProblemText(problems, Lang_English);
  const std::string cut[] = {",", "#", ";", ";"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(problems[i].line, i + 1);
    EXPECT_EQ(problems[i].fault, ImportFault_MemberSeparator);
    EXPECT_EQ(problems[i].detail, cut[i]);
    EXPECT_EQ(m.list().FindEntry(i + 1), nullptr);
  }
  EXPECT_EQ(SignupImport_ProblemText({problems[1]}, Lang_English),
            "Line 2 (A member's name cannot hold \"#\": the pads and the online center would cut the name there; "
            "not imported): 2,Red;E##d,Wes");
  EXPECT_EQ(SignupImport_ProblemText({problems[0]}, Lang_Chinese),
            "第1行(队员名字不能含有\",\", 平板和网站会在这里把名字拆开; 未导入): 1,Blue;\"Ann, Jr.\",Bob");
  ASSERT_NE(m.list().FindEntry(5), nullptr);
  EXPECT_EQ(m.list().FindEntry(5)->Members(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
}
