// The entry list as a spreadsheet leaves it: what the export writes, opened and saved by a
// spreadsheet with nothing edited, reads back as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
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

// Fourteen teams as a club brings them: accented initials, pinyin with tone marks, a name
// holding a comma, Greek, Cyrillic, Polish, Hebrew, Arabic, Thai, Japanese, Korean and
// Vietnamese names, a pair without a team name and a member "Ann #1".
const std::vector<WantEntry>& ClubTeams() {
  static const std::vector<WantEntry> teams = {
      {1, "Les As", "Dupont", "", "", {"É. Dupont", "È. Martin"}, 1250, 0},
      {2, "Lyon", "", "", "", {"Élodie Roux", "Ç. Faure"}, 0, 0},
      {3, "北京队", "李四", "王五", "1234", {"张三", "Lǐ Míng", "Mǎ Xiǎo", "Lǚ Nǘ"}, -50, 200},
      {4, "Østfold BK", "", "", "", {"Ødegård", "Åsa Berg"}, 300, 0},
      {5, "Smith, Jones & Co", "Lee", "", "", {"Sue", "Tom"}, 0, 0},
      {6, "Ελλάδα", "", "", "", {"Ελένη", "Иван Петров"}, 0, 100},
      {7, "", "", "", "", {"Ann #1", "Bob"}, 0, 0},
      {8, "Kraków", "", "", "", {"Michał", "Łucja Żak"}, 0, 0},
      {9, "Tel Aviv", "", "", "", {"שלום כהן", "דוד לוי"}, 0, 0},
      {10, "Cairo", "", "", "", {"محمد علي", "أحمد"}, 0, 0},
      {11, "Bangkok", "", "", "", {"สมชาย ใจดี", "สมหญิง"}, 0, 0},
      {12, "東京", "", "", "", {"山田 太郎", "さくら"}, 0, 0},
      {13, "서울", "", "", "", {"김민준", "이서연"}, 0, 0},
      {14, "Hà Nội", "", "", "", {"Nguyễn Văn An", "Trần Thị Bình"}, 75, 0},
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

// A file of the entry lists' fixtures as it is on disk.
std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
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

// Our export opened by a spreadsheet cutting at ",", at ";" or at tabs and saved with ",", with
// ";" (the CSV of the locales whose decimal mark is a comma) or with tabs, quoting where needed
// or every text cell: a club's list reads back with every entry and field and no line named.
// The eight teams holding the line's own separators and quotes read back whole too, but for a
// save whose opening cut inside their quotes: such a line is refused and named, its entry never
// stored changed.
TEST(EntryListSpreadsheet, EverySeparatorAndQuotingReadsBackWholeOrNamed) {
  const struct {
    char opened, saved;
  } ways[] = {{',', ','}, {',', ';'}, {',', '\t'}, {';', ';'}, {';', '\t'}, {'\t', ';'}, {'\t', ','}, {'\t', '\t'}};
  for (const auto* teams : {&ClubTeams(), &Teams()}) {
    EntryMatch m(51);
    Fill(m, *teams);
    const std::string exported = ExportAll(m);
    for (const auto& way : ways)
      for (const bool quote_all : {false, true}) {
        const std::string saved = SpreadsheetSave(SpreadsheetOpen(exported, way.opened), way.saved, quote_all);
        SCOPED_TRACE(std::string("opened at '") + way.opened + "', saved with '" + way.saved + "'" +
                     (quote_all ? " quoting every text cell" : "") + "\n" + saved);
        EntryMatch back(51);
        const auto problems = back.list().ImportText(back.held, saved, false, "");
        if (teams == &ClubTeams() || way.opened != ';') {
          EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
          ExpectEntries(back.list(), *teams);
          continue;
        }
        // What is stored is as it was; what is not is named.
        std::vector<WantEntry> stored;
        for (const WantEntry& w : *teams)
          if (back.list().FindEntry(w.number) != nullptr) stored.push_back(w);
        ExpectEntries(back.list(), stored);
        EXPECT_EQ(problems.size(), teams->size() - stored.size()) << SignupImport_ProblemText(problems, Lang_English);
      }
  }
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
  EXPECT_EQ(FixtureBytes("teams_export.csv"), ExportAll(m));
  EXPECT_EQ(Text_ReplaceAll(FixtureBytes("teams_libreoffice.csv"), "\n", "\r\n"), SpreadsheetSave(SpreadsheetOpen(ExportAll(m), ','), ',', false));
  for (const char* file : {"teams_libreoffice.csv", "teams_libreoffice_quote_all.csv", "teams_libreoffice_utf16.txt"}) {
    SCOPED_TRACE(file);
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + file);
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), Teams());
  }
}

