#pragma once
// How a long thread shares the processor with the program's others.

// The calling thread runs as a batch thread: it keeps its share of the processor but does not
// preempt a thread that wakes (a pad's message, the window), so a long read on a loaded
// machine holds no reply up. The threads it starts afterwards inherit it.
void Thread_RunAsBatch();
