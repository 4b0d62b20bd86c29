// The static control: a caption (SS_LEFT wraps, SS_CENTER, SS_RIGHT, "&"
// mnemonics stripped unless SS_NOPREFIX), a frame or an etched line. A
// visible static repaints at once when its text changes, without waiting
// for the event loop (status lines set by handlers that do not return soon).
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QLabel;

class NativeStatic : public NativeWindow {
public:
    NativeStatic(DWORD style, DWORD exStyle, int id, QWidget* parent);

    void SetText(const CString& text) override;

private:
    QLabel* m_label = nullptr;
};
