// A device host must say itself when a save holds the results it acknowledges: a host that
// does not override AfterMatchSaved cannot be made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "devices/handler/device_handler_host.h"

namespace {

// Everything a host needs but the save: no default claims the save for it.
class HostWithoutSave : public DeviceHandler_Host {
 public:
  FieldList_kk& Match() override;
  int LanguageIndex() const override { return 1; }
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string&) override {}
};

class HostWithSave : public HostWithoutSave {
 public:
  void AfterMatchSaved(std::function<void(bool saved)> then) override { then(false); }
};

static_assert(std::is_abstract_v<HostWithoutSave>, "a host without its save must not build");
static_assert(!std::is_abstract_v<HostWithSave>);

}  // namespace

TEST(DeviceHost, AfterMatchSavedHasNoDefault) {
  EXPECT_TRUE(std::is_abstract_v<HostWithoutSave>);
  EXPECT_FALSE(std::is_abstract_v<HostWithSave>);
}
