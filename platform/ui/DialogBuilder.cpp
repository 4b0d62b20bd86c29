#include "platform/ui/DialogBuilder.h"

#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/native/NativeButton.h"
#include "platform/ui/native/NativeComboBox.h"
#include "platform/ui/native/NativeDialog.h"
#include "platform/ui/native/NativeEdit.h"
#include "platform/ui/native/NativeListBox.h"
#include "platform/ui/native/NativeListView.h"
#include "platform/ui/native/NativeScrollBar.h"
#include "platform/ui/native/NativeStatic.h"

#include <QComboBox>
#include <QWidget>

#include <map>
#include <string>

namespace {

std::map<std::string, ControlFactory>& Factories()
{
    static std::map<std::string, ControlFactory> factories;
    return factories;
}

std::string Lower(const CString& s)
{
    std::string out = s.Str();
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A window of a class the layer does not know: a plain widget.
class PlainWindow : public NativeWindow {
public:
    PlainWindow(const ControlTemplate& t, QWidget* parent) : NativeWindow(t.cls, t.style, t.exStyle, t.id)
    {
        SetWidget(new QWidget(parent));
    }
};

std::unique_ptr<NativeWindow> MakeControl(const ControlTemplate& t, QWidget* parent)
{
    switch (t.cls) {
    case ControlClass::Static: return std::make_unique<NativeStatic>(t.style, t.exStyle, t.id, parent);
    case ControlClass::Edit: return std::make_unique<NativeEdit>(t.style, t.exStyle, t.id, parent);
    case ControlClass::Button: return std::make_unique<NativeButton>(t.style, t.exStyle, t.id, parent);
    case ControlClass::ComboBox: return std::make_unique<NativeComboBox>(t.style, t.exStyle, t.id, parent);
    case ControlClass::ListBox: return std::make_unique<NativeListBox>(t.style, t.exStyle, t.id, parent);
    case ControlClass::ScrollBar: return std::make_unique<NativeScrollBar>(t.style, t.exStyle, t.id, parent);
    case ControlClass::ListView: return std::make_unique<NativeListView>(t.style, t.exStyle, t.id, parent);
    case ControlClass::DateTimePicker: return std::make_unique<NativeDateTime>(t.style, t.exStyle, t.id, parent);
    default: break;
    }
    auto factory = Factories().find(Lower(t.className));
    if (factory != Factories().end())
        return factory->second(t, parent);
    return std::make_unique<PlainWindow>(t, parent);
}

} // namespace

void AfxRegisterControlClass(const char* className, ControlFactory factory)
{
    Factories()[Lower(CString(className))] = std::move(factory);
}

NativeDialog* AfxCreateDialogWindow(const DialogTemplate& dialog, QWidget* owner)
{
    auto window = std::make_unique<NativeDialog>(dialog, owner);
    return static_cast<NativeDialog*>(NativeWindow::AddTopLevel(std::move(window)));
}

void AfxCreateDialogControls(const DialogTemplate& dialog, NativeWindow* parent)
{
    QWidget* parentWidget = parent->ClientWidget();
    for (const ControlTemplate& t : dialog.controls) {
        NativeWindow* control = parent->AddChild(MakeControl(t, parentWidget));
        QWidget* widget = control->Widget();
        QRect rect = AfxDialogRectToPixels(t.x, t.y, t.cx, t.cy);
        if (t.cls == ControlClass::ComboBox) {
            // The template's height includes the drop-down list.
            rect.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(rect);
        control->SetText(t.text);
        auto items = dialog.initialItems.find(t.id);
        if (items != dialog.initialItems.end() && t.cls == ControlClass::ComboBox) {
            for (const CString& item : items->second)
                control->Message(CB_ADDSTRING, 0, LPARAM(item.GetString()));
        }
        widget->setVisible((t.style & WS_VISIBLE) != 0);
        if (t.cls == ControlClass::Button && (t.style & BS_TYPEMASK) == BS_GROUPBOX)
            widget->lower(); // the frame stays behind the controls it encloses
    }
}
