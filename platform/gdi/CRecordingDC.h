// A device context that keeps a list of everything drawn on it: texts with
// their logical position, alignment and font, lines, rectangles and bitmaps.
// Without a device it only measures, at the resolution it was given (a
// 600 dpi A4 printer by default); with a device it also paints.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/DCRecorder.h"

#include <vector>

class CRecordingDC : public CDC, private IDCRecorder {
public:
    explicit CRecordingDC(int dpiX = 600, int dpiY = 600, int horzRes = 4961, int vertRes = 7016);
    explicit CRecordingDC(QPaintDevice* device);

    const std::vector<DCTextRecord>& Texts() const { return m_texts; }
    const std::vector<DCLineRecord>& Lines() const { return m_lines; }
    const std::vector<DCRectangleRecord>& Rectangles() const { return m_rectangles; }
    const std::vector<DCBitmapRecord>& Bitmaps() const { return m_bitmaps; }

    // The first text equal to the given one, or nullptr.
    const DCTextRecord* FindText(const char* text) const;
    // Every text equal to the given one, in drawing order.
    std::vector<const DCTextRecord*> FindTexts(const char* text) const;
    void ClearRecords();

private:
    void RecordText(const DCTextRecord& text) override { m_texts.push_back(text); }
    void RecordLine(const DCLineRecord& line) override { m_lines.push_back(line); }
    void RecordRectangle(const DCRectangleRecord& rect) override { m_rectangles.push_back(rect); }
    void RecordBitmap(const DCBitmapRecord& bitmap) override { m_bitmaps.push_back(bitmap); }

    std::vector<DCTextRecord> m_texts;
    std::vector<DCLineRecord> m_lines;
    std::vector<DCRectangleRecord> m_rectangles;
    std::vector<DCBitmapRecord> m_bitmaps;
};
