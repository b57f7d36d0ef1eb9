#pragma once
// The board results of one section as the plain text exchanged in communication events:
// one line per board, "5:\tS3NT=|AllPass|60%40%", lines joined by "\r\n". Only reads the
// model; the caller holds the match mutex.
#include "core/reader_text.h"

class GroupOne_kk;

// Empty when no table of the section has a room-0 result.
PeerText Group_ExportResultsText(const GroupOne_kk& group);
