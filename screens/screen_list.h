#pragma once
// The registered big screens, each known by its IPv4 address text, with the pixel size of its
// display and a description; stored in "Screen_code.txt" in the data folder. There is no
// shared list: every user loads a fresh copy and only screen management saves it.
#include <json/json.h>

#include <string>
#include <vector>

inline constexpr const char* kScreenList_FileName = "Screen_code.txt";
// GetSize never reports less than this.
inline constexpr int kScreenList_MinSize = 100;
// A size that moves by less than this in both directions is kept.
inline constexpr int kScreenList_SizeTolerance = 10;

class ScreenOne_setting {
 public:
  ScreenOne_setting() = default;
  ScreenOne_setting(std::string ip, int width, int height, std::string description)
      : ip_(std::move(ip)), width_(width), height_(height), description_(std::move(description)) {}
  virtual ~ScreenOne_setting() = default;
  ScreenOne_setting(const ScreenOne_setting&) = default;
  ScreenOne_setting& operator=(const ScreenOne_setting&) = default;

  virtual std::string IP() const { return ip_; }
  virtual void SetIP(std::string ip) { ip_ = std::move(ip); }
  virtual int Width() const { return width_; }
  virtual void SetWidth(int width) { width_ = width; }
  virtual int Height() const { return height_; }
  virtual void SetHeight(int height) { height_ = height; }
  virtual std::string Description() const { return description_; }
  virtual void SetDescription(std::string description) { description_ = std::move(description); }

 private:
  std::string ip_;
  int width_ = 0;
  int height_ = 0;
  std::string description_;
};

using ScreenList = std::vector<ScreenOne_setting>;

// Data folder plus "Screen_code.txt", built once per process.
const std::string& ScreenList_Path();

// Load: a missing or empty file leaves the list as it was; otherwise the list becomes what the
// file holds. Save: an empty list is never written, so the file keeps the old screens; else
// the whole file is replaced (a failed write keeps the old file and is not reported).
void ScreenList_LoadSave(ScreenList& list, bool save);
void ScreenList_Serialize(ScreenList& list, Json::Value& root, bool write);

void ScreenList_Add(ScreenList& list, const std::string& ip, int width, int height,
                    const std::string& description);
bool ScreenList_Contains(const ScreenList& list, const std::string& ip);
// The first screen with the IP; an empty record when none.
ScreenOne_setting ScreenList_Find(const ScreenList& list, const std::string& ip);
// The first screen's size, each at least 100; 100 × 100 when none.
void ScreenList_GetSize(const ScreenList& list, const std::string& ip, int& width, int& height);
// After a connection test: true when the size moved by 10 or more either way and was stored.
bool ScreenList_UpdateSize(ScreenList& list, const std::string& ip, int width, int height);
void ScreenList_Modify(ScreenList& list, const std::string& old_ip, const ScreenOne_setting& screen);
void ScreenList_Delete(ScreenList& list, const std::string& ip);
bool ScreenList_MoveUp(ScreenList& list, const std::string& ip);
bool ScreenList_MoveDown(ScreenList& list, const std::string& ip);

// "192.168.1.20 (Hall A 1920x1080)": what every list of screens shows.
std::string ScreenList_ItemText(const ScreenOne_setting& screen);
// The text before the first " (", the whole text without one.
std::string ScreenList_IpOfItemText(const std::string& text);
bool TextList_Contains(const std::vector<std::string>& list, const std::string& text);

// One row of a list of screens as a dialog shows it.
struct ScreenList_Item {
  std::string text;
  bool selected = false;
  bool checked = false;
  bool operator==(const ScreenList_Item&) const = default;
};
// Appends one row per screen (the rows are not cleared first): selected when its IP is
// `selected_ip`, checked and selected when `checked_ips` is given and holds it.
void ScreenList_FillListCtrl(const ScreenList& list, std::vector<ScreenList_Item>& rows,
                             const std::string& selected_ip,
                             const std::vector<std::string>* checked_ips);
