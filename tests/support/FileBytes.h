// Raw file contents for tests that check what reaches the disk.
#pragma once

#include <string>
#include <string_view>

namespace korvalin::test {

// Creates or replaces path with exactly these bytes; fails the test on error.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The bytes of path; "" (and a test failure) when it cannot be read.
std::string ReadFileBytes(const std::string& path);

} // namespace korvalin::test
