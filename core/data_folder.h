#pragma once
// The program root, the data folder "ztxt" under it, folder creation and path splitting.
// Paths are UTF-8 texts with "/" as the separator; folder paths given back end with "/".
// Nothing is cached and the process's current directory is never changed.
#include <string>

// Environment variable that sets the program root outright (scripts/run and the tests use it).
inline constexpr const char* kProgramRootVariable = "BRIDGE_ROOT";
// Folder under the user's data folder used when the program root may not be written.
inline constexpr const char* kUserDataName = "bridge_server";

// The folder of `executable_path`, cut before the first build-folder name "RELEASE/",
// "RELEASE_A9/", "DEBUG/", "DEBUG_A9/" (letter case ignored, plain substring search, tried in
// this order), then before the last path piece named "build" or "build-*" (CMake build
// folders). Letter case is kept.
std::string ProgramRoot_FromExecutable(const std::string& executable_path);

// `root` when it (or its data folder) may be written, else $XDG_DATA_HOME/bridge_server/ or
// ~/.local/share/bridge_server/ (`root` again when neither variable is set).
std::string ProgramRoot_OrUserData(const std::string& root);

// The program root: $BRIDGE_ROOT when set; otherwise the root of the running executable when
// it (or its data folder) may be written, else $XDG_DATA_HOME/bridge_server/ or
// ~/.local/share/bridge_server/.
std::string ProgramRoot_Path();

// The program root followed by "ztxt/"; the folder is created when missing.
std::string DataFolder_Path();

// True when the path names an existing folder.
bool Folder_Exists(const std::string& path);
// Creates every missing folder of the path; true when the folder exists afterwards.
bool Folder_CreatePath(const std::string& path);

// The text after the last "/" (the whole path when it holds none).
std::string Path_FileName(const std::string& path);
// The text up to and including the last "/" (the empty text when it holds none).
std::string Path_Folder(const std::string& path);
// The file name cut before its first "." ("/m/Final.2024.dbx" gives "Final").
std::string Path_FileTitle(const std::string& path);

// The bidding-time side file of a match file: the match file's folder, the match's create
// time as "YYYY-MM-DD hh:mm:ss" with every "-" and ":" turned into "_", then ".Bid_useTime".
std::string Path_BidUseTimeFile(const std::string& match_path, const std::string& create_date_time_text);
