#pragma once
// Intermediate values of the scoring engine, carried by tables and board results. The model
// only holds them; their meaning belongs to the scoring engine, except the four a table
// shows: total points and boards won of each side.
#include <string>

class IMP_calc_MiddleData {
 public:
  static constexpr int kCount = 12;
  // Of the twelve values the first eight are reachable through the virtual pairs.
  static constexpr int kAccessible = 8;
  // In a table: total points ("TP") and boards won of side a and side b.
  static constexpr int kTotalPointsA = 8;
  static constexpr int kTotalPointsB = 9;
  static constexpr int kBoardsWonA = 10;
  static constexpr int kBoardsWonB = 11;

  IMP_calc_MiddleData() = default;
  IMP_calc_MiddleData(const IMP_calc_MiddleData&) = default;
  IMP_calc_MiddleData& operator=(const IMP_calc_MiddleData&) = default;
  virtual ~IMP_calc_MiddleData() = default;

  virtual int Get_Value0() const { return values_[0]; }
  virtual void Set_Value0(int v) { values_[0] = v; }
  virtual int Get_Value1() const { return values_[1]; }
  virtual void Set_Value1(int v) { values_[1] = v; }
  virtual int Get_Value2() const { return values_[2]; }
  virtual void Set_Value2(int v) { values_[2] = v; }
  virtual int Get_Value3() const { return values_[3]; }
  virtual void Set_Value3(int v) { values_[3] = v; }
  virtual int Get_Value4() const { return values_[4]; }
  virtual void Set_Value4(int v) { values_[4] = v; }
  virtual int Get_Value5() const { return values_[5]; }
  virtual void Set_Value5(int v) { values_[5] = v; }
  virtual int Get_Value6() const { return values_[6]; }
  virtual void Set_Value6(int v) { values_[6] = v; }
  virtual int Get_Value7() const { return values_[7]; }
  virtual void Set_Value7(int v) { values_[7] = v; }

  // Any of the twelve; an index outside 0..11 reads 0 and writes nothing.
  int Value(int index) const { return index >= 0 && index < kCount ? values_[index] : 0; }
  void SetValue(int index, int v) {
    if (index >= 0 && index < kCount) values_[index] = v;
  }
  void Clear() {
    for (int& v : values_) v = 0;
  }

 private:
  int values_[kCount] = {};
};

// The board result's form adds two texts of the scoring engine.
class HistoryOne_IMP_calc_MiddleData : public IMP_calc_MiddleData {
 public:
  virtual std::string Get_Text0() const { return text0_; }
  virtual void Set_Text0(const std::string& text) { text0_ = text; }
  virtual std::string Get_Text1() const { return text1_; }
  virtual void Set_Text1(const std::string& text) { text1_ = text; }

 private:
  std::string text0_;
  std::string text1_;
};
