// The preview of the work-item data sheet: printing from it prints the data
// sheet without reopening the work-item editor.
#pragma once

#include "platform/ui/print/CPreviewView.h"

class CViewAuswahlPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CViewAuswahlPreviewView)
public:
    void OnPreviewPrint() override;

protected:
    DECLARE_MESSAGE_MAP()
};
