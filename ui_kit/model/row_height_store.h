#pragma once
// The row height of every table view, kept by window id in "RowHeight_brg.txt" in the data
// folder: one JSON object, keys the decimal window ids, values heights in 0.01 mm. Read once
// per process on first use; a missing or broken file reads as empty. UI thread only.
#include <string>

inline constexpr const char* RowHeight_FileName = "RowHeight_brg.txt";
inline constexpr int RowHeight_Min = 500;
inline constexpr int RowHeight_Max = 3000;

// value < 1 asks: the stored height, or `default_height` when none is stored.
// value >= 1 sets: 500..3000 is stored, anything else removes the entry; the whole file is
// rewritten and 0 returned.
int RowHeight_Access(int window_id, int value, int default_height);
// Forgets what was read, so the next call reads the file again (tests).
void RowHeight_ForgetForTests();
