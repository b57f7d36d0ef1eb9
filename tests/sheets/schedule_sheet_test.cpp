// The schedule table of a round-time list and the window's commands on it, with the list
// found again by owner every time and the match mutex free while a question or dialog shows.
#include "sheets/schedule_sheet.h"

#include <gtest/gtest.h>

#include "model/deal_groups.h"
#include "model/field.h"
#include "core/text_bilingual.h"
#include "model/match_root.h"
#include "model/section.h"
#include "tests/model/model_helpers.h"

namespace {

// Builds a moment in March 2026 with the seconds at zero, so expectations need only day, hour and
// minute. At(6, 9, 0) shows as "2026-03-06" and " 09:00".
TimeValue At(int day, int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, 2026, 3, day, hour, minute, 0);
  return t;
}

// The smallest match the sheet can look into: field "Open" with one section, number 4, name "A".
// Both pointers are borrowed from the tree under root. ChangeList and List go through a, so
// neither may be called once the section has been removed.
struct ScheduleMatch {
  MatchFile_kk root;
  FieldOne_kk* field = nullptr;
  GroupOne_kk* a = nullptr;
  // Bound to root's own mutex, so root has to stay declared above it: members are initialised in
  // declaration order.
  OwnerMutex& mutex = root.Mutex();
  ScheduleMatch() {
    // The setters ask for a lock as proof. Nothing else can reach root during construction, so the
    // unshared form serves here, while the tests take a real MatchLock.
    const MatchLock built = MatchLock::ForUnshared(root);
    field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(built, "Open");
    a = field->AddGroup(built, 4, "A", "", "", "");
  }
  // The section's list changed as the program changes it: a copy given back under the proof.
  template <class Change>
  void ChangeList(const MatchLock& held, Change change) {
    ChangeRoundTimes(held, *a, change);
  }
  // Hands out a reference to the live list, not a copy, so a test sees what a command has just
  // stored or removed.
  const RoundStartEnd_list& List() const { return a->RoundTimes(); }
};

std::vector<std::string> Texts(const GridInfo_kk::Grid_RowInfo_kk& row) {
  std::vector<std::string> texts;
  for (const auto& cell : row.Cells()) texts.push_back(cell.Get_Text());
  return texts;
}

TEST(ScheduleSheet, TitleHeaderAndRowsWithSessionsDatesAndClicks) {
  ScheduleMatch m;
  const MatchLock held(m.root);
  // Each record is keyed by round * 10 + session, with sessions counted from 0: these three become
  // 10, 20 and 21. The last argument is a length in minutes, so 09:30 plus 150 ends at 12:00.
  m.ChangeList(held, [](RoundStartEnd_list& list) {
    list.Add(RSnum_kk(1, 0), "", At(5, 9, 30), 150);
    list.Add(RSnum_kk(2, 0), "", At(5, 13, 0), 120);
    list.Add(RSnum_kk(2, 1), "", At(6, 9, 0), 60);
  });
  const SheetGridContent sheet = ScheduleSheet_Build({"Open", 4}, "A", &m.List(), Lang_Chinese);
  EXPECT_EQ(Wide_ToUtf8(sheet.title), "Open A 日程表");
  EXPECT_TRUE(sheet.subtitle.empty());
  const auto& templ = sheet.grid.TemplateRow().Cells();
  // Without names there are three columns. The date stands under the time heading and the hours
  // under an empty one.
  EXPECT_EQ(Texts(sheet.grid.TemplateRow()), (std::vector<std::string>{"轮次", "时间", ""}));
  for (const auto& cell : templ) EXPECT_EQ(cell.Get_WidthWeight(), 30);
  EXPECT_EQ(templ[1].Get_Alignment(), DrawText_Right);
  EXPECT_EQ(templ[1].Get_BorderFlags(), 8);
  EXPECT_EQ(templ[2].Get_Alignment(), DrawText_Left);
  ASSERT_EQ(sheet.grid.Rows().size(), 3u);
  // The second session of round 2 makes every row name its session, even round 1, which has just
  // one. A date is written only where it differs from the row above: the second row is blank
  // because it is also on 5 March.
  EXPECT_EQ(Texts(sheet.grid.Rows()[0]), (std::vector<std::string>{"第1轮 第1节", "2026-03-05", " 09:30 - 12:00"}));
  EXPECT_EQ(Texts(sheet.grid.Rows()[1]), (std::vector<std::string>{"第2轮 第1节", "", " 13:00 - 15:00"}));
  EXPECT_EQ(Texts(sheet.grid.Rows()[2]), (std::vector<std::string>{"第2轮 第2节", "2026-03-06", " 09:00 - 10:00"}));
  const auto& cells = sheet.grid.Rows()[2].Cells();
  EXPECT_EQ(cells[0].Click().Get_ID(), 1);
  // The click carries the record's key, 21 for round 2 session index 1, which is the number the
  // delete and modify commands take.
  EXPECT_EQ(cells[0].Click().Get_Second(), 21);
  EXPECT_EQ(cells[0].Click().Get_First(), 0);
  EXPECT_EQ(cells[0].Click().Get_Third(), 0);
  EXPECT_TRUE(cells[0].Click().Get_Text().empty());
  EXPECT_EQ(cells[1].Click().Get_ID(), 0);  // the date is not clickable
  EXPECT_EQ(cells[1].Get_BorderFlags(), 8);
  EXPECT_EQ(cells[2].Click().Get_Second(), 21);

  // Rounds alone; a name adds its column.
  m.ChangeList(held, [](RoundStartEnd_list& list) {
    // With 21 gone no round has a second session, so the labels shrink to the round alone. One
    // named record is enough to give the whole table a name column, and the hours move from cell 2
    // to cell 3.
    list.Remove(21);
    list.Add(RSnum_kk(3, 0), "Final", At(6, 9, 0), 60);
  });
  const SheetGridContent named = ScheduleSheet_Build({"Open", 4}, "A", &m.List(), Lang_English);
  EXPECT_EQ(Wide_ToUtf8(named.title), "Open A Schedule");
  EXPECT_EQ(Texts(named.grid.TemplateRow()), (std::vector<std::string>{"Round", "Name", "Time", ""}));
  EXPECT_EQ(named.grid.Rows()[0].Cells()[0].Get_Text(), "Round 1");
  EXPECT_EQ(named.grid.Rows()[2].Cells()[1].Get_Text(), "Final");
  EXPECT_EQ(named.grid.Rows()[2].Cells()[1].Click().Get_Second(), 30);
  EXPECT_EQ(Texts(ScheduleSheet_Build({"Open", 4}, "A", &m.List(), Lang_Chinese).grid.Rows()[1])[0], "第2轮");
}

