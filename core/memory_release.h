#pragma once
// Freed memory handed back to the system. The allocator keeps what a large structure freed for
// later use, so without this the program stays as big as its largest moment (a long director's
// log read or shown) until it ends.
void Memory_GiveBack();
