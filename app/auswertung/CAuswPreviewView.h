// The print preview of the evaluation view: printing from it keeps the
// report mode for the job and does not reopen the dialog behind the preview.
#pragma once

#include "platform/ui/print/CPreviewView.h"

class CAuswPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CAuswPreviewView)
public:
    void OnPreviewPrint() override;

protected:
    DECLARE_MESSAGE_MAP()
};
