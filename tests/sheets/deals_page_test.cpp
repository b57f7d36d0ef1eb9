// The page of imported deals: pages and grid by deal count, what is drawn and what only
// counted, the group on display for round-by-round fields, the menu rows, importing from a
// PBN text and deleting, a vanished owner, and painting while the double-dummy results arrive.
#include "sheets/deals_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "tests/support/pbn_samples.h"
#include "model/deal_groups.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "sheets/sheet_dialogs.h"
#include "ui_kit/model/a4_page.h"
#include "ui_kit/model/canvas_recording.h"
#include "tests/model/model_helpers.h"

namespace {

// One deal of 52 cards, every hand in order.
const std::string kDealText = [] {
  // Parsing a PBN deal and reading it back gives the text in the form DealList_kk itself keeps, so
  // the tests can hand it to Add and SetDealText without spelling out that layout.
  DealList_kk list;
  (void)list.ReadPBN(
      "[Board \"1\"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n");
  return list.At(0).GetDealText();
}();

// The same cards are repeated under each number, in the order given, so {5, 2, 9} makes a file
// whose order differs from numeric order. An empty vector gives an empty text.
std::string PbnOf(const std::vector<int>& boards) {
  std::string text;
  for (int board : boards)
    text += "[Board \"" + std::to_string(board) +
            "\"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n";
  return text;
}

// Numbers run upward from first, so Deals(9, 6) holds boards 9 to 14. The cards are identical,
// which leaves the board number as the only thing telling deals apart.
DealList_kk Deals(int first, int count) {
  DealList_kk list;
  for (int i = 0; i < count; ++i) list.Add(first + i, kDealText, "");
  return list;
}

// A match with one field "Open" and one group "A". The raw pointers refer to objects held under
// root, so they are usable only while root lives and the group has not been removed.
struct DealsMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* a = nullptr;
  // Bound to root's own mutex, so root has to be declared, and therefore constructed, before it.
  OwnerMutex& mutex = root.Mutex();
  // The round and session on display, kept between calls as the page would keep it. Taking,
  // choosing and importing all update it, which is how one call affects the next.
  RSnum_kk shown;
  explicit DealsMatch(int match_type = MatchType_TeamSwiss) {
    // Nothing else can reach root during construction, so the setters get a lock object made for
    // an unshared tree.
    const MatchLock built = MatchLock::ForUnshared(root);
    field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(built, "Open");
    field->Set_MatchType(built, match_type);
    a = field->AddGroup(built, 4, "A", "", "", "");
  }
  // The owner is given by field name and group number, not by pointer, so each call looks it up
  // afresh and can find it gone. The 4 must match the number passed to AddGroup.
  DealsPage_Owner Section() const { return {"Open", 4}; }
  // The match type is passed separately from the field's own, so a test that builds another kind
  // of match must repeat it here.
  DealsPage_Snapshot Take(int match_type = MatchType_TeamSwiss) {
    return DealsPage_Take(root, Section(), match_type, shown);
  }
};

// Separators become -1, so a single comparison checks the rows, their order and where the dividers
// stand.
std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

TEST(DealsPage, OpeningNamesTheSectionAndTrickScoringIsNeverVulnerable) {
  DealsMatch m;
  // The temporary lock lasts until the end of the statement, so the mutex is free again before
  // DealsPage_Open is called.
  m.field->Set_ScoringMethod(MatchLock(*m.field), ScoringMethod_TrickDifference);
  m.field->Set_VulSetting(MatchLock(*m.field), 3);
  const DealsPage_Opening section = DealsPage_Open(m.root, m.Section(), "A");
  EXPECT_TRUE(section.found);
  EXPECT_EQ(section.name, "Open A");
  EXPECT_EQ(section.match_type, MatchType_TeamSwiss);
  // The vulnerability setting stays at 3 throughout. Trick-difference scoring still gives game
  // type 7, and only after the switch to IMPs below does it become 3, so the scoring method is
  // decided first.
  EXPECT_EQ(section.game_type, 7);
  EXPECT_EQ(DealsPage_Title(section.name, Lang_Chinese), "Open A 牌型表");
  EXPECT_EQ(DealsPage_Title(section.name, Lang_English), "Open A Deals");
  EXPECT_EQ(DealsPage_Title("", Lang_English), "Deals");
  m.field->Set_ScoringMethod(MatchLock(*m.field), ScoringMethod_TeamIMP);
  // Group number 0 addresses the field itself, so the name is "Open" alone although "A" is passed
  // again.
  const DealsPage_Opening field = DealsPage_Open(m.root, {"Open", 0}, "A");
  EXPECT_EQ(field.name, "Open");
  EXPECT_EQ(field.game_type, 3);
  EXPECT_FALSE(DealsPage_Open(m.root, {"Gone", 0}, "").found);
}

