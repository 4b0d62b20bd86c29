// Placeholder start-up: a main window with the program's title until the
// application shell is in place.
#include "platform/core/Locale.h"
#include "platform/ui/MessageBoxQt.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AfxResetNumericLocale();
    AfxInstallQtMessageBoxService();
    QMainWindow window;
    window.setWindowTitle("Korvalin 2.6.47");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
