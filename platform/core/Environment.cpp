/*
 * Reads environment variables by the Win32 convention and ends the process without cleanup.
 * USERNAME goes through a chain of fallbacks, and other names go straight to getenv.
 */
#include "platform/core/Environment.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UserName()
{
    std::string name = Variable("USERNAME");
    if (name.empty())
        name = Variable("USER");
    if (name.empty()) {
        if (const passwd* pw = ::getpwuid(::geteuid()))
            name = pw->pw_name ? pw->pw_name : "";
    }
    if (name.empty()) {
        if (const char* login = ::getlogin())
            name = login;
    }
    return name;
}

} // namespace

DWORD GetEnvironmentVariableA(const char* name, char* buf, DWORD n)
{
    if (!name)
        return 0;
    std::string value = std::strcmp(name, "USERNAME") == 0 ? UserName() : Variable(name);
    if (value.empty()) {
        if (buf && n > 0)
            buf[0] = '\0';
        return 0;
    }
    // For the value "abcd" a buffer of 4 returns 5 and is left untouched, while one of 5 returns
    // 4; a result of n or more thus means too small.
    if (!buf || value.size() >= n)
        return DWORD(value.size() + 1);
    std::memcpy(buf, value.c_str(), value.size() + 1);
    return DWORD(value.size());
}

void ExitProcess(UINT code) { ::_exit(int(code)); }