TEST(ScheduleSheet, TitleNamesTheEventThenTheSectionThenTheSheet) {
  struct Case {
    ScheduleSheet_Owner owner;
    std::string name;
    int language;
    std::string title;
  };
  const std::vector<Case> cases = {
      {{"东区甲级联赛", 4}, "第一小组", Lang_Chinese, "东区甲级联赛 第一小组 日程表"},
      {{"East League", 4}, "Group A", Lang_English, "East League Group A Schedule"},
      // The field's own list: the menu names it by the field, said once.
      {{"东区甲级联赛", 0}, "东区甲级联赛", Lang_Chinese, "东区甲级联赛 日程表"},
      {{"East League", 0}, "East League", Lang_English, "East League Schedule"},
      // A section named like its field is not said twice.
      {{"Open", 2}, "Open", Lang_English, "Open Schedule"},
  };
  // The list is null throughout: the title comes from the owner, the name and the language alone.
  for (const Case& c : cases)
    EXPECT_EQ(Wide_ToUtf8(ScheduleSheet_Build(c.owner, c.name, nullptr, c.language).title), c.title) << c.title;
}

TEST(ScheduleSheet, OwnerResolvesUnderTheMutexAndAVanishedOneShowsTheHeaderAlone) {
  ScheduleMatch m;
  {
    const MatchLock held(m.root);
    // Compares addresses: the result must be the match's own list, not a copy. Section number 0
    // stands for the field's list, while an unknown section or field gives null.
    EXPECT_EQ(ScheduleSheet_Resolve(held, m.root, {"Open", 4}), &m.a->RoundTimes());
    EXPECT_EQ(ScheduleSheet_Resolve(held, m.root, {"Open", 0}), &m.field->RoundTimes());
    EXPECT_EQ(ScheduleSheet_Resolve(held, m.root, {"Open", 9}), nullptr);
    EXPECT_EQ(ScheduleSheet_Resolve(held, m.root, {"Gone", 0}), nullptr);
  }
  const SheetGridContent empty = ScheduleSheet_Build({"Open", 4}, "A", nullptr, Lang_Chinese);
  EXPECT_EQ(empty.grid.TemplateRow().Cells().size(), 3u);
  EXPECT_TRUE(empty.grid.Rows().empty());

  {
    // Key 10 is stored before the section goes, so the refusals below come from the lost owner.
    // The block ends first, releasing the lock before the commands run.
    const MatchLock held(*m.field);
    m.ChangeList(held, [](RoundStartEnd_list& list) { list.Add(RSnum_kk(1, 0), "", At(5, 9, 30), 150); });
    (void)m.field->RemoveGroup(held, m.field->FindGroup_byName("A"));
  }
  bool asked = false;
  EXPECT_FALSE(ScheduleSheet_Modify(m.root, {"Open", 4}, 10, [&](TimeValue&, TimeValue&) {
    asked = true;
    return true;
  }));
  EXPECT_FALSE(asked);  // nothing to change: no dialog
  // The answer would be yes, so false can come only from the missing section.
  EXPECT_FALSE(ScheduleSheet_Delete(m.root, {"Open", 4}, 10, [] { return true; }));
}

