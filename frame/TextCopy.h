// Bounded copies of Big5 text into fixed buffers.
#pragma once

// Copies text into out (size bytes with the terminator), cut so that no
// two-byte Big5 character is split. Returns the bytes copied.
int CopyBig5Bounded(char* out, int size, const char* text);
