#pragma once
// The director's log mended from its files (the log, its copy, and what an interrupted repair
// kept aside) the way TDLog_Mend mends them, without holding their lines: each line stands as
// its place in its file and a hash of its text, and the mended lines are read back from the
// files a part at a time. Holding every line of both files, indexed, took about thirteen times
// the log.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// A line as the merge sees it: its file, its place there, a key of its text (a hash with its
// length folded in) and its own check, and whether it is whole. Two lines count as one only
// where both key and check agree: keys meet for different texts too (a name typed at a pad may
// be made to), their checks then tell them apart.
struct TDLog_MergeLine {
  std::uint64_t key = 0;
  std::uint64_t at = 0;
  std::uint32_t size = 0;
  std::uint32_t check = 0;
  std::uint8_t file = 0;
  bool whole = false;
};
using TDLog_MergeLines = std::vector<TDLog_MergeLine>;
std::uint64_t TDLog_LineKey(const std::string& line);
// The check a whole line carries (the CRC-32 after its tab).
std::uint32_t TDLog_LineCheck(const std::string& line);
// Tests: the key of each line from `key` instead (null: the usual hash), so keys can be made to meet.
void TDLog_SetLineKeyHook(std::function<std::uint64_t(const std::string&)> key);
// Two files' lines merged by one rule. They are lined up in order, line against line, a damaged
// line against any line: where their next lines are the same they stand against each other;
// where the files part, they are lined up so that as many lines as can stand against one of the
// other file do, and of those ways the one that leaves the fewest damaged lines without a whole
// line against them (where ways are alike, the first file's line first), up to the nearest place
// from which they run alike for eight lines again. Each pair gives one line, whole where either
// is; a line against none is kept as it is, a damaged one as damaged (a third file merged after
// may hold it whole). A whole line alone in both files (moved in one) comes back once, at the
// second file's place. So each entry comes back as often as the file holding it most often has
// it, a damaged line counting as the line against it.
TDLog_MergeLines TDLog_MergeWalk(const TDLog_MergeLines& a, const TDLog_MergeLines& b);
