/*
 * Writes and reads whole files in binary mode, turning a stream error into a non-fatal test
 * failure so that the caller goes on.
 */
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace korvalin::test {

void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the check because buffered bytes may fail only now.
    out.close();
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace korvalin::test
