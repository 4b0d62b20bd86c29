/*
 * Checks GetEnvironmentVariableA, including the fallback chain behind USERNAME, and that
 * ExitProcess ends the process at once. The tests change real process variables, so the fixture
 * saves USERNAME and USER before each test and restores them afterwards.
 */
#include "platform/core/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// Restores the variables a test changes.
class EnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"USERNAME", "USER"}) {
            const char* value = std::getenv(name);
            // Unset is kept apart from empty, so that TearDown can remove a variable instead of
            // setting it to "".
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }

    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    // Fits values below 1024 bytes only; for longer ones the result is the size needed, not a
    // length.
    static std::string Get(const char* name)
    {
        char buf[1024];
        DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
        return std::string(buf, n);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(EnvironmentTest, UserNameComesFromUsernameThenUserThenLogin)
{
    ::setenv("USERNAME", "Bauleiter", 1);
    ::setenv("USER", "anna", 1);
    EXPECT_EQ(Get("USERNAME"), "Bauleiter");
    ::unsetenv("USERNAME");
    EXPECT_EQ(Get("USERNAME"), "anna");
    ::setenv("USERNAME", "", 1);
    ::unsetenv("USER");
    // USERNAME is empty here and USER unset; an empty value counts as missing, which leaves the
    // login name.
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(Get("USERNAME"), pw->pw_name);
}

TEST_F(EnvironmentTest, UnsetOrEmptyVariableGivesZero)
{
    ::setenv("USER", "", 1);
    // Filled beforehand to show that a failed lookup empties the buffer.
    char buf[8] = "x";
    EXPECT_EQ(GetEnvironmentVariableA("KORVALIN_NOT_SET", buf, sizeof buf), 0u);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(GetEnvironmentVariableA("USER", buf, sizeof buf), 0u);
}

TEST_F(EnvironmentTest, TooSmallBufferGivesTheSizeNeeded)
{
    ::setenv("USERNAME", "Bauleiter", 1);
    char buf[4];
    // The size needed includes the terminating zero, 9 + 1 = 10, whereas success returns the
    // length without it, 9.
    EXPECT_EQ(GetEnvironmentVariableA("USERNAME", buf, sizeof buf), 10u);
    char exact[10];
    EXPECT_EQ(GetEnvironmentVariableA("USERNAME", exact, sizeof exact), 9u);
    EXPECT_STREQ(exact, "Bauleiter");
}

TEST(ExitProcessTest, EndsAtOnceWithTheCode)
{
    EXPECT_EXIT(
        {
            struct Loud {
                // Would end the child process by a signal instead of code 3 if ExitProcess ran
                // destructors.
                ~Loud() { std::abort(); }
            } loud;
            ExitProcess(3);
        },
        testing::ExitedWithCode(3), "");
}

} // namespace
