#pragma once
// What the sheet windows ask of the desktop that owns them beyond the root services. Their
// window menus are the shared table and A4 menus of the big-screen publishing; the own items
// of a sheet class start at SheetMenu_FirstClassItem.
#include <optional>
#include <string>

class ScreenPublish_Services;

// Items of a class's own menu start here.
inline constexpr int SheetMenu_FirstClassItem = 2002;

class Sheet_DesktopServices {
 public:
  virtual ~Sheet_DesktopServices() = default;
  // The desktop's one-line question, full-width forms made ASCII; nullopt on Cancel.
  virtual std::optional<std::string> AskSheetText(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;
  // What the shared window menu prints, publishes and closes through; nullptr when the
  // desktop has none.
  virtual ScreenPublish_Services* SheetPublishServices() = 0;
};