// What LibreOffice Calc 7 wrote, once, opening the export of the club's teams (club_export.csv)
// and of the eight teams cutting it at "," or at ";" and saving it with ";", quoting where needed
// or every text cell, and the club's sheet opened at ";" saved with tabs (written as it writes
// its ";" saves, byte for byte): each, loaded as the director loads it, reads back whole; of the eight
// teams opened at ";", whose quotes the opening took for its own, each entry is stored as it was
// or its line named.
TEST(EntryListSpreadsheet, LibreOfficeSemicolonSavesReadBackWhole) {
  const std::string dir = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  EntryMatch m(51);
  Fill(m, ClubTeams());
  EXPECT_EQ(FixtureBytes("club_export.csv"), ExportAll(m));
  for (const char* file : {"club_comma_to_semicolon.csv", "club_comma_to_semicolon_quoted.csv", "club_semicolon.csv",
                           "club_semicolon_quoted.csv", "club_semicolon_tab.txt", "club_semicolon_tab_quoted.txt"}) {
    SCOPED_TRACE(file);
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + file);
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), ClubTeams());
  }
  {
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + "teams_comma_to_semicolon.csv");
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), Teams());
  }
  EntryMatch back(51);
  const auto problems = ImportFile(back, dir + "teams_semicolon_quoted.csv");
  std::vector<WantEntry> stored;
  for (const WantEntry& w : Teams())
    if (back.list().FindEntry(w.number) != nullptr) stored.push_back(w);
  ExpectEntries(back.list(), stored);
  ASSERT_EQ(problems.size(), Teams().size() - stored.size()) << SignupImport_ProblemText(problems, Lang_English);
  for (const SignupImportProblem& problem : problems) EXPECT_EQ(problem.fault, ImportFault_SheetLine);
  EXPECT_GE(stored.size(), 3u);
}

