#pragma once
// SIGTERM and SIGINT turned into one byte on a pipe, so the program leaves by its ordinary
// road (the event loop ends, the main match window shuts down and saves) instead of dying in
// the middle of a save.

// Installs the handlers once; the read end of the pipe (non-blocking), -1 on failure. Each
// signal sent to the process makes it readable; the reader empties it with Terminate_Drain.
// Called before the program starts its threads: the calling thread and every thread started
// after it keep the signals blocked, and a thread of its own waits for them.
int Terminate_InstallHandler();
// Reads what the signals wrote; true when at least one came.
bool Terminate_Drain(int fd);
// True once a signal has come.
bool Terminate_Requested();
// Stops and joins the thread that takes the signals (they then stay blocked: the program is
// ending). The executable calls it when the event loop has ended; the thread's owner, a static
// object, does it at the latest when the program exits.
void Terminate_StopThread();
