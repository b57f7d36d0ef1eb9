#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/owner_mutex.h"
#include "test_root.h"

namespace {

struct TemporaryRoot {
  std::string path;
  TemporaryRoot() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bridge_test_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern + "/";
    ::setenv("BRIDGE_ROOT", path.c_str(), 1);
  }
  ~TemporaryRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

TemporaryRoot& Root() {
  static TemporaryRoot root;
  return root;
}

// Made during static construction so BRIDGE_ROOT is set before anything reads it.
const bool kMade = (Root(), true);

// A question, dialog or menu asked for with the match mutex held fails the running test at
// once, naming the call; the program only logs it (and refuses, as here).
void FailOnAskWithMutexHeld(const std::string& call) {
  ADD_FAILURE() << call << " was asked for while this thread holds the match mutex";
}
const bool kStrict = (OwnerMutex_SetViolationHandler(&FailOnAskWithMutexHeld), true);

}  // namespace

const std::string& TestRoot() { return Root().path; }

std::string TestFolder(const std::string& name) {
  const std::string folder = TestRoot() + name + "/";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
