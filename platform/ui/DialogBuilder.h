// Builds windows from a dialog template: the dialog (or, for form views, a
// child form) and its controls at the template's positions, in template order.
// Custom window classes ("MFCGridCtrl") come from their registered factory,
// else they are a plain window.
#pragma once

#include "platform/ui/native/NativeWindow.h"

#include <functional>

class NativeDialog;

using ControlFactory = std::function<std::unique_ptr<NativeWindow>(const ControlTemplate&, QWidget* parent)>;
void AfxRegisterControlClass(const char* className, ControlFactory factory);

// The dialog, hidden, owned by owner's window (nullptr for none).
NativeDialog* AfxCreateDialogWindow(const DialogTemplate& dialog, QWidget* owner);
// The template's controls as children of parent.
void AfxCreateDialogControls(const DialogTemplate& dialog, NativeWindow* parent);
