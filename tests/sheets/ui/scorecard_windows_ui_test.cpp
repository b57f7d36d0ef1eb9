// The scorecard windows with a full team card (36 boards, 16 deals) and a pair card, in both
// languages, grabbed into PNGs (BRIDGE_UI_SHOTS or the test root) to look at; the window menu.
#include <gtest/gtest.h>

#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/text_bilingual.h"
#include "sheets/ui/scorecard_windows.h"
#include "test_root.h"
#include "tests/ui_kit/ui_test_app.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "tests/ui_kit/page_picture.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/layout_checks.h"

namespace {

using Deal = DealList_kk::DealOne_kk;

// Shuffled deals with a plausible double-dummy table; the same deals on every run.
std::vector<Deal> MakeDeals(int count, int first_board) {
  // The fixed seed gives the same numbers each time, but how std::shuffle uses them is left to the
  // standard library, so another library may deal other hands. No check here may depend on a
  // particular card.
  std::mt19937 random(20241213);
  std::vector<Deal> deals;
  for (int i = 0; i < count; ++i) {
    std::string cards;
    for (int c = 0; c < 52; ++c) cards += static_cast<char>(Card_First + c);
    std::shuffle(cards.begin(), cards.end(), random);
    for (int seat = 0; seat < 4; ++seat) std::sort(cards.begin() + 13 * seat, cards.begin() + 13 * seat + 13, std::greater<>());
    Deal deal;
    deal.SetBoardNumber(first_board + i);
    deal.SetDealText(cards);
    std::string dds;
    for (int seat = 0; seat < 4; ++seat) {
      for (int strain = 0; strain < 5; ++strain) {
        // The remainder is 0 to 8, so level runs from -1 to 7. Both -1 and 0 become '-', the rest
        // a digit, and the text ends up with 20 characters, five strains for each seat in turn.
        const int level = static_cast<int>(random() % 9) - 1;
        dds += level <= 0 ? '-' : static_cast<char>('0' + std::min(level, 7));
      }
    }
    deal.SetDDSText(dds);
    deals.push_back(deal);
  }
  return deals;
}

// The vulnerability as the scorecard lines carry it.
std::string VulMark(int board) { return std::string(1, " |-+"[Vul_OfBoard(board, 0)]); }

// Packs an auction as one code character and a space for each call. Bids are numbered from
// Call_FirstBid, five to a level in the order C D H S N, so 3N is Call_FirstBid + 5*2 + 4, or 14
// past the first bid.
std::string Calls(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) {
    char code = Call_Pass;
    // Pass is the default and X the one other word known here; everything else is read as a digit
    // and a strain letter. A strain outside CDHSN would make find return npos and give a
    // meaningless code, so new entries must keep to this spelling.
    if (call == "X") code = Call_Double;
    else if (call != "P") code = static_cast<char>(Call_FirstBid + 5 * (call[0] - '1') + std::string("CDHSN").find(call[1]));
    text += code;
    text += ' ';
  }
  return text;
}

// The card builders index this list with a remainder of 6, so it must keep at least six entries.
// Entry 2 is the passed-out hand and has to stay in step with the empty contract at index 2 in
// TeamCard.
const std::vector<std::string> kAuctions = {
    Calls({"1C", "P", "1H", "P", "1N", "P", "3N", "P", "P", "P"}),
    Calls({"1S", "P", "2S", "P", "4S", "P", "P", "P"}),
    Calls({"P", "P", "P", "P"}),
    Calls({"1D", "1S", "2H", "2S", "3H", "P", "4H", "X", "P", "P", "P"}),
    Calls({"1N", "P", "P", "P"}),
    Calls({"1C", "1D", "1H", "1S", "1N", "2C", "2D", "2H", "2S", "2N", "3C", "3D", "3H", "3S", "3N", "4C", "4D",
           "4H", "4S", "4N", "P", "P", "P"}),
};