TEST(DealsPage, PagesGridAndBandByDealCount) {
  struct Case {
    int deals;
    int pages;
  };
  // A page holds 24 deals and the count rounds up: 24 fit on one page, 25 need two, 49 need three.
  // No deals still gives one page, which carries the "No Deals" text.
  for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}}) {
    DealsPage_Snapshot s;
    s.has_group = true;
    s.deals = Deals(1, c.deals).Deals();
    EXPECT_EQ(DealsPage_PageCount(s), c.pages) << c.deals;
  }
  struct Grid {
    int n, columns, rows, band;
  };
  // Each pair of cases sits on the limits of a grid: 3 x 4 holds 12, 4 x 5 holds 20, 4 x 6 holds
  // 24. One deal more moves to the next grid, and the six-row grid gets the narrower band.
  for (const Grid& g : std::vector<Grid>{{1, 3, 4, 1500}, {12, 3, 4, 1500}, {13, 4, 5, 1500}, {20, 4, 5, 1500},
                                         {21, 4, 6, 1000}, {24, 4, 6, 1000}}) {
    const DealsPage_Grid grid = DealsPage_GridFor(g.n);
    EXPECT_EQ(grid.columns, g.columns) << g.n;
    EXPECT_EQ(grid.rows, g.rows) << g.n;
    EXPECT_EQ(grid.band, g.band) << g.n;
  }
  // The screen body of a portrait page: 24 cells of 4750 x 4416 under a 10 mm band, 12 of
  // 6333 x 6500 under a 15 mm one.
  const Gdi_Rect body = A4Page_BodyRect(Output_Screen, {0, 0, A4_ShortSide, A4_LongSide}, false);
  // The divisions drop the remainder: a body 19000 wide gives 4750 for four columns and 6333 for
  // three, with one unit left over.
  EXPECT_EQ(body.Width() / 4, 4750);
  EXPECT_EQ((body.Height() - 1000) / 6, 4416);
  EXPECT_EQ(body.Width() / 3, 6333);
  EXPECT_EQ((body.Height() - 1500) / 4, 6500);
}

TEST(DealsPage, BadDealsCountForPagesButAreNotDrawn) {
  DealsPage_Snapshot s;
  s.has_group = true;
  s.deals = Deals(1, 25).Deals();
  // Three different faults: a zero board number, a deal text cut to 51 characters, and a negative
  // board number on the only deal of page 2.
  s.deals[3].SetBoardNumber(0);
  s.deals[5].SetDealText(kDealText.substr(0, 51));
  s.deals[24].SetBoardNumber(-2);
  // Pages are cut by position before bad deals are dropped. Dropping first would leave 22 deals
  // and a single page; instead page 1 keeps 24 - 2 = 22 and page 2 exists but is empty.
  EXPECT_EQ(DealsPage_PageCount(s), 2);
  EXPECT_EQ(DealsPage_DealsOfPage(s, 1).size(), 22u);
  EXPECT_EQ(DealsPage_DealsOfPage(s, 2).size(), 0u);
  // Page numbers past the end or below 1 give an empty list instead of reading outside the deals.
  EXPECT_EQ(DealsPage_DealsOfPage(s, 3).size(), 0u);
  EXPECT_EQ(DealsPage_DealsOfPage(s, 0).size(), 0u);
}

