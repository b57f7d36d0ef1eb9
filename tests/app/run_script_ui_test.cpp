#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// This file lies in tests/app/ of the checkout; the program lies in app/ of the build folder,
// three levels above this test program.
fs::path BuildRoot() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}
// A compiler cache may hand the compiler this file's path relative to the build folder.
fs::path SourceRoot() {
  const fs::path file(__FILE__);
  const fs::path tests_app = file.is_absolute() ? file.parent_path() : (BuildRoot() / file).lexically_normal().parent_path();
  return tests_app.parent_path().parent_path();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without any display, scripts/run says how to start under xvfb-run instead of failing in Qt,
// as the README promises.
TEST(RunScript, WithoutADisplayItSaysHowToStartUnderXvfb) {
  const fs::path root = SourceRoot();
  ASSERT_TRUE(fs::exists(root / "scripts/run"));
  ASSERT_TRUE(fs::exists(BuildRoot() / "app/bridge_server"));
  EXPECT_NE(ReadFile(root / "README.md").find("Without a display, `scripts/run` says how to start "
                                             "the program under `xvfb-run`."),
            std::string::npos);

  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM BUILD_DIR='" + BuildRoot().string() +
      "' BRIDGE_ROOT='" + BuildRoot().string() + "/run-data-test' bash '" +
      (root / "scripts/run").string() + "' 2>&1 >/dev/null </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string errors;
  std::array<char, 512> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) errors.append(buffer.data(), n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << errors;
  EXPECT_NE(errors.find("xvfb-run -a scripts/run"), std::string::npos) << errors;
  EXPECT_NE(errors.find("QT_QPA_PLATFORM=offscreen scripts/run"), std::string::npos) << errors;
  fs::remove_all(BuildRoot() / "run-data-test");
}

}  // namespace
