/*
 * Checks how the program finds its root folder, from BRIDGE_ROOT or else from the executable's
 * path, and how the data folder and other paths are derived from it. Tests that depend on the
 * environment hold an EnvGuard for just the scope that needs it, so later tests see the old values
 * again. Folder tests work below a TestFolder and also check that the process's current directory
 * has not moved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/data_folder.h"
#include "test_root.h"

namespace {

// Sets or unsets an environment variable for one test and restores it afterwards.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv or unsetenv runs, since either may invalidate the
    // pointer getenv gave. An unset variable leaves old_ without a value, which differs from one
    // set to an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

std::string CurrentDirectory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

}  // namespace

TEST(ProgramRoot, CutBeforeBuildFolders) {
  struct Case { const char* exe; const char* root; };
  // "release" is found inside a folder name and in any case, so PreRelease leaves "/d/Pre".
  // "build" counts only at the start of a folder name, so rebuild stays, and in
  // /home/build/bridge/build/ the later one is cut. A name without a folder gives an empty root.
  const Case cases[] = {
      {"/opt/score/RELEASE/bridge_server", "/opt/score/"},
      {"/opt/score/Release/bridge_server", "/opt/score/"},
      {"/opt/Score/bridge_server", "/opt/Score/"},
      {"/tools/score/debug_a9/x", "/tools/score/"},
      {"/d/PreRelease/x", "/d/Pre"},
      {"/w/bridge/build/tests/core/test_core_unit", "/w/bridge/"},
      {"/w/bridge/build-asan/app/bridge_server", "/w/bridge/"},
      {"/home/build/bridge/build/app/bridge_server", "/home/build/bridge/"},
      {"/w/rebuild/app/x", "/w/rebuild/app/"},
      {"/w/bridge/build/Debug/x", "/w/bridge/"},
      {"bridge_server", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramRoot_FromExecutable(c.exe), c.root) << c.exe;
}

TEST(ProgramRoot, VariableSetsRootAndDataFolderIsMadeOnDemand) {
  const std::string root = TestFolder("root_var");
  const std::string cwd = CurrentDirectory();
  {
    EnvGuard guard("BRIDGE_ROOT", (root + "sub").c_str());
    EXPECT_EQ(ProgramRoot_Path(), root + "sub/");
    // Must come before DataFolder_Path: asking for the root makes nothing, asking for the data
    // folder creates it and the missing "sub" above it.
    EXPECT_FALSE(Folder_Exists(root + "sub/ztxt/"));
    EXPECT_EQ(DataFolder_Path(), root + "sub/ztxt/");
    EXPECT_TRUE(Folder_Exists(root + "sub/ztxt/"));
  }
  EXPECT_EQ(CurrentDirectory(), cwd);
}

TEST(ProgramRoot, WithoutVariableUsesExecutableFolder) {
  EnvGuard guard("BRIDGE_ROOT", nullptr);
  // The test executable lives in the build folder, which is cut away.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string expected = ProgramRoot_FromExecutable(exe);
  EXPECT_EQ(ProgramRoot_Path(), expected);
  EXPECT_EQ(exe.find(expected), 0u);
  // Holds only while the checkout itself lies below no folder starting with "build", since just
  // the last such folder is cut.
  EXPECT_EQ(expected.find("/build"), std::string::npos);
}

TEST(ProgramRoot, UnwritableRootFallsBackToUserDataFolder) {
  const std::string root = TestFolder("writable");
  EXPECT_EQ(ProgramRoot_OrUserData(root), root);
  {
    EnvGuard xdg("XDG_DATA_HOME", "/x/share");
    EXPECT_EQ(ProgramRoot_OrUserData("/no/such/folder/"), "/x/share/bridge_server/");
  }
  {
    // XDG_DATA_HOME has to be unset here, as it is preferred over HOME.
    EnvGuard xdg("XDG_DATA_HOME", nullptr);
    EnvGuard home("HOME", "/home/td");
    EXPECT_EQ(ProgramRoot_OrUserData("/no/such/folder/"), "/home/td/.local/share/bridge_server/");
  }
}

TEST(Folder, CreatePathMakesEveryLevelWithoutMovingCurrentDirectory) {
  const std::string base = TestFolder("create");
  const std::string cwd = CurrentDirectory();
  EXPECT_FALSE(Folder_Exists(base + "a/b/c"));
  EXPECT_TRUE(Folder_CreatePath(base + "a/b/c/"));
  EXPECT_TRUE(Folder_Exists(base + "a/b/c"));
  EXPECT_TRUE(Folder_CreatePath(base + "a/b/c"));
  EXPECT_EQ(CurrentDirectory(), cwd);
  EXPECT_FALSE(Folder_Exists(""));
  // A regular file is not a folder, and no path can be made through it.
  WriteRaw(base + "file", "x");
  EXPECT_FALSE(Folder_Exists(base + "file"));
  EXPECT_FALSE(Folder_CreatePath(base + "file/sub"));
}

TEST(Path, Parts) {
  EXPECT_EQ(Path_FileName("/d/m/Final.2024.dbx"), "Final.2024.dbx");
  EXPECT_EQ(Path_Folder("/d/m/Final.2024.dbx"), "/d/m/");
  // The title ends at the first dot, not at the last one.
  EXPECT_EQ(Path_FileTitle("/d/m/Final.2024.dbx"), "Final");
  EXPECT_EQ(Path_FileName("name"), "name");
  EXPECT_EQ(Path_Folder("name"), "");
  EXPECT_EQ(Path_FileTitle("/d/noext"), "noext");
  // '-' and ':' of the time become '_', the blank stays, and the file lands in the match file's
  // folder.
  EXPECT_EQ(Path_BidUseTimeFile("/d/m/Final.dbx", "2024-03-05 14:30:00"),
            "/d/m/2024_03_05 14_30_00.Bid_useTime");
}

