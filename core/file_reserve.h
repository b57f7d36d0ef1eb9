#pragma once
// Room on disk kept ahead for a small file that must be written when the disk is full: a reserve
// file whose blocks are allocated while there is room, written in place and renamed to the
// file's name when nothing new can be made. Its own name is never read as anything else: what it
// holds counts only once written and renamed. One reserve may serve several writers, in several
// processes: each use holds the file's lock and takes it only while it still bears the
// reserve's name.
#include <cstddef>
#include <string>
#include <string_view>

// Makes sure the file at `path` has `size` bytes allocated (made or grown, synced with its
// folder; nothing written when it has them already). False when it cannot (a disk full already,
// or the reserve being used right now): a partly made reserve stays, to be used or grown later.
bool File_ReserveMake(const std::string& path, std::size_t size);

// Writes `text` into the reserve at `reserve` within the size it has, cuts it to the text, syncs
// it and gives it the name `path` (over a file of that name) in the same folder, the folder
// synced; the reserve is then gone. False, no name given, when there is no reserve, the text does
// not fit it or a write fails (the reserve, written or not, keeps its name).
bool File_ReserveUse(const std::string& reserve, const std::string& path, std::string_view text);

// Removes the reserve at `path`, once no use or make of it is under way (one being used is
// gone by then, under its new name). Nothing is synced: a reserve back after a crash is room
// kept once more.
void File_ReserveDrop(const std::string& path);
