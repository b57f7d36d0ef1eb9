// The long sheets of a Swiss team round of 12, 30 and 60 tables printed to PDF as the print
// command prints them, and the same pages shown as the window shows them: processor seconds of
// the whole process (the printer's threads included) per page for each, and the texts measured.
// The board contrast of all boards is the longest (36 boards at table 1, twelve at the others,
// both rooms); the versus sheet in two columns and the direction sheet in six follow. Names as a
// big field holds them: a thirty-character Chinese club at table 1, a forty-character English
// one further on, members with tone marks and accents. "cold" prints with the measured texts
// forgotten first (a print after the program starts), then a second print of the same sheet.
// Usage: sheet_print_bench [once] [tables...]   (default 12 30 60; "once": the cold print alone;
// runs offscreen)
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_folder.h"
#include "sheets/round_analysis.h"
#include "sheets/round_sheets.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/round_sheet_windows.h"
#include "tests/scoring/played_matches.h"
#include "ui_kit/qt_canvas.h"

namespace {

const std::string kLongChinese = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
const std::string kLongEnglish = "Northern Lights Duplicate Bridge Club 01";

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Round 1 of `tables` tables: table 1 plays boards 1~36, every other table 1~12, both rooms.
std::unique_ptr<played_match::Played> SwissRound(int tables) {
  using namespace played_match;
  auto m = std::make_unique<Played>("Swiss", MatchType_TeamSwiss, ScoringMethod_TeamIMP, 1, "S");
  {
    const MatchLock held(m->match);
    for (int n = 1; n <= 2 * tables; ++n) {
      const std::string name = n == 1 ? kLongChinese : n == 2 * tables - 18 ? kLongEnglish : "Team " + std::to_string(n);
      SignupOne_kk* team = m->Team(held, n, name, "Lǐ Wěi" + std::to_string(n), "Zoë Müller" + std::to_string(n));
      team->Set_Members(held, {"Lǐ Wěi" + std::to_string(n), "Zoë Müller" + std::to_string(n),
                               "José Núñez" + std::to_string(n), "Mǎ Xiǎo" + std::to_string(n)});
    }
    SessionOne_kk* round = m->Session(held, 1, 0);
    for (int t = 1; t <= tables; ++t) {
      const int boards = t == 1 ? 36 : 12;
      TableOne_kk* table = m->Table(held, round, t, 2 * t - 1, 2 * t, "1~" + std::to_string(boards));
      for (int board = 1; board <= boards; ++board) {
        Play(held, table, 0, board, Bid(4, board % 2 == 0 ? kS : kH), kNorth, (board + t) % 3 == 0 ? 1 : 0);
        Play(held, table, 1, board, Bid(4, board % 2 == 0 ? kS : kH), kNorth, -((board + t) % 3));
      }
      table->Set_RoomComplete(held, 0, 1);
      table->Set_RoomComplete(held, 1, 1);
    }
  }
  m->Recalc();
  return m;
}

// The texts measured so far, and forgetting them; nothing to read where the canvas keeps none.
#if __has_include("ui_kit/model/text_extent_cache.h")
long long MeasuredTexts() { return TextExtentCache_Process().Misses(); }
void ForgetMeasuredTexts() { TextExtentCache_Process().Clear(); }
#else
long long MeasuredTexts() { return 0; }
void ForgetMeasuredTexts() {}
#endif

struct Timing {
  int pages = 0;
  double print_s = 0, show_s = 0;
  long long measured = 0;  // texts the print measured (the cache's misses)
};

// Every page printed to a PDF file, then every page painted as the window shows it.
Timing PrintAndShow(WndA4pageView_kkbase& view, A4PageView_kkmodel& pages, const std::string& pdf) {
  Timing timing;
  timing.pages = pages.PageCount();
  PrinterChoice choice;
  choice.output_file = pdf;
  choice.paper_width = 2100;
  choice.paper_length = 2970;
  choice.copies = 1;
  const long long misses = MeasuredTexts();
  double start = ProcessCpuSeconds();
  if (view.PrintPages(choice, 1, timing.pages) != Print_Done) std::fprintf(stderr, "printing %s failed\n", pdf.c_str());
  timing.print_s = ProcessCpuSeconds() - start;
  timing.measured = MeasuredTexts() - misses;
  constexpr int kWidth = 1600, kHeight = 900;
  pages.SetScreen(kWidth, kHeight, 96, 96);
  pages.ComputeZoom();
  QImage image(kWidth, kHeight, QImage::Format_RGB888);
  start = ProcessCpuSeconds();
  for (int page = 1; page <= timing.pages; ++page) {
    QPainter painter(&image);
    QtCanvas dc(painter);
    const int top = pages.PageRect(page, Output_Screen).top * 100 / std::max(pages.Zoom().units_y, 1);
    pages.PaintPages(dc, {0, 0, kWidth, kHeight}, top);
  }
  timing.show_s = ProcessCpuSeconds() - start;
  return timing;
}

void Report(int tables, const std::string& sheet, const std::string& run, const Timing& t) {
  std::printf("%3d tables  %-22s %-5s %4d pages  print %7.2f s (%6.3f s a page, %7lld texts measured)  show %6.2f s (%6.3f s a page)\n",
              tables, sheet.c_str(), run.c_str(), t.pages, t.print_s, t.print_s / std::max(t.pages, 1), t.measured, t.show_s,
              t.show_s / std::max(t.pages, 1));
  std::fflush(stdout);
}

bool g_once = false;

// Cold (nothing measured yet), then warm.
void Both(int tables, const std::string& sheet, WndA4pageView_kkbase& view, A4PageView_kkmodel& pages) {
  const std::string pdf = "/tmp/sheet_print_bench_" + sheet + "_" + std::to_string(tables) + ".pdf";
  ForgetMeasuredTexts();
  Report(tables, sheet, "cold", PrintAndShow(view, pages, pdf));
  if (!g_once) Report(tables, sheet, "warm", PrintAndShow(view, pages, pdf));
}

void Run(int tables) {
  const auto played = SwissRound(tables);
  BoardContrast_Collected data;
  std::vector<Recorder_VS_bySheet> versus;
  std::vector<Recorder_TableDirection> direction;
  {
    const MatchLock held(played->match);
    data = BoardContrast_Collect(*played->field, *played->section, RSnum_kk(1, 0), Lang_English);
    for (int t = 1; t <= tables; ++t) {
      const auto name = [&](int n) { return played->section->SignupList(held).FindEntry(n)->Get_Name(); };
      versus.push_back({"S", t, std::to_string(t), t == 1 ? "(1~36)" : "(1~12)", 2 * t - 1, name(2 * t - 1), 2 * t,
                        name(2 * t), 0, "", 0, ""});
      direction.push_back({2 * t - 1, name(2 * t - 1), t, "S", 0});
      direction.push_back({2 * t, name(2 * t), t, "S", 1});
    }
  }
  {
    WndGrid_BoardContrast contrast;
    contrast.resize(1600, 900);
    contrast.SetPlace(data.place);
    contrast.Fill(0, &data.rows, data.match_type, data.game_type, &data.deals);
    contrast.ExtendGridMenu(nullptr, BoardContrastMenu_AllBoards);
    Both(tables, "contrast_all_boards", contrast, contrast);
  }
  WndGrid_MatchSchedule schedule;
  schedule.resize(1600, 900);
  (void)Multi_ColumnDisplay(true, 2, MultiColumn_Versus);
  schedule.ShowVersusSheet("Swiss S Round 1", &versus, MatchType_TeamSwiss);
  Both(tables, "versus_2_columns", schedule, schedule);
  (void)Multi_ColumnDisplay(true, 6, MultiColumn_Direction);
  schedule.ShowDirectionSheet("Swiss S Round 1", &direction, MatchType_TeamSwiss);
  Both(tables, "direction_6_columns", schedule, schedule);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The column and row-height settings the sheets write go to a folder of the bench's own.
  setenv(kProgramRootVariable, "/tmp/sheet_print_bench_root/", 0);
  QApplication app(argc, argv);
  std::vector<int> fields;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "once")
      g_once = true;
    else
      fields.push_back(std::atoi(argv[i]));
  }
  if (fields.empty()) fields = {12, 30, 60};
  for (const int tables : fields) Run(tables);
  return 0;
}
