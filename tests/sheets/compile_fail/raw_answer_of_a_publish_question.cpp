// Must not build: a window menu asking the publishing services for raw text.
#include "screens/screen_publish.h"

int RowHeight(ScreenPublish_Services& services) {
  const std::optional<std::string> answer = services.AskText("Row height", "", "500");
  return answer ? static_cast<int>(answer->size()) : 0;
}
