// The program keeps memory it has freed for its next use instead of handing
// it back to the system at once: an evaluation of 100 000 points allocates
// about 150 MB of rows, and fresh pages cost the next evaluation more than
// its computing does.
#pragma once

namespace korvalin {

// Sets the allocator to keep up to 256 MB freed and to serve blocks below
// 32 MB from the heap. Call once at start, before the first allocation of size.
void KeepFreedMemoryForReuse();

} // namespace korvalin