TEST(DealsPage, NoDealsPageAndTheCaptionOfARound) {
  const Gdi_Rect page{0, 0, A4_ShortSide, A4_LongSide};
  const Gdi_Rect body = A4Page_BodyRect(Output_Screen, page, false);
  RecordingCanvas none;
  DealsPage_Draw(none, page, body, page, 1, Output_Screen, DealsPage_Snapshot(), "Open A", 0, Lang_English);
  ASSERT_EQ(none.Texts(), (std::vector<std::string>{"No Deals"}));
  RecordingCanvas none_chinese;
  DealsPage_Draw(none_chinese, page, body, page, 1, Output_Screen, DealsPage_Snapshot(), "Open A", 0, Lang_Chinese);
  EXPECT_EQ(none_chinese.Texts(), (std::vector<std::string>{"没有牌型"}));
  const CanvasOp no_deals = none.OpsOf(CanvasOp::Text)[0];
  // The text is placed in the upper half of the page, measured from the page edge and not from the
  // body.
  EXPECT_EQ(no_deals.rect, (Gdi_Rect{0, 0, A4_ShortSide, A4_LongSide / 2}));
  EXPECT_EQ(no_deals.state.font.height, 1000);
  EXPECT_EQ(no_deals.state.font.face, "Microsoft Sans Serif");
  EXPECT_EQ(no_deals.flags, 0x125);

  DealsPage_Snapshot s;
  s.has_group = true;
  // A key is the round times ten plus the session, so 21 is round 2, session 1, matching
  // RSnum_kk(2, 1) below.
  s.key = 21;
  s.deals = Deals(1, 2).Deals();
  RecordingCanvas dc;
  DealsPage_Draw(dc, page, body, page, 1, Output_Screen, s, "Open A", 0, Lang_Chinese);
  const std::vector<CanvasOp> texts = dc.OpsOf(CanvasOp::Text);
  ASSERT_FALSE(texts.empty());
  // The caption is drawn after the cells, so it is the last text recorded.
  const CanvasOp& caption = texts.back();
  EXPECT_EQ(caption.text, "Open A " + RoundSession_DisplayName(Lang_Chinese, RSnum_kk(2, 1), ""));
  // Two deals use the 3 x 4 grid, whose band is 1500 high; the caption fills that band, inset by
  // 1500 on either side.
  EXPECT_EQ(caption.rect, (Gdi_Rect{body.left + 1500, body.top, body.right - 1500, body.top + 1500}));
  EXPECT_EQ(caption.state.font.height, 1005);
  // On the screen cells outside the repaint rectangle are skipped; printing draws them all.
  RecordingCanvas clipped;
  DealsPage_Draw(clipped, page, body, {0, 0, 10, 10}, 1, Output_Screen, s, "Open A", 0, Lang_Chinese);
  // The tiny repaint rectangle touches no cell, so the one text left is the caption, which is
  // drawn regardless of clipping.
  EXPECT_EQ(clipped.Texts().size(), 1u);
  RecordingCanvas printed;
  DealsPage_Draw(printed, page, body, {0, 0, 10, 10}, 1, Output_Printer, s, "Open A", 0, Lang_Chinese);
  EXPECT_EQ(printed.Texts().size(), dc.Texts().size());
  // Key 0 names no round, so the caption is just the section name.
  EXPECT_EQ(DealsPage_Caption("Open", 0, Lang_English), "Open");
}

TEST(DealsPage, RoundByRoundGroupsOpenOnTheFirstAndFollowDeletionAndChoice) {
  DealsMatch m;
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[10] = Deals(1, 8); });
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[20] = Deals(9, 6); });
  DealsPage_Snapshot s = m.Take();
  EXPECT_TRUE(s.has_group);
  // No round has been chosen yet, so the lowest key is taken and written back to shown.
  EXPECT_EQ(s.key, 10);
  EXPECT_EQ(s.deals.size(), 8u);
  EXPECT_EQ(m.shown.Code(), 10);

  PopupMenu_Model menu;
  DealsPage_AppendMenu(menu, Lang_Chinese, s, true, m.shown);
  // The round rows carry 2012 plus the group key: 10 gives 2022 and 20 gives 2032. The number in
  // brackets in their labels is the group's deal count.
  EXPECT_EQ(Ids(menu), (std::vector<int>{-1, 2002, 2004, -1, 2022, 2032}));
  EXPECT_EQ(menu.Find(2022)->label, RoundSession_DisplayName(Lang_Chinese, RSnum_kk(1, 0), "") + " (8)");
  EXPECT_EQ(menu.Find(2032)->label, RoundSession_DisplayName(Lang_Chinese, RSnum_kk(2, 0), "") + " (6)");
  EXPECT_TRUE(menu.Find(2022)->checked);
  EXPECT_FALSE(menu.Find(2032)->checked);
  EXPECT_TRUE(menu.Find(2004)->enabled);

  // Choosing round 2 keeps it for the next opening.
  std::vector<int> keys{10, 20};
  EXPECT_EQ(DealsPage_ShownRoundSession(m.shown, true, keys, RSnum_kk(2, 0)).Code(), 20);
  // Taken twice to show that a snapshot keeps a valid choice and does not fall back to the first
  // group.
  EXPECT_EQ(m.Take().key, 20);
  EXPECT_EQ(m.Take().key, 20);

  // Deleting the shown round 2 falls back to round 1; deleting that one too shows nothing.
  EXPECT_TRUE(DealsPage_Delete(m.root, m.Section(), MatchType_TeamSwiss, m.shown));
  EXPECT_EQ(m.Take().key, 10);
  // The Take just above moved shown from 20 to 10, so this second deletion hits round 1.
  EXPECT_TRUE(DealsPage_Delete(m.root, m.Section(), MatchType_TeamSwiss, m.shown));
  s = m.Take();
  EXPECT_FALSE(s.has_group);
  EXPECT_EQ(DealsPage_PageCount(s), 1);
  PopupMenu_Model empty;
  DealsPage_AppendMenu(empty, Lang_English, s, true, m.shown);
  // With no group on display row 2004 is greyed, and no round rows follow the last separator.
  EXPECT_FALSE(empty.Find(2004)->enabled);
  EXPECT_EQ(Ids(empty), (std::vector<int>{-1, 2002, 2004, -1}));
}