// A member that a peer would cut ("##" of the pads' list, or a "#" at its end; ";" and "," of
// the centre's members text) is refused with its line, naming what to write instead; "Ann, Jr."
// never comes back as two members. A single "#" inside a name goes to every peer whole and is
// taken ("Ann #1"). Other lines are taken.
TEST(EntryListSpreadsheet, MemberAPeerWouldCutIsRefused) {
  EntryMatch m(51);
  const auto problems = m.list().ImportText(m.held,
                                            "1,Blue;\"Ann, Jr.\",Bob\r\n"
                                            "2,Red;E##d,Wes\r\n"
                                            "3,Gold;\"Cy;Cz\",Di\r\n"
                                            "4,Jade;\"\"\"Cy;Cz\"\"\",Di\r\n"
                                            "5,Ruby;Ann,\"Bob\nCid\"\r\n"
                                            "6,Onyx;Ann #1,#2 Bo,No. 7#\r\n"
                                            "7,Opal;Ann #1,#2 Bo\r\n",
                                            false, "");
  ASSERT_EQ(problems.size(), 5u) << SignupImport_ProblemText(problems, Lang_English);
  const std::string cut[] = {",", "##", ";", ";", "##"};
  const int entries[] = {1, 2, 3, 4, 6};
  const int lines[] = {1, 2, 3, 4, 7};  // entry 5's cell takes two lines
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(problems[i].line, lines[i]);
    EXPECT_EQ(problems[i].fault, ImportFault_MemberSeparator);
    EXPECT_EQ(problems[i].detail, cut[i]);
    EXPECT_EQ(m.list().FindEntry(entries[i]), nullptr);
  }
  EXPECT_EQ(SignupImport_ProblemText({problems[1]}, Lang_English),
            "Line 2 (A member's name would be cut; write member names without \"##\" and without \"#\" at the end (the "
            "pads would cut a name at \"##\"; a single \"#\", as in Team #1, can stay); not imported): 2,Red;E##d,Wes");
  EXPECT_EQ(SignupImport_ProblemText({problems[2]}, Lang_English),
            "Line 3 (A member's name would be cut; write member names without \";\": write \"/\" or a space instead "
            "(the online center would cut a name at \";\"); not imported): 3,Gold;\"Cy;Cz\",Di");
  EXPECT_EQ(SignupImport_ProblemText({problems[0]}, Lang_Chinese),
            "第1行(队员名字会被拆开, 须为不含\",\"的队员名字, 可改用空格, 附注写在名字后的括号里, 如张三(队长) "
            "(网站在\",\"处拆开名字); 未导入): 1,Blue;\"Ann, Jr.\",Bob");
  ASSERT_NE(m.list().FindEntry(5), nullptr);
  EXPECT_EQ(m.list().FindEntry(5)->Members(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  ASSERT_NE(m.list().FindEntry(7), nullptr);
  EXPECT_EQ(m.list().FindEntry(7)->Members(), (std::vector<std::string>{"Ann #1", "#2 Bo"}));
}

namespace {

// The club's teams as a list whose leader "3/4" and members "True" a spreadsheet reads as a date
// and a truth value (club_rewritten_export.csv): entry 2's leader, entry 4's second member,
// entry 12's one member.
std::vector<WantEntry> RewrittenClubTeams() {
  std::vector<WantEntry> teams = ClubTeams();
  teams[1] = {2, "Lyon", "3/4", "Faure", "", {"Élodie Roux", "Ç. Faure"}, 0, 0};
  teams[3] = {4, "Østfold BK", "", "", "", {"Ødegård", "True", "Åsa Berg"}, 300, 0};
  teams[11] = {12, "東京", "", "", "", {"True"}, 0, 0};
  return teams;
}

}  // namespace

// A cell a spreadsheet rewrote as a date or a truth value, written unquoted ("03/04/26",
// "TRUE"), is no name the list held: its line is refused and the value named, whatever the
// opening and the quoting, never stored with its cells moved (members emptied, a leader
// "03/04/26"); every other line of the sheet reads whole, and the list itself, not a
// spreadsheet's save, keeps its "3/4" and "True".
TEST(EntryListSpreadsheet, CellsASpreadsheetRewroteAreRefusedAndNamed) {
  const std::string dir = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  {
    EntryMatch m(51);
    Fill(m, RewrittenClubTeams());
    EXPECT_EQ(FixtureBytes("club_rewritten_export.csv"), ExportAll(m));
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + "club_rewritten_export.csv");
    EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
    ExpectEntries(back.list(), RewrittenClubTeams());
  }
  const struct {
    const char* file;
    std::vector<std::pair<int, std::string>> refused;  // line, the rewritten value
  } cases[] = {
      {"club_rewritten_comma_to_semicolon_quoted.csv", {{2, "03/04/26"}, {4, "TRUE"}}},
      {"club_rewritten_comma_to_semicolon.csv", {{2, "03/04/26"}, {4, "TRUE"}}},
      {"club_rewritten_semicolon_quoted.csv", {{13, "TRUE"}}},
      {"club_rewritten_semicolon_tab.txt", {{13, "TRUE"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EntryMatch back(51);
    const auto problems = ImportFile(back, dir + c.file);
    std::vector<WantEntry> stored;
    std::set<int> refused_entries;
    for (const auto& [line, value] : c.refused) refused_entries.insert(line > 11 ? line - 1 : line);
    for (const WantEntry& w : RewrittenClubTeams())
      if (refused_entries.count(w.number) == 0) stored.push_back(w);
    ExpectEntries(back.list(), stored);
    ASSERT_EQ(problems.size(), c.refused.size()) << SignupImport_ProblemText(problems, Lang_English);
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].line, c.refused[i].first);
      EXPECT_EQ(problems[i].fault, ImportFault_SheetValue);
      EXPECT_EQ(problems[i].detail, c.refused[i].second);
    }
  }
  EntryMatch m(51);
  const auto problems = ImportFile(m, dir + "club_rewritten_comma_to_semicolon_quoted.csv");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(SignupImport_ProblemText({problems[0]}, Lang_English),
            "Line 2 (A spreadsheet rewrote a cell as 03/04/26 (a date or a truth value), in place of the name or number "
            "that was there; not imported. Make the cell text in the spreadsheet and mend it, or change the line here): "
            "2;\"Lyon\";03/04/26;\"Faure;Élodie Roux\";\"Ç. Faure\";;;");
  EXPECT_EQ(SignupImport_ProblemText({problems[1]}, Lang_Chinese),
            "第4行(表格把一格改写成了TRUE (日期或真假值), 不是写入的名字或数字, 未导入; 请在表格中把这一格设为文本再改正, "
            "或在这里改正这一行): 4;\"Østfold BK;Ødegård\";TRUE;\"Åsa Berg;3\";;;;");
}

