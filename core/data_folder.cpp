/*
 * Settles where the program keeps its data, and splits file paths. DataFolder_Path builds on
 * ProgramRoot_Path, which takes the environment setting as it stands, or else cuts the
 * executable's folder back to a root and lets ProgramRoot_OrUserData replace that root when it
 * can't be written. Later calls can give another folder if the environment or the permissions
 * change in between.
 */
#include "core/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Making a file in a folder needs search permission as well as write permission, hence both bits.
bool IsWritableFolder(const std::string& path) {
  return Folder_Exists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Empty when the link can't be read; the root then comes out empty too, and ProgramRoot_OrUserData
// turns to the user's folder.
std::string ExecutablePath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string UserDataRoot() {
  std::string base = EnvText("XDG_DATA_HOME");
  // The XDG rules ask for an absolute path, so a relative value counts as unset.
  if (base.empty() || base[0] != '/') {
    const std::string home = EnvText("HOME");
    if (home.empty()) return {};
    base = WithSlash(home) + ".local/share";
  }
  return WithSlash(base) + kUserDataName + "/";
}

}  // namespace

std::string ProgramRoot_FromExecutable(const std::string& executable_path) {
  const auto last = executable_path.rfind('/');
  std::string root = last == std::string::npos ? std::string() : executable_path.substr(0, last + 1);

  // ASCII upper-casing keeps byte positions, so the cut is made in the original text.
  for (const char* name : {"RELEASE/", "RELEASE_A9/", "DEBUG/", "DEBUG_A9/"}) {
    const auto pos = Text_ToUpper(root).find(name);
    if (pos != std::string::npos) root.erase(pos);
  }

  // CMake build folders: cut before the deepest piece named "build" or "build-...".
  size_t cut = std::string::npos;
  size_t start = 0;
  while (start < root.size()) {
    auto end = root.find('/', start);
    if (end == std::string::npos) break;
    const std::string piece = root.substr(start, end - start);
    // A later match overwrites `cut`: "/w/build/app/build-x/bin/" ends up as "/w/build/app/".
    if (piece == "build" || piece.rfind("build-", 0) == 0) cut = start;
    start = end + 1;
  }
  if (cut != std::string::npos) root.erase(cut);
  return root;
}

std::string ProgramRoot_Path() {
  const std::string set = EnvText(kProgramRootVariable);
  if (!set.empty()) return WithSlash(set);

  return ProgramRoot_OrUserData(ProgramRoot_FromExecutable(ExecutablePath()));
}

std::string ProgramRoot_OrUserData(const std::string& root) {
  if (!root.empty()) {
    const std::string data = root + "ztxt/";
    // An existing data folder decides alone: if it is read-only, a writable root doesn't help,
    // since the files go into that folder.
    if (Folder_Exists(data) ? IsWritableFolder(data) : IsWritableFolder(root)) return root;
  }
  const std::string user = UserDataRoot();
  return user.empty() ? root : user;
}

std::string DataFolder_Path() {
  const std::string folder = ProgramRoot_Path() + "ztxt/";
  if (!Folder_Exists(folder)) Folder_CreatePath(folder);
  return folder;
}

bool Folder_Exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

bool Folder_CreatePath(const std::string& path) {
  if (path.empty()) return false;
  if (Folder_Exists(path)) return true;
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  // Asks the disk again, because create_directories also returns false when nothing had to be
  // made, for instance when another process was faster.
  return Folder_Exists(path);
}

std::string Path_FileName(const std::string& path) {
  const auto pos = path.rfind('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string Path_Folder(const std::string& path) {
  const auto pos = path.rfind('/');
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string Path_FileTitle(const std::string& path) {
  const std::string name = Path_FileName(path);
  // Without a dot, find gives npos and substr keeps the whole name; ".cfg" gives the empty text.
  return name.substr(0, name.find('.'));
}

std::string Path_BidUseTimeFile(const std::string& match_path, const std::string& create_date_time_text) {
  std::string name = create_date_time_text;
  for (char& c : name)
    if (c == '-' || c == ':') c = '_';
  return Path_Folder(match_path) + name + ".Bid_useTime";
}
