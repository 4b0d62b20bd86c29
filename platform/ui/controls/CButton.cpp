/*
 * Keeps a button's icon handle and puts the matching image on the native button.
 */
#include "platform/ui/controls/CButton.h"

#include "platform/ui/native/NativeButton.h"
#include "platform/ui/rc/ResourceImages.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

HICON CButton::SetIcon(HICON icon)
{
    HICON old = m_icon;
    m_icon = icon;
    // The handle's numeric value is the number the image is loaded by; without a NativeButton only
    // m_icon changes.
    if (auto* button = dynamic_cast<NativeButton*>(Native()))
        button->SetIcon(AfxLoadResourceIcon(int(reinterpret_cast<UINT_PTR>(icon))));
    return old;
}
