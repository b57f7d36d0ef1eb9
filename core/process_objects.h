#pragma once
// Key texts shared by every message of the device server, the centre link and the big
// screens. They are constants, so they exist before any other process-wide object.
// The objects built at start-up in order live in devices/process_objects.h.

// The integer id of a message.
inline constexpr const char* kKey_MsgID = "pub_MsgID";
// The text of a notice (message 999).
inline constexpr const char* kKey_Notes = "pub_Notes";
// A notice to be shown briefly as a toast.
inline constexpr const char* kKey_NotesToast = "pub_Notes_Toast";
