// The decimal separator of the user's locale, its test pin, and the numeric locale reset.
#include "platform/core/Locale.h"

#include <QLocale>

#include <clocale>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The pin sits in a function-local static, built on the first call, so it is ready whenever
// another initialiser asks for it. An empty optional means no pin, while a pinned empty string
// still counts as one.
std::optional<std::string>& Override()
{
    static std::optional<std::string> value;
    return value;
}

const std::string& SystemDecimalSeparator()
{
    static const std::string value = QLocale::system().decimalPoint().toStdString();
    return value;
}

} // namespace

CString AfxGetUserDecimalSeparator()
{
    const std::optional<std::string>& pinned = Override();
    return CString(pinned ? *pinned : SystemDecimalSeparator());
}

void AfxOverrideUserDecimalSeparator(const char* sep)
{
    if (sep)
        Override() = std::string(sep);
    else
        Override().reset();
}

int GetLocaleInfoA(DWORD locale, DWORD type, char* buf, int n)
{
    if (locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT)
        return 0;
    // LOCALE_NOUSEROVERRIDE is masked off and otherwise ignored, so a pinned separator is returned
    // with the flag set too.
    if ((type & ~LOCALE_NOUSEROVERRIDE) != LOCALE_SDECIMAL || n < 0)
        return 0;
    const CString text = AfxGetUserDecimalSeparator();
    // Bytes, not characters, plus the NUL: "," needs 2, so n = 1 returns 0 and leaves buf
    // untouched.
    const int needed = text.ByteLength() + 1;
    if (n == 0)
        return needed;
    if (buf == nullptr || n < needed)
        return 0;
    std::memcpy(buf, text.GetString(), size_t(needed));
    return needed;
}

void AfxResetNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
