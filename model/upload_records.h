#pragma once
// Records of the online publishing that the match model fills or reads: the line-up list
// received from the online centre, the published schedule rows and the key text of the
// self-print log. They live in the model because the model's own operations build or apply
// them; the online code writes and sends them. Every text is the centre's form. (The board
// history sent to pads lives with the pad state, table_pad_state.h.)
#include <json/json.h>

#include <string>
#include <vector>

#include "core/reader_text.h"
#include "core/time_value.h"
#include "model/two_room_seats.h"

// The line-ups of one round or session as the online centre holds them.
class Online_LineUp_TableList {
 public:
  virtual ~Online_LineUp_TableList() = default;
  class LineUp_Table_one : public TwoRoomSeats {
   public:
    LineUp_Table_one() = default;
    LineUp_Table_one(const LineUp_Table_one& other) = default;
    LineUp_Table_one& operator=(const LineUp_Table_one& other) = default;
    virtual ~LineUp_Table_one() = default;
    // Every field copied: ints, texts and both name lists.
    static LineUp_Table_one CopyConstruct(const LineUp_Table_one& source) { return LineUp_Table_one(source); }

    virtual int Get_TableNum() const { return table_; }
    virtual void Set_TableNum(int number) { table_ = number; }
    virtual int Get_HomeNum() const { return home_; }
    virtual void Set_HomeNum(int number) { home_ = number; }
    virtual int Get_AwayNum() const { return away_; }
    virtual void Set_AwayNum(int number) { away_ = number; }
    virtual PeerText Get_HomeName() const { return home_name_; }
    virtual void Set_HomeName(const PeerText& name) { home_name_ = name; }
    virtual PeerText Get_AwayName() const { return away_name_; }
    virtual void Set_AwayName(const PeerText& name) { away_name_ = name; }

    // Member names of each team, tagged "number.name".
    std::vector<PeerText> home_members;
    std::vector<PeerText> away_members;

    // The seats (two_room_seats.h) under open room "K" South, "L" North, "M" East, "N" West;
    // closed room "R" South, "S" North, "T" East, "U" West.
    void JsonIO(Json::Value& record, bool write);

   private:
    int table_ = 0;
    int home_ = 0;
    int away_ = 0;
    PeerText home_name_;
    PeerText away_name_;
  };

  Online_LineUp_TableList();

  virtual int Get_RSCode() const { return rs_code_; }
  virtual void Set_RSCode(int code) { rs_code_ = code; }
  virtual PeerText Get_RoundText() const { return round_text_; }
  virtual void Set_RoundText(const PeerText& text) { round_text_ = text; }
  virtual TimeValue Get_HomeDeadline() const { return home_deadline_; }
  virtual void Set_HomeDeadline(TimeValue time) { home_deadline_ = time; }
  virtual TimeValue Get_AwayDeadline() const { return away_deadline_; }
  virtual void Set_AwayDeadline(TimeValue time) { away_deadline_ = time; }
  virtual PeerText Get_Password() const { return password_; }
  virtual void Set_Password(const PeerText& text) { password_ = text; }

  std::vector<LineUp_Table_one>& Tables() { return tables_; }
  const std::vector<LineUp_Table_one>& Tables() const { return tables_; }

  // Two-way: header "1", "2", "5", "6", "9" and the rows under "_V". Reading replaces the rows.
  void Serialize(Json::Value& record, bool write);

 private:
  int rs_code_ = 0;
  PeerText round_text_;
  TimeValue home_deadline_;
  TimeValue away_deadline_;
  PeerText password_;
  std::vector<LineUp_Table_one> tables_;
};

// The schedule rows of a section as published: a head row, then one row per round time.
class ScheduleList_Publish {
 public:
  class Round_Schedule_one {
   public:
    Round_Schedule_one();
    Round_Schedule_one(const Round_Schedule_one&) = default;
    Round_Schedule_one& operator=(const Round_Schedule_one&) = default;
    virtual ~Round_Schedule_one() = default;

    virtual int Get_Number() const { return number_; }
    virtual void Set_Number(int number) { number_ = number; }
    virtual TimeValue Get_Start() const { return start_; }
    virtual void Set_Start(TimeValue time) { start_ = time; }
    virtual TimeValue Get_End() const { return end_; }
    virtual void Set_End(TimeValue time) { end_ = time; }
    virtual PeerText Get_Name() const { return name_; }
    virtual void Set_Name(const PeerText& text) { name_ = text; }
    virtual PeerText Get_Date() const { return date_; }
    virtual void Set_Date(const PeerText& text) { date_ = text; }
    virtual PeerText Get_Time() const { return time_; }
    virtual void Set_Time(const PeerText& text) { time_ = text; }

    // "1", "2", "3", "6", "7", "8".
    void ToJson(Json::Value& record) const;

   private:
    int number_ = 0;
    TimeValue start_;
    TimeValue end_;
    PeerText name_;
    PeerText date_;
    PeerText time_;
  };

  void AddRound(int number, TimeValue start, TimeValue end, const PeerText& name, const PeerText& date,
                const PeerText& time);
  void Clear() { rows_.clear(); }
  const std::vector<Round_Schedule_one>& Rows() const { return rows_; }
  // The rows as a bare array; null when there are none.
  Json::Value ToJson() const;

 private:
  std::vector<Round_Schedule_one> rows_;
};

// a "#" b "#" c in decimal.
std::string PrintLog_MakeKey(int a, int b, int c);
