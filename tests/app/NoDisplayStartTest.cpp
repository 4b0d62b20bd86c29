// The built program started from a shell without a graphical session: it
// ends with the German message on standard error and status 1, without
// Qt's English abort and without a signal.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NoDisplayCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    // What the message has to show between its fixed text and the full stop, with its leading
    // blank; empty when neither display variable has a value.
    const char* shown;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoDisplayCase; failures then show the case name.
void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayStartTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayStartTest, EndsWithTheGermanMessageAndStatusOne)
{
    const NoDisplayCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Starts out empty, so the child sees none of the run's own display or Qt settings, only HOME
    // and what is added below.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const auto& [name, value] : c.environment)
        environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    // A sanitizer build's child keeps the run's sanitizer settings.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        // Asked with contains, because an unset variable would otherwise reach the child as an
        // empty one.
        if (QProcessEnvironment::systemEnvironment().contains(QString::fromUtf8(name)))
            environment.insert(QString::fromUtf8(name), qEnvironmentVariable(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(KORVALIN_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForFinished(30000));
    const std::string err = program.readAllStandardError().toStdString();
    // A death by signal counts as CrashExit, and the exit code means something only after a normal
    // exit, so this is checked first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(program.exitCode(), 1) << err;
    // The whole of stderr is compared, so an extra line from Qt fails the test too.
    EXPECT_EQ(err, std::string("Korvalin: Es ist keine grafische Anzeige erreichbar") + c.shown +
                       ".\nKorvalin braucht eine grafische Sitzung (X11 oder Wayland); bitte dort starten.\n");
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// Display :4711 and "wayland-4711" are names no server listens on.
INSTANTIATE_TEST_SUITE_P(
    Shells, NoDisplayStartTest,
    testing::Values(NoDisplayCase{"EmptyEnvironment", {}, ""},
                    NoDisplayCase{"EmptyDisplayVariables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, ""},
                    NoDisplayCase{"X11DisplayWithoutServer", {{"DISPLAY", ":4711"}}, " (DISPLAY=:4711)"},
                    NoDisplayCase{"WaylandDisplayWithoutCompositor",
                                  {{"WAYLAND_DISPLAY", "wayland-4711"}, {"XDG_RUNTIME_DIR", "/tmp"}},
                                  " (WAYLAND_DISPLAY=wayland-4711)"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

} // namespace