TeamScorecard_data<Reader::Page> TeamCard(int language) {
  const bool zh = language == Lang_Chinese;
  TeamScorecard_data<Reader::Page> data;
  const auto t = [zh](const char* chinese, const char* english) { return PageText(zh ? chinese : english); };
  data.SetHeaderTexts({t("3.北京红龙队", "3.Beijing Red Dragons"), t("8.上海蓝鲸队", "8.Shanghai Blue Whales"),
                       t("3.王强", "3.Wang Qiang"), t("3.李明", "3.Li Ming"), t("8.张伟(队长)", "8.Zhang Wei(capt)"),
                       t("8.陈静", "8.Chen Jing"), t("8.刘洋", "8.Liu Yang"), t("8.赵磊", "8.Zhao Lei"),
                       t("3.孙丽", "3.Sun Li"), t("3.周杰", "3.Zhou Jie")});
  // The four lists are read with the same kind of index, so they must keep the same length and
  // order. Index 2 is the passed-out board: no contract, no result, a score of 0, and an empty
  // lead below.
  const char* contracts[] = {"3N", "4S", "", "4HX", "1N", "6D"};
  const char* results[] = {"+1", "=", "", "-2", "-1", "="};
  const int open_scores[] = {430, 420, 0, -300, -50, 920};
  const int closed_scores[] = {-400, -450, 0, 100, 90, -920};
  for (int b = 1; b <= 36; ++b) {
    const int k = (b - 1) % 6;
    // j is k moved on by three, so the two rooms never share a sample: board 1 takes samples 0 and
    // 3, board 4 takes 3 and 0.
    const int j = (b + 2) % 6;
    TeamScorecard_Board_flat<Reader::Page> line;
    line.board = b;
    line.vul_mark = PageText(VulMark(b));
    line.open_declarer = b % 4;
    line.open_contract = PageText(contracts[k]);
    line.open_result = PageText(results[k]);
    line.open_lead = PageText(k == 2 ? "" : "HA");
    line.open_ns_score = open_scores[k];
    line.closed_declarer = (b + 1) % 4;
    line.closed_contract = PageText(contracts[j]);
    line.closed_result = PageText(results[j]);
    line.closed_lead = PageText(j == 2 ? "" : "SK");
    line.closed_ns_score = closed_scores[j];
    // The rooms are added, since the closed scores already carry the opposite sign. Board 1 gives
    // 430 + 100 = 530, and 530 / 40 makes 13 home points; board 3 gives 0 - 920 = -920 and 23 away
    // points. The side that did not gain gets an empty text, not a 0.
    line.difference = open_scores[k] + closed_scores[j];
    line.home_points = PageText(line.difference > 0 ? std::to_string(std::min(line.difference / 40, 24)) : "");
    line.away_points = PageText(line.difference < 0 ? std::to_string(std::min(-line.difference / 40, 24)) : "");
    line.open_auction = PageText(kAuctions[static_cast<size_t>(k)]);
    line.closed_auction = PageText(kAuctions[static_cast<size_t>(j)]);
    data.AddBoard(line);
  }
  (void)data.sums.FromText(zh ? "IMP,52,31;VP,13.12,6.88;结转,1.5,0" : "IMP,52,31;VP,13.12,6.88;Carry-over,1.5,0");
  return data;
}

std::vector<OneBoard_pair<Reader::Page>> PairLines(int language) {
  const bool zh = language == Lang_Chinese;
  std::vector<OneBoard_pair<Reader::Page>> lines;
  for (int b = 1; b <= 26; ++b) {
    const int k = (b - 1) % 6;
    Scorecard_PairLine_flat<Reader::Page> line;
    // Two boards to a round, counted from 0: boards 1 and 2 give 0, board 26 gives 12, so the
    // opponents are numbered 10 to 22.
    const int round = (b - 1) / 2;
    line.ns_players = PageText(zh ? "5 王强-李明" : "5 Wang Qiang-Li Ming");
    line.ew_players = PageText(std::to_string(10 + round) + (zh ? " 张伟-陈静" : " Zhang Wei-Chen Jing"));
    line.board = b;
    line.vul_mark = PageText(VulMark(b));
    line.declarer = b % 4;
    line.contract = PageText(Seat_Mark(For::Page, b % 4, language).Text() + (k == 2 ? "" : "4S"));
    line.lead = PageText("HA");
    line.result = PageText(k == 3 ? "-2" : "=");
    // PairCardNamesReadBesideTheirScores looks for the drawn text "420", so changing that score
    // here makes the test find nothing to measure and fail.
    line.ns_score = k == 3 ? -200 : k == 2 ? 0 : 420;
    line.ns_points = PageText(std::to_string(40 + 3 * k) + ".5");
    line.ew_points = PageText(std::to_string(60 - 3 * k) + ".5");
    line.auction = PageText(kAuctions[static_cast<size_t>(k)]);
    WndGridBase_Scorecard_PairIndi_AddBoardLine(lines, line);
  }
  return lines;
}

std::string ShotPath(const std::string& name) {
  // The slash is added to the environment's folder alone, so TestRoot() has to end in its own
  // separator. The folder is not created here; a missing one makes the saves fail.
  const char* dir = std::getenv("BRIDGE_UI_SHOTS");
  return (dir != nullptr ? std::string(dir) + "/" : TestRoot()) + name;
}

// Answers the print dialog with Cancel and counts the questions.
class CancelChooser : public PrintChooser {
 public:
  int asked = 0;
  bool Choose(QPrinter&, int, int&, int&) override {
    ++asked;
    return false;
  }
};

class ScorecardUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BridgeWnd_SetScreenHeight(1080);
    root.resize(1000, 1400);
    root.show();
  }
  void TearDown() override { BridgeWnd_SetScreenHeight(0); }

  // The card a child of the desktop, sized as a page on screen.
  void PlaceOnPage(BridgeWnd_base& card, int id, bool visible = true) {
    card.CreateChild(&root, id, visible);
    card.setGeometry(0, 0, 980, 1380);
  }

  template <class Window>
  void Save(Window& window, const std::string& name) {
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath(name + ".png"))));
    // The grab above shows the window; this picture draws page 1 at 110 dots per inch, so the
    // paged layout can be looked at too. A failed ASSERT here ends Save alone, not the test that
    // called it.
    const QImage page = PagePicture(window, 1, 110);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString::fromStdString(ShotPath(name + "_page.png"))));
  }

  // Two deals side by side at print resolution, to look at the diagram itself.
  template <class Window>
  void SaveZoom(Window& card, int left_deal, int right_deal, int count, const std::string& name) {
    const Gdi_Rect body = card.BodyRect(Output_Picture, card.PageRect(1, Output_Picture), true);
    // The crop runs from the left edge of the first cell to the right edge of the second but takes
    // its height from the first, so both deals must stand in the same row.
    const Gdi_Rect first = Scorecard_DealCell(body, left_deal, count);
    const Gdi_Rect second = Scorecard_DealCell(body, right_deal, count);
    constexpr int dpi = 300;
    // Page units are hundredths of a millimetre, 2540 to the inch: 1000 units come to 118 pixels
    // at 300 dots per inch.
    auto px = [](int units) { return units * dpi / 2540; };
    const QImage zoom = PagePicture(card, 1, dpi).copy(px(first.left) - 10, px(first.top) - 10,
                                                     px(second.right - first.left) + 20, px(first.Height()) + 20);
    EXPECT_TRUE(zoom.save(QString::fromStdString(ShotPath(name))));
  }

  // Declared before root because members are built in order, and a widget cannot be made until the
  // QApplication exists.
  struct AppFirst {
    AppFirst() { EnsureQtApplication(); }
  } app_first;
  struct GivenAsks : BridgeWnd_DesktopDouble {
    GivenAsks() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  } root;
};

TEST_F(ScorecardUiTest, TeamCardOfThirtySixBoardsAndSixteenDealsOnOnePage) {
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    WndGridBase_Scorecard_team card;
    PlaceOnPage(card, 15710);
    const TeamScorecard_data<Reader::Page> data = TeamCard(language);
    const std::vector<Deal> deals = MakeDeals(16, 1);
    card.BuildGrid({&data, &deals, 0, "IMP", language == Lang_Chinese ? "第3轮" : "Round 3", GridData_Show}, &root);
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.ReturnWindow(), &root);
    EXPECT_EQ(card.PageCount(), 1);
    EXPECT_EQ(card.Rows().size(), 2u + 36u + 3u);
    for (const auto& row : card.Rows()) EXPECT_EQ(row.Get_Page(), 1);
    EXPECT_EQ(Wide_ToUtf8(card.PageTitle()),
              language == Lang_Chinese ? "第3轮 记分表" : "Round 3 Scorecard[cn:记分表]");
    Save(card, language == Lang_Chinese ? "scorecard_team_zh" : "scorecard_team_en");
    if (language == Lang_English) SaveZoom(card, 8, 12, 16, "scorecard_columns_zoom.png");
  }
}

TEST_F(ScorecardUiTest, TeamCardWithEightDealsUnderTheTable) {
  root.language = Lang_Chinese;
  WndGridBase_Scorecard_team card;
  PlaceOnPage(card, 15710, false);
  TeamScorecard_data<Reader::Page> data = TeamCard(Lang_Chinese);
  data.lines.resize(8);
  const std::vector<Deal> deals = MakeDeals(8, 1);
  // This mode fills the card but leaves it hidden; the pictures below still work, as neither needs
  // the window on screen.
  card.BuildGrid({&data, &deals, 0, "IMP", "第3轮", GridData_RebuildOnly}, nullptr);
  EXPECT_FALSE(card.isVisible());
  Save(card, "scorecard_team_8_zh");
  SaveZoom(card, 0, 1, 8, "scorecard_deals_zoom.png");
}

