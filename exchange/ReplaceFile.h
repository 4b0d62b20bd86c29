// Writes a file so that it is either complete or not there at all: the
// content goes to a temporary file beside the target, is synced to disk and
// the temporary file is then renamed over the target. A failure at any step
// removes the temporary file and leaves an existing target as it was.
#pragma once

#include <functional>
#include <string_view>

namespace korvalin::transfer {

// write fills the temporary file at the path it is given (creating or
// truncating it); false from it or from any later step is a failure.
bool ReplaceFileWith(const char* path, const std::function<bool(const char* temporary)>& write);
bool WriteFileReplacing(const char* path, std::string_view bytes);

// A test seam: the next ReplaceFileWith fails after the temporary file is
// written, before it replaces the target. Fires once.
void FailNextReplaceBeforeRename();

} // namespace korvalin::transfer
