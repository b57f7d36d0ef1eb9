#pragma once
// Round and session numbers of a section and their display names.
#include <string>

// Round from 1; session 0 for a round without sessions and for the first session of a split
// round, then 1, 2, ... up to 9. Stored everywhere as the code round × 10 + session.
class RSnum_kk {
 public:
  RSnum_kk() = default;
  RSnum_kk(int round, int session) : round_(round), session_(session) {}
  RSnum_kk(const RSnum_kk& other) = default;
  RSnum_kk& operator=(const RSnum_kk& other) = default;
  virtual ~RSnum_kk() = default;

  virtual int Get_Round() const { return round_; }
  virtual void Set_Round(int round) { round_ = round; }
  virtual int Get_Session() const { return session_; }
  virtual void Set_Session(int session) { session_ = session; }

  static RSnum_kk FromCode(int code) { return RSnum_kk(code / 10, code % 10); }
  int Code() const { return round_ * 10 + session_; }
  void SetCode(int code) {
    round_ = code / 10;
    session_ = code % 10;
  }

  friend bool operator==(const RSnum_kk& a, const RSnum_kk& b) { return a.Code() == b.Code(); }
  friend bool operator<(const RSnum_kk& a, const RSnum_kk& b) { return a.Code() < b.Code(); }

 private:
  int round_ = 0;
  int session_ = 0;
};

// A round's and a session's default name; %1 the number.
inline constexpr const char* kText_RoundName = "第%1轮||Round %1||<其它>";
inline constexpr const char* kText_SessionName = "第%1节||Session %1||<其它>";

// The one name of a round and session every page and menu shows ("Round 1 Session 2"): a
// short form glued by a dash ("Round 1-2") read as a range of rounds.
std::string RoundSession_DisplayName(int language, const RSnum_kk& number, const std::string& custom_name);