TEST(DealsPage, OtherMatchTypesShowGroupZeroOnly) {
  DealsMatch m(MatchType_Mitchell);
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[10] = Deals(1, 3); });
  // A group stored under key 10 is ignored for this match type, so the page counts as having none
  // until key 0 exists.
  EXPECT_FALSE(m.Take(MatchType_Mitchell).has_group);
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[0] = Deals(1, 5); });
  const DealsPage_Snapshot s = m.Take(MatchType_Mitchell);
  EXPECT_TRUE(s.has_group);
  EXPECT_EQ(s.key, 0);
  EXPECT_EQ(s.deals.size(), 5u);
  // With the round-by-round flag false the answer is 0, even though 10 is also among the keys.
  EXPECT_EQ(DealsPage_ShownRoundSession(m.shown, false, {0, 10}, RSnum_kk()).Code(), 0);
  PopupMenu_Model menu;
  DealsPage_AppendMenu(menu, Lang_English, s, false, m.shown);
  EXPECT_EQ(Ids(menu), (std::vector<int>{-1, 2002, 2004, -1}));
}

TEST(DealsPage, ImportReplacesTheChosenGroupInFileOrder) {
  ScriptedPrompt prompt;
  struct Case {
    int match_type;
    int round;
    int session;
    int key;
  };
  const std::vector<Case> cases = {
      {MatchType_TeamSwiss, 3, 0, 30},
      {MatchType_TeamRoundRobin, 2, 1, 21},
      {MatchType_TeamSwiss, 4, -1, 40},  // no session chosen counts as 0
      {MatchType_Mitchell, 3, 1, 0},     // a fixed movement always has group 0
  };
  for (const Case& c : cases) {
    DealsMatch m(c.match_type);
    // Boards 40 and 41 already sit under the target key, so the checks below can tell replacing
    // from merging.
    ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[c.key] = Deals(40, 2); });
    bool asked_round = false;
    bool multi = false;
    std::vector<int> offered;
    const DealsPage_ImportResult result = DealsPage_Import(
        m.root, m.Section(), c.match_type, PbnOf({5, 2, 9}), Lang_English,
        [&](CDlg_ImportPBN_selected& dialog) {
          EXPECT_TRUE(m.mutex.try_lock());  // the dialog runs with the mutex free
          // Released at once, so that the mutex is free again when the import goes on to store the
          // deals.
          m.mutex.unlock();
          offered = dialog.Get_BoardNumbers();
          asked_round = dialog.Get_AskRound();
          multi = dialog.Get_MultiSession();
          // Chosen as 9, 5 but expected back as 5, 9: the choice only selects, while the order
          // comes from the file. Board 2 is left out.
          dialog.Set_BoardNumbers({9, 5});
          dialog.Set_Round(c.round);
          dialog.Set_Session(c.session);
          return true;
        },
        m.shown, Prompt_Hooks(prompt));
    EXPECT_EQ(result.status, DealsPageImport_Done);
    EXPECT_EQ(offered, (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(asked_round, MatchType_IsRoundByRound(c.match_type));
    EXPECT_EQ(multi, c.match_type == MatchType_TeamRoundRobin);
    ASSERT_EQ(m.a->DealGroups().count(c.key), 1u) << c.key;
    EXPECT_EQ(m.a->DealGroups().at(c.key).BoardNumbers(), (std::vector<int>{5, 9}));
    EXPECT_EQ(m.a->DealGroups().size(), 1u);
    // The page turns to the group just imported, so the director sees the new deals.
    EXPECT_EQ(m.shown.Code(), c.key);
  }
}

