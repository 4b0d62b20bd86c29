/*
 * Decides from environment and arguments whether a display can be tried, and watches Qt's messages
 * while the application starts. The guard installs HoldOrEnd, which collects messages in g_held or
 * ends the process on a fatal one; its destructor restores the earlier handler and replays the
 * collection.
 */
#include "platform/ui/DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
std::vector<HeldMessage> g_held;

// A variable that is set but empty counts as not set.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts once a handler returns from a fatal message, so the process must end in here. _Exit
// does not promise to flush streams, hence the fflush before it.
void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        AfxReportNoDisplay();
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The category is copied because the context's pointer need not outlive this call.
    g_held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

bool AfxDisplayConfigured(int argc, char** argv)
{
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

void AfxReportNoDisplay()
{
    std::string shown;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (IsSet(name)) {
            shown = std::string(" (") + name + "=" + std::getenv(name) + ")";
            break;
        }
    }
    std::fprintf(stderr,
                 "Korvalin: Es ist keine grafische Anzeige erreichbar%s.\n"
                 "Korvalin braucht eine grafische Sitzung (X11 oder Wayland); bitte dort starten.\n",
                 shown.c_str());
}

DisplayStartGuard::DisplayStartGuard()
{
    // The list and the previous handler are shared globals, so only one guard may live at a time.
    g_held.clear();
    g_previous = qInstallMessageHandler(HoldOrEnd);
}

DisplayStartGuard::~DisplayStartGuard()
{
    // The old handler must be back before the replay, or the messages would land in g_held again.
    qInstallMessageHandler(g_previous);
    std::vector<HeldMessage> held = std::move(g_held);
    g_held.clear();
    for (const HeldMessage& message : held) {
        QMessageLogContext context(nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}
