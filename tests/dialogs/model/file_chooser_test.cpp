#include <gtest/gtest.h>

#include "core/data_folder.h"
#include "platform/file_chooser.h"
#include "tests/support/test_root.h"

namespace {

// File dialogs start in the program root (the data of scripts/run, never the checkout the
// program was started from) unless they are given a whole path.
TEST(FileChooserStartPath, ANameStartsInTheProgramRootAWholePathStaysAsItIs) {
  ASSERT_EQ(ProgramRoot_Path(), TestRoot());
  const struct {
    std::string initial, expected;
  } cases[] = {
      {"Match Name-20261213", TestRoot() + "Match Name-20261213"},
      {"比赛名称-20261213", TestRoot() + "比赛名称-20261213"},
      {"", TestRoot()},
      {"*.pbn", TestRoot()},
      {"/srv/matches/vxBackup/", "/srv/matches/vxBackup/"},
      {"/srv/matches/club.dbx", "/srv/matches/club.dbx"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileChooser_StartPath(c.initial), c.expected) << c.initial;
}

}  // namespace
