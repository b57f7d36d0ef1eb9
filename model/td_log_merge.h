#pragma once
// The director's log mended from its files (the log, its copy, and what an interrupted repair
// kept aside) the way TDLog_Mend mends them, without holding their lines: each line stands as
// its place in its file and a hash of its text, and the mended lines are read back from the
// files a part at a time. Holding every line of both files, indexed, took about thirteen times
// the log.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "model/td_log_file.h"

// One file to mend from: its path ("" for a missing file) and how many of its bytes to read.
struct TDLog_MergeFile {
  std::string path;
  std::size_t size = 0;
};

struct TDLog_Merged {
  // False, and nothing else set, when a file is of the old format (one JSON array), cannot be
  // read, or `stop` was raised: TDLog_Mend mends such files.
  bool read = false;
  // The mended lines, each followed by "\n": what both files are to hold.
  std::string text;
  std::size_t kept = 0;
  std::size_t left_out = 0;
  bool log_damaged = false;
  bool copy_damaged = false;
  bool copy_behind = false;
  TDLog_FileRead::Status log_status = TDLog_FileRead::Status::Missing;
  TDLog_FileRead::Status copy_status = TDLog_FileRead::Status::Missing;
};

// `files`: the log, its copy, then any kept aside, mended in that order.
TDLog_Merged TDLog_MergeFiles(const std::vector<TDLog_MergeFile>& files, const std::atomic<bool>* stop = nullptr);