TEST(DealsPage, EmptyFileCancelAndVanishedOwnerChangeNothing) {
  ScriptedPrompt prompt;
  DealsMatch m;
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[10] = Deals(1, 2); });
  int dialogs = 0;
  // Sets only the round and leaves the offered boards as they are. The counter shows whether the
  // dialog was opened at all.
  auto choose_all = [&](CDlg_ImportPBN_selected& dialog) {
    ++dialogs;
    dialog.Set_Round(1);
    return true;
  };
  DealsPage_ImportResult r = DealsPage_Import(m.root, m.Section(), MatchType_TeamSwiss, "",
                                              Lang_Chinese, choose_all, m.shown, Prompt_Hooks(prompt));
  EXPECT_EQ(r.status, DealsPageImport_Failed);
  EXPECT_EQ(r.message, "PBN文件是空的或无法读取!");
  r = DealsPage_Import(m.root, m.Section(), MatchType_TeamSwiss, "", Lang_English, choose_all, m.shown,
                       Prompt_Hooks(prompt));
  EXPECT_EQ(r.message, "The PBN file is empty or cannot be read.");
  // An empty text is refused before the dialog, in both languages.
  EXPECT_EQ(dialogs, 0);
  r = DealsPage_Import(m.root, m.Section(), MatchType_TeamSwiss, PbnOf({1}), Lang_Chinese,
                       [](CDlg_ImportPBN_selected&) { return false; }, m.shown, Prompt_Hooks(prompt));
  EXPECT_EQ(r.status, DealsPageImport_Cancelled);
  // Cancelling leaves the two deals stored earlier in place.
  EXPECT_EQ(m.a->DealGroups().at(10).Count(), 2);

  // The section goes while the page shows it: nothing shown, nothing stored, no dangling list.
  EXPECT_TRUE(m.Take().has_group);
  {
    // The inner block frees the lock before the page functions run again. From here on m.a must
    // not be used.
    const MatchLock held(*m.field);
    (void)m.field->RemoveGroup(held, m.field->FindGroup_byName("A"));
  }
  EXPECT_FALSE(m.Take().has_group);
  r = DealsPage_Import(m.root, m.Section(), MatchType_TeamSwiss, PbnOf({1}), Lang_Chinese, choose_all,
                       m.shown, Prompt_Hooks(prompt));
  EXPECT_EQ(r.status, DealsPageImport_Failed);
  EXPECT_FALSE(DealsPage_Delete(m.root, m.Section(), MatchType_TeamSwiss, m.shown));
}

TEST(DealsPage, PaintingWhileResultsArriveKeepsEveryBoard) {
  DealsMatch m;
  // Exactly one full page, so a board lost during painting shows up in the counts.
  ChangeDealGroups(MatchLock(*m.a), *m.a, [&](DealGroupMap& groups) { groups[10] = Deals(1, 24); });
  std::atomic<bool> stop{false};
  // Stands in for the double-dummy worker: writes results into the records under the mutex.
  std::thread worker([&] {
    // Bounded by 400 rounds, and ended sooner once painting is finished.
    for (int round = 0; round < 400 && !stop; ++round) {
      const MatchLock held(m.root);
      ChangeDealGroups(held, *m.a, [&](DealGroupMap& groups) {
        // Alternates between a 20-character result and an empty one, so a half-written text would
        // show as some other length.
        for (auto& deal : groups[10].Deals()) deal.SetDDSText(round % 2 == 0 ? "77777-----77777-----" : "");
      });
    }
  });
  const Gdi_Rect page{0, 0, A4_ShortSide, A4_LongSide};
  const Gdi_Rect body = A4Page_BodyRect(Output_Printer, page, false);
  for (int i = 0; i < 50; ++i) {
    // Checks and drawing below work on the snapshot alone, so they hold no lock while the worker
    // keeps writing.
    const DealsPage_Snapshot s = m.Take();
    ASSERT_EQ(s.deals.size(), 24u);
    for (const auto& deal : s.deals) {
      const std::string dds = deal.DDSText();
      EXPECT_TRUE(dds.empty() || dds.size() == 20u);
    }
    RecordingCanvas dc;
    DealsPage_Draw(dc, page, body, page, 1, Output_Printer, s, "Open A", 0, Lang_English);
    EXPECT_EQ(DealsPage_DealsOfPage(s, 1).size(), 24u);
  }
  stop = true;
  // The worker refers to m and stop, so it must have ended before they go out of scope; a
  // std::thread destroyed while joinable would also end the program.
  worker.join();
}

}  // namespace

