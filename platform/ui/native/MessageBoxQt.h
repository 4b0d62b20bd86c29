// The program's message boxes on screen: a QMessageBox with German buttons
// for each box, shown modally over the active modal dialog, else the active
// or main window, else on its own.
#pragma once

#include "platform/core/MessageBox.h"

class QWidget;

class MessageBoxQt : public IMessageBoxService {
public:
    int Show(const CString& text, const CString& caption, UINT type) override;
};

// Makes the Qt boxes the message-box service; main() calls it once the
// QApplication exists.
void AfxInstallQtMessageBoxService();

// The widget a box is shown over; nullptr when there is none.
QWidget* AfxMessageBoxOwner();
