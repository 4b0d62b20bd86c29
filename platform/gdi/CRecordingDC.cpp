// The recording device context.
#include "platform/gdi/CRecordingDC.h"

// Installs itself as the recorder of its own base class, so what the base reports is appended to
// one list per kind, in order. The finders return pointers into the text list, which recording
// more text or calling ClearRecords can invalidate.
CRecordingDC::CRecordingDC(int dpiX, int dpiY, int horzRes, int vertRes)
{
    SetDeviceCaps(dpiX, dpiY, horzRes, vertRes);
    SetRecorder(this);
}

CRecordingDC::CRecordingDC(QPaintDevice* device) : CDC(device)
{
    SetRecorder(this);
}

const DCTextRecord* CRecordingDC::FindText(const char* text) const
{
    for (const DCTextRecord& r : m_texts) {
        if (r.text.Compare(text) == 0)
            return &r;
    }
    return nullptr;
}

std::vector<const DCTextRecord*> CRecordingDC::FindTexts(const char* text) const
{
    std::vector<const DCTextRecord*> found;
    for (const DCTextRecord& r : m_texts) {
        if (r.text.Compare(text) == 0)
            found.push_back(&r);
    }
    return found;
}

void CRecordingDC::ClearRecords()
{
    m_texts.clear();
    m_lines.clear();
    m_rectangles.clear();
    m_bitmaps.clear();
}