TEST_F(ScorecardUiTest, PairCardWithTwelveDeals) {
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    WndGridBase_Scorecard_PairIndi card;
    PlaceOnPage(card, 15711);
    const std::vector<OneBoard_pair<Reader::Page>> lines = PairLines(language);
    const std::vector<Deal> deals = MakeDeals(12, 1);
    const std::string title = language == Lang_Chinese ? "第2节 5号 记分表" : "Session 2 pair 5 Scorecard";
    card.BuildGrid({&lines, &deals, 0, title, language == Lang_Chinese ? "A组 2024-03-05" : "Group A 2024-03-05",
                    GridData_Show, language == Lang_Chinese ? "第2节" : "Session 2"},
                   nullptr);
    // A pair line has one auction, found under 0, so asking under 1 gives an empty text.
    EXPECT_EQ(card.AuctionTextOfBoard(1, 1), "");
    EXPECT_EQ(card.AuctionTextOfBoard(1, 0), kAuctions[0]);
    EXPECT_EQ(Wide_ToUtf8(card.PageTitle()),
              language == Lang_Chinese ? "第2节 记分表" : "Session 2 Scorecard[cn:记分表]");
    Save(card, language == Lang_Chinese ? "scorecard_pair_zh" : "scorecard_pair_en");
  }
}

// A section's pair card in English, its players' names long (hyphenated and pinyin): on paper
// the names read at 70 % of the scores beside them at least, on lines of their own (on one line
// they came to 28 %).
TEST_F(ScorecardUiTest, PairCardNamesReadBesideTheirScores) {
  for (int language : {Lang_Chinese, Lang_English}) {
    root.language = language;
    WndGridBase_Scorecard_PairIndi card;
    PlaceOnPage(card, 15711);
    std::vector<OneBoard_pair<Reader::Page>> lines = PairLines(language);
    for (OneBoard_pair<Reader::Page>& line : lines) {
      line.Set_NSPlayers(PageText("2 Jean-Pierre Dubois - Marie-Claire Lefebvre"));
      line.Set_EWPlayers(PageText("7 Ōuyáng Zhìyuǎn - Sīmǎ Xiàngróng"));
    }
    card.BuildGrid({&lines, nullptr, 0, "NS Scorecard (Section)", "Group A", GridData_Show, "Session 2"}, nullptr);
    layout_check::MeasuringCanvas paper;
    card.DrawPage(paper, card.PageRect(1, Output_Printer), Gdi_Rect{}, 1, Output_Printer);
    // Both start at values that mean nothing was found, which the two ASSERTs below check. The
    // largest score is set against the smallest name, so the worst case on the page is compared.
    int score = 0, least_name = 1 << 30;
    for (const CanvasOp& op : paper.OpsOf(CanvasOp::Text)) {
      if (op.text == "420") score = std::max(score, op.state.font.height);
      if (op.text.find("Dubois") != std::string::npos || op.text.find("Ōuyáng") != std::string::npos)
        least_name = std::min(least_name, op.state.font.height);
    }
    ASSERT_GT(score, 0);
    ASSERT_LT(least_name, 1 << 30);
    // Multiplying both sides avoids integer division: with scores at 15 the names need 1050, so a
    // height of 11 passes and 10 fails.
    EXPECT_GE(least_name * 100, 70 * score) << "names at " << least_name << " beside scores at " << score;
    Save(card, language == Lang_Chinese ? "scorecard_pair_long_zh" : "scorecard_pair_long_en");
  }
}

TEST_F(ScorecardUiTest, WindowMenuPrintsThroughTheDialogAndCloses) {
  WndGridBase_Scorecard_PairIndi card;
  card.CreateChild(&root, 15711);
  const std::vector<OneBoard_pair<Reader::Page>> lines = PairLines(Lang_English);
  card.BuildGrid({&lines, nullptr, 0, "Pairs", "", GridData_Show, ""}, nullptr);
  ASSERT_TRUE(card.isVisible());
  const PopupMenu_Model menu = card.WindowMenu();
  ASSERT_EQ(menu.Rows().size(), 3u);

  CancelChooser chooser;
  // The chooser is installed outside the test but lives on its stack, so the previous one must go
  // back before the test ends. Put no ASSERT between the two installs: it would return early and
  // skip that.
  PrintChooser* previous = PrintChooser_Install(&chooser);
  card.OnWindowMenuCommand(ScorecardMenu_Print);
  card.OnWindowMenuCommand(ScorecardMenu_Print);
  PrintChooser_Install(previous);
  EXPECT_EQ(chooser.asked, 2);  // print mode 1 asks every time
  EXPECT_EQ(card.LastMenuPrint(), Print_Cancelled);

  card.OnWindowMenuCommand(ScorecardMenu_Close);
  EXPECT_FALSE(card.isVisible());
  EXPECT_EQ(card.Lines().size(), 26u);  // hiding keeps the content
}

}  // namespace