TEST(ScheduleSheet, DeleteAndModifyWithTheMutexFreeWhileAsking) {
  ScheduleMatch m;
  const ScheduleSheet_Owner owner{"Open", 4};
  {
    const MatchLock held(m.root);
    m.ChangeList(held, [](RoundStartEnd_list& list) {
      list.Add(RSnum_kk(1, 0), "R1", At(5, 9, 30), 150);
      list.Add(RSnum_kk(2, 0), "", At(5, 13, 0), 120);
    });
  }
  // Tries the mutex from inside a callback and lets go at once, since a lock kept here would
  // outlast the callback and block the command's next step.
  auto mutex_free = [&m] {
    const bool free = m.mutex.try_lock();
    if (free) m.mutex.unlock();
    return free;
  };

  // A refused question returns false and leaves both records in place.
  EXPECT_FALSE(ScheduleSheet_Delete(m.root, owner, 20, [&] {
    EXPECT_TRUE(mutex_free());
    return false;  // Cancel
  }));
  EXPECT_EQ(m.List().Records().size(), 2u);
  EXPECT_TRUE(ScheduleSheet_Delete(m.root, owner, 20, [] { return true; }));
  EXPECT_EQ(m.List().Records().count(20), 0u);
  // The section still resolves here, but key 20 is no longer in its list, so even a yes reports
  // that nothing was deleted.
  EXPECT_FALSE(ScheduleSheet_Delete(m.root, owner, 20, [] { return true; }));  // gone meanwhile

  // The dialog opens on the key's times; they are stored with the name kept.
  EXPECT_TRUE(ScheduleSheet_Modify(m.root, owner, 10, [&](TimeValue& start, TimeValue& end) {
    EXPECT_TRUE(mutex_free());
    EXPECT_EQ(start, At(5, 9, 30));
    EXPECT_EQ(end, At(5, 12, 0));
    start = At(5, 10, 0);
    end = At(5, 12, 30);
    return true;
  }));
  EXPECT_EQ(m.List().Records().at(10).Get_Start(), At(5, 10, 0));
  EXPECT_EQ(m.List().Records().at(10).Get_End(), At(5, 12, 30));
  EXPECT_EQ(m.List().Records().at(10).Get_Name(), "R1");
  // Cancelled, or the key deleted while the dialog showed: nothing changes.
  EXPECT_FALSE(ScheduleSheet_Modify(m.root, owner, 10, [](TimeValue& s, TimeValue&) {
    s = 0;
    return false;
  }));
  EXPECT_EQ(m.List().Records().at(10).Get_Start(), At(5, 10, 0));
  // The record vanishes between opening the dialog and accepting it. The command has to look it up
  // again afterwards: it returns false, and the empty list shows that the record was not put back.
  EXPECT_FALSE(ScheduleSheet_Modify(m.root, owner, 10, [&](TimeValue&, TimeValue&) {
    const MatchLock held(m.root);  // the dialog runs with the mutex free
    m.ChangeList(held, [](RoundStartEnd_list& list) { list.Remove(10); });
    return true;
  }));
  EXPECT_TRUE(m.List().Empty());
}

// Command numbers have meaning only within their own menu: 2002 deletes in the row menu but adds
// in the window menu, so a handler must know which menu was open.
TEST(ScheduleSheet, MenusInBothLanguages) {
  const PopupMenu_Model rows = ScheduleSheet_RowMenu(Lang_Chinese);
  ASSERT_EQ(rows.Rows().size(), 2u);
  EXPECT_EQ(rows.Rows()[0].id, 2002);
  EXPECT_EQ(rows.Rows()[0].label, "删除");
  EXPECT_EQ(rows.Rows()[1].id, 2004);
  EXPECT_EQ(ScheduleSheet_RowMenu(Lang_English).Rows()[1].label, "Modify");
  PopupMenu_Model window;
  ScheduleSheet_AppendMenu(window, Lang_English);
  ASSERT_EQ(window.Rows().size(), 2u);
  // The separator comes first even when the menu it is appended to was empty.
  EXPECT_TRUE(window.Rows()[0].separator);
  EXPECT_EQ(window.Rows()[1].id, 2002);
  EXPECT_EQ(window.Rows()[1].label, "Add [cn:添加]...");
}

}  // namespace