// A PBN file as another program writes it (Latin-1, commentary holding a board, tags several to
// a line, a board given twice) read as the page's import reads it, in either language: the
// dialog offers the deals the file holds and no other, and the director is told what was not
// imported before choosing.
TEST(DealsPage, APbnFileGivesItsDealsAndNamesWhatItDoesNotImport) {
  const std::string path = (std::filesystem::temp_directory_path() / "bridge_deals_latin1.pbn").string();
  WritePbn_AsOtherProgramsWriteIt(path);
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    std::string refusal;
    const std::optional<std::string> text = File_ReadPbnText(path, refusal);
    ASSERT_TRUE(text.has_value()) << refusal;
    ScriptedPrompt prompt;
    DealsMatch m(MatchType_Mitchell);
    std::vector<int> offered;
    const DealsPage_ImportResult result = DealsPage_Import(
        m.root, m.Section(), MatchType_Mitchell, *text, language,
        [&](CDlg_ImportPBN_selected& dialog) {
          // Accepting without changing the selection imports every board offered.
          offered = dialog.Get_BoardNumbers();
          return true;
        },
        m.shown, Prompt_Hooks(prompt));
    EXPECT_EQ(result.status, DealsPageImport_Done);
    EXPECT_EQ(offered, (std::vector<int>{1, 2}));
    EXPECT_EQ(m.a->DealGroups().at(0).BoardNumbers(), (std::vector<int>{1, 2}));
    // Everything left out is gathered into a single prompt, not one for each problem.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, Pbn_AsOtherProgramsWriteItNotice(language == Lang_English));
  }
  // The loop's setting is not tied to an object of this test, so it is put back to -1 for the
  // tests that follow.
  LegacyCodePage_SetChinese(-1);
  std::filesystem::remove(path);
}

// A board tag holding more than its number ("18 Open") is imported as its number and named in
// the notice before the dialog, beside a board that is refused ("Room 18"), in either language.
TEST(DealsPage, ABoardTagHoldingMoreThanANumberIsNamedInTheNotice) {
  const std::string deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
  const std::string pbn = "[Board \"18 Open\"]\n[Deal \"" + deal + "\"]\n[Board \"Room 19\"]\n[Deal \"" + deal + "\"]\n";
  for (const int language : {Lang_Chinese, Lang_English}) {
    ScriptedPrompt prompt;
    DealsMatch m(MatchType_Mitchell);
    std::vector<int> offered;
    const DealsPage_ImportResult result = DealsPage_Import(
        m.root, m.Section(), MatchType_Mitchell, pbn, language,
        [&](CDlg_ImportPBN_selected& dialog) {
          offered = dialog.Get_BoardNumbers();
          return true;
        },
        m.shown, Prompt_Hooks(prompt));
    EXPECT_EQ(result.status, DealsPageImport_Done);
    EXPECT_EQ(offered, std::vector<int>{18});
    ASSERT_EQ(prompt.asked().size(), 1u);
    // The refused board comes first in the notice although it is second in the file: lines are
    // grouped by outcome, not by position.
    EXPECT_EQ(prompt.asked()[0].text,
              language == Lang_English
                  ? "These boards were not imported:\n"
                    "Line 3: the board number \"Room 19\" is not a valid number; its deal is not imported.\n\n"
                    "These tags hold more than a board number or a deal; they were read so:\n"
                    "Line 1: the board number \"18 Open\" holds more than a number; its deal is imported as board 18."
                  : "以下牌没有导入:\n"
                    "第3行: 牌号\"Room 19\"不是有效的数字, 这副牌没有导入.\n\n"
                    "以下标签不只是牌号或牌型, 读法如下:\n"
                    "第1行: 牌号\"18 Open\"不只是一个数字, 这副牌按第18副导入.");
  }
}
