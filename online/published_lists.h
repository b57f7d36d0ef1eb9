#pragma once
// What the online centre publishes of a section: the entry list with totals, ranks and
// members, who meets whom at each table of a session, and where each entry sits, every text in
// the centre's form. Builders only read the model (the caller holds the match mutex) and hand
// the list to the caller.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "core/reader_text.h"
#include "core/time_value.h"
#include "model/round_number.h"

class GroupOne_kk;

class SignupList_Publish {
 public:
  class SignupOne_Publish {
   public:
    SignupOne_Publish() = default;
    SignupOne_Publish(const SignupOne_Publish&) = default;
    SignupOne_Publish& operator=(const SignupOne_Publish&) = default;
    virtual ~SignupOne_Publish() = default;

    virtual int Get_Number() const { return number_; }
    virtual void Set_Number(int number) { number_ = number; }
    virtual PeerText Get_Name() const { return name_; }
    virtual void Set_Name(const PeerText& text) { name_ = text; }
    virtual PeerText Get_TextA() const { return text_a_; }
    virtual void Set_TextA(const PeerText& text) { text_a_ = text; }
    virtual PeerText Get_TextB() const { return text_b_; }
    virtual void Set_TextB(const PeerText& text) { text_b_ = text; }
    virtual PeerText Get_TextC() const { return text_c_; }
    virtual void Set_TextC(const PeerText& text) { text_c_ = text; }
    virtual PeerText Get_Score() const { return score_; }
    virtual void Set_Score(const PeerText& text) { score_ = text; }
    virtual PeerText Get_CarryPenalty() const { return carry_penalty_; }
    virtual void Set_CarryPenalty(const PeerText& text) { carry_penalty_ = text; }
    virtual PeerText Get_WinTieLoss() const { return win_tie_loss_; }
    virtual void Set_WinTieLoss(const PeerText& text) { win_tie_loss_ = text; }
    virtual PeerText Get_Quotient() const { return quotient_; }
    virtual void Set_Quotient(const PeerText& text) { quotient_ = text; }
    virtual int Get_Rank() const { return rank_; }
    virtual void Set_Rank(int rank) { rank_ = rank; }
    virtual PeerText Get_Members() const { return members_; }
    virtual void Set_Members(const PeerText& text) { members_ = text; }

    // "1", "2", "x", "y", "z", "3", "4", "6", "7", "8", "9".
    void ToJson(Json::Value& record) const;

   private:
    int number_ = 0;
    PeerText name_;
    PeerText text_a_;
    PeerText text_b_;
    PeerText text_c_;
    PeerText score_;
    PeerText carry_penalty_;
    PeerText win_tie_loss_;
    PeerText quotient_;
    int rank_ = 0;
    PeerText members_;
  };

  // The members of one entry with their appearance rates; written only as one text.
  class MemberList_publish {
   public:
    class MemberOne_publish {
     public:
      MemberOne_publish() = default;
      MemberOne_publish(const MemberOne_publish&) = default;
      MemberOne_publish& operator=(const MemberOne_publish&) = default;
      virtual ~MemberOne_publish() = default;

      virtual PeerText Get_TaggedName() const { return tagged_name_; }
      virtual void Set_TaggedName(const PeerText& text) { tagged_name_ = text; }
      virtual PeerText Get_Rate() const { return rate_; }
      virtual void Set_Rate(const PeerText& text) { rate_ = text; }

     private:
      PeerText tagged_name_;
      PeerText rate_;
    };

    void AddMember(const PeerText& tagged_name, const PeerText& rate);
    // "name,note[,rate]" per member joined with ";"; the "number." tag is dropped.
    PeerText ToText() const;
    const std::vector<MemberOne_publish>& Rows() const { return rows_; }

   private:
    std::vector<MemberOne_publish> rows_;
  };

  // The section's entries, or with ranking across the field every section's entries in field
  // order. Penalties count up to `round_key` (round × 10 + session); 0 or below counts all.
  static SignupList_Publish Build(const GroupOne_kk& node, bool hide_numbers, int round_key);

  // "4" is formed here: carry "/" penalty, "0" for a missing penalty beside a carry-over.
  void AddEntry(int number, const PeerText& name, const PeerText& text_a, const PeerText& text_b,
                const PeerText& text_c, const PeerText& score, const PeerText& carry, const PeerText& penalty,
                const PeerText& win_tie_loss, const PeerText& quotient, int rank, const PeerText& members);
  // One object per row appended to `array`; the flag is ignored (write only).
  void ToJson(Json::Value& array, bool write) const;
  const std::vector<SignupOne_Publish>& Rows() const { return rows_; }

