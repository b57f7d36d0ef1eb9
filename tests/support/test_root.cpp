#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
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

// A broken rule of the match mutex (a question, dialog or menu under the lock, a re-lock, a
// change of a match whose mutex the caller does not hold, a broken tree link, a save asked for
// under the lock) fails the running test at once, naming it; the program logs it, tells the
// director and refuses, as here.
void FailOnMatchMutexRule(const BilingualText& message) {
  ADD_FAILURE() << Text_SelectLanguage(message, Lang_English);
}
const bool kStrict = (OwnerMutex_SetViolationHandler(&FailOnMatchMutexRule), true);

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
