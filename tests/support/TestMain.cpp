// The main of every test executable: a fixed environment (offscreen Qt with
// one 1920 x 1080 screen at 96 DPI, Berlin time, "," as the user's decimal
// separator, a temporary home) and the message-box queue, checked after each
// test. Executables that link Qt Widgets get a QApplication, the others a
// QCoreApplication.
#include "platform/core/Locale.h"
#include "platform/core/MessageBox.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/TemporaryHome.h"

#ifdef KORVALIN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

QtMessageHandler g_qtHandler = nullptr;

// The offscreen platform warns about every window it cannot size; only noise here.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_qtHandler(type, context, message);
}

// A desktop-sized screen, so that a maximised window is larger than the
// program's forms (the platform's own screen is 800 x 800).
std::string OffscreenPlatform(const std::string& folder)
{
    std::string path = folder + "/offscreen-screen.json";
    std::ofstream(path) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return "offscreen:configfile=" + path;
}

class MessageBoxCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { korvalin::test::VerifyMessageBoxesShown(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    korvalin::test::TemporaryHome home;
    ::setenv("QT_QPA_PLATFORM", OffscreenPlatform(home.Path()).c_str(), 1);
    g_qtHandler = qInstallMessageHandler(FilterQtMessages);
    testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    AfxResetNumericLocale();
    AfxOverrideUserDecimalSeparator(",");
    AfxSetMessageBoxService(&korvalin::test::MessageBoxQueue());
    testing::UnitTest::GetInstance()->listeners().Append(new MessageBoxCheck);
    int result = RUN_ALL_TESTS();
    AfxSetMessageBoxService(nullptr);
    return result;
}