 private:
  std::vector<SignupOne_Publish> rows_;
};

// Who meets whom at each table of one round/session.
class Online_MatchSchedule {
 public:
  class TableOne_Schedule {
   public:
    TableOne_Schedule() = default;
    TableOne_Schedule(const TableOne_Schedule&) = default;
    TableOne_Schedule& operator=(const TableOne_Schedule&) = default;
    virtual ~TableOne_Schedule() = default;

    virtual int Get_TableNum() const { return table_; }
    virtual void Set_TableNum(int number) { table_ = number; }
    virtual PeerText Get_SectionName() const { return section_; }
    virtual void Set_SectionName(const PeerText& text) { section_ = text; }
    // Seats 0 to 3: home / North-South / North, away / East-West / East, South, West.
    virtual PeerText Get_Seat(int seat) const { return (seat >= 0 && seat < 4) ? seats_[seat] : PeerText(); }
    virtual void Set_Seat(int seat, const PeerText& text) {
      if (seat >= 0 && seat < 4) seats_[seat] = text;
    }

    // "1" to "6".
    void JsonIO(Json::Value& record, bool write);

   private:
    int table_ = 0;
    PeerText section_;
    PeerText seats_[4];
  };

  Online_MatchSchedule();

  virtual ~Online_MatchSchedule() = default;
  Online_MatchSchedule(const Online_MatchSchedule&) = default;
  Online_MatchSchedule& operator=(const Online_MatchSchedule&) = default;

  virtual PeerText Get_Title() const { return title_; }
  virtual void Set_Title(const PeerText& text) { title_ = text; }
  virtual TimeValue Get_Stamp() const { return stamp_; }
  virtual void Set_Stamp(TimeValue time) { stamp_ = time; }

  // The title is the session's, then `title_suffix`.
  static Online_MatchSchedule Build(const GroupOne_kk& node, const RSnum_kk& number,
                                    const PeerText& title_suffix = {});
  // "1", "3", then the rows under "_V".
  void ToJson(Json::Value& record) const;

  std::vector<TableOne_Schedule>& Rows() { return rows_; }
  const std::vector<TableOne_Schedule>& Rows() const { return rows_; }

 private:
  PeerText title_;
  TimeValue stamp_;
  std::vector<TableOne_Schedule> rows_;
};

// For each entry of one round/session, the table and seat it goes to.
class Online_TableDirection {
 public:
  class TableDirection_one {
   public:
    TableDirection_one() = default;
    TableDirection_one(const TableDirection_one&) = default;
    TableDirection_one& operator=(const TableDirection_one&) = default;
    virtual ~TableDirection_one() = default;

    virtual PeerText Get_SectionName() const { return section_; }
    virtual void Set_SectionName(const PeerText& text) { section_ = text; }
    virtual int Get_EntryNum() const { return entry_; }
    virtual void Set_EntryNum(int number) { entry_ = number; }
    virtual PeerText Get_NameText() const { return name_; }
    virtual void Set_NameText(const PeerText& text) { name_ = text; }
    virtual PeerText Get_Direction() const { return direction_; }
    virtual void Set_Direction(const PeerText& text) { direction_ = text; }

    // "1" to "4".
    void JsonIO(Json::Value& record, bool write);

   private:
    PeerText section_;
    int entry_ = 0;
    PeerText name_;
    PeerText direction_;
  };

  Online_TableDirection();

  virtual ~Online_TableDirection() = default;
  Online_TableDirection(const Online_TableDirection&) = default;
  Online_TableDirection& operator=(const Online_TableDirection&) = default;

  virtual PeerText Get_Title() const { return title_; }
  virtual void Set_Title(const PeerText& text) { title_ = text; }
  virtual TimeValue Get_Stamp() const { return stamp_; }
  virtual void Set_Stamp(TimeValue time) { stamp_ = time; }

  // "4桌-主", "2Table-NS"; table 0 is a bye; match types without seat labels give the
  // table number alone.
  static PeerText DirectionLabel(int match_type, int table, int seat, int language);
  // The section name padded with "0" to `width`, then the entry number's sort key.
  static std::string SortKey(const std::string& section_name, int width, int entry);

  // The title is the session's, then `title_suffix`.
  static Online_TableDirection Build(const GroupOne_kk& node, const RSnum_kk& number, int language,
                                     const PeerText& title_suffix = {});
  // "1", "3", then the rows under "_V".
  void ToJson(Json::Value& record) const;

  std::vector<TableDirection_one>& Rows() { return rows_; }
  const std::vector<TableDirection_one>& Rows() const { return rows_; }

 private:
  PeerText title_;
  TimeValue stamp_;
  std::vector<TableDirection_one> rows_;
};