// A cell holding a spreadsheet's error value is refused and named before any ":" of the line is
// read as ";" ("Err:509" was stored as the member "Err" with the carry-over 509): in its number,
// name, members, carry-over or penalty, as written or saved by a spreadsheet with ";". Names that
// only hold "#" or "Err" are names.
TEST(EntryListSpreadsheet, ASpreadsheetsErrorValueIsRefusedAndNamed) {
  const struct {
    std::string line;
    std::string value;  // "" taken
  } cases[] = {
      {"3,Team;Err:509;10", "Err:509"},
      {"3,Team:Err:502", "Err:502"},
      {"3,#NAME?;Ann", "#NAME?"},
      {"3,Team;Ann;#VALUE!", "#VALUE!"},
      {"3,Team,#REF!;Ann", "#REF!"},
      {"3,Team;Ann,#DIV/0!", "#DIV/0!"},
      {"#N/A;Ann,Bob", "#N/A"},
      {"3,Team;Ann;2;#NUM!", "#NUM!"},
      {"3,Team;\"#NULL!\"", "#NULL!"},
      {"3\tTeam\t#SPILL!", "#SPILL!"},
      {"3，Team；Err:504", "Err:504"},
      {"3,Team #1;Ann #1,#2 Bo,No. 7", ""},
      {"3,Err;Errol,Err 509", ""},
      {"3,Sam#VALUE!;Err:5090", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EntryMatch m(51);
    const auto problems = m.list().ImportText(m.held, "1,Kept\r\n" + c.line + "\r\n", false, "");
    ASSERT_NE(m.list().FindEntry(1), nullptr);
    if (c.value.empty()) {
      EXPECT_TRUE(problems.empty()) << SignupImport_ProblemText(problems, Lang_English);
      EXPECT_NE(m.list().FindEntry(3), nullptr);
      continue;
    }
    EXPECT_EQ(m.list().Entries().size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].fault, ImportFault_SheetError);
    EXPECT_EQ(problems[0].detail, c.value);
  }
  EntryMatch m(51);
  const auto problems = m.list().ImportText(m.held, "3,Team;Err:509;10", false, "");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(SignupImport_ProblemText(problems, Lang_English),
            "Line 1 (A spreadsheet wrote its error value Err:509 in a cell, in place of the name or number that was "
            "there; not imported. Mend the cell in the spreadsheet and save again, or change the line here): "
            "3,Team;Err:509;10");
  EXPECT_EQ(SignupImport_ProblemText(problems, Lang_Chinese),
            "第1行(表格在一格中写了它的错误值Err:509, 不是写入的名字或数字, 未导入; 请在表格中改正这一格再保存, "
            "或在这里改正这一行): 3,Team;Err:509;10");

  // The club's sheet opened at ";" and saved with ";" where three cells became error values:
  // entry 3's members, entry 6's number and entry 9's carry-over. The others read whole.
  const std::string dir = std::string(BRIDGE_TEST_FIXTURES) + "entry_lists/";
  EntryMatch club(51);
  const auto named = ImportFile(club, dir + "club_errors_semicolon.csv");
  std::vector<WantEntry> stored;
  for (const WantEntry& w : ClubTeams())
    if (w.number != 3 && w.number != 6 && w.number != 9) stored.push_back(w);
  ExpectEntries(club.list(), stored);
  ASSERT_EQ(named.size(), 3u) << SignupImport_ProblemText(named, Lang_English);
  const std::pair<int, std::string> want[] = {{3, "Err:509"}, {6, "#NAME?"}, {9, "#VALUE!"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(named[i].line, want[i].first);
    EXPECT_EQ(named[i].fault, ImportFault_SheetError);
    EXPECT_EQ(named[i].detail, want[i].second);
  }
}

// A refused line never makes a later good line of its number go unread: the good line is taken,
// replacing or appending, and the refused one named. Appending to an entry the list has, the
// good line adds its carry-over and says it took only that.
TEST(EntryListSpreadsheet, ARefusedLineNeverHidesALaterGoodLineOfItsNumber) {
  const std::string refused[] = {
      "3,Bad;Err:509",               // a spreadsheet's error value
      "3,Bad;Ann##Bo",               // a member the pads would cut
      "3,Bad;\"Ann",                 // a quote never closed
      "3,Bad;Ann;99999999999",       // a carry-over no score holds
      "3,\"Bad\";TRUE;\"Ann\"",      // a value a spreadsheet quoting every text cell rewrote
  };
  for (const std::string& first : refused)
    for (const bool append : {false, true})
      for (const bool listed : {false, true}) {
        SCOPED_TRACE(first + (append ? " appended" : " replacing") + (listed ? " over entry 3" : ""));
        EntryMatch m(51);
        if (listed) {
          SignupOne_kk* e = m.list().AddEntry(m.held, 3);
          e->Set_Name(m.held, "Old");
          e->Set_CarryOver(m.held, 100);
        }
        const auto problems = m.list().ImportText(m.held, first + "\r\n3,Good;Cy;2\r\n", append, "");
        const SignupOne_kk* e = m.list().FindEntry(3);
        ASSERT_NE(e, nullptr);
        ASSERT_GE(problems.size(), 1u);
        // Named: refused, or (a cut member an entry of the list never takes) taken for its carry-over only.
        EXPECT_EQ(problems[0].line, 1);
        if (append && listed) {
          EXPECT_EQ(e->Get_Name(), "Old");
          EXPECT_EQ(e->Get_CarryOver(), 300);
          ASSERT_EQ(problems.size(), 2u) << SignupImport_ProblemText(problems, Lang_English);
          EXPECT_EQ(problems[1].line, 2);
          EXPECT_EQ(problems[1].fault, ImportFault_AppendOnlyCarry);
          EXPECT_EQ(problems[1].entry, 3);
          continue;
        }
        EXPECT_EQ(e->Get_Name(), "Good");
        EXPECT_EQ(e->Members(), std::vector<std::string>{"Cy"});
        EXPECT_EQ(e->Get_CarryOver(), 200);
        EXPECT_EQ(problems.size(), 1u) << SignupImport_ProblemText(problems, Lang_English);
      }
}
