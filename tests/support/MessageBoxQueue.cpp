/*
 * Holds the message boxes a test expects in a first-in, first-out queue and answers the boxes the
 * program shows from its front. The free functions and the service handed to the program share one
 * function-local QueueService, so what a test queues is what Show consumes. A box must be queued
 * before the step that shows it; Verify then reports what is left and empties the queue for the
 * next test.
 */
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

namespace korvalin::test {
namespace {

struct ExpectedBox {
    std::string text;
    int answer;
    std::optional<UINT> type;
};

std::string TypeText(UINT type)
{
    CString s;
    s.Format("0x%x", type);
    return s.Str();
}

std::string Describe(const std::string& text, UINT type) { return "\"" + text + "\" (type " + TypeText(type) + ")"; }

class QueueService : public IMessageBoxService {
public:
    int Show(const CString& text, const CString& caption, UINT type) override
    {
        const MessageBoxButtons& buttons = AfxMessageBoxButtons(type);
        // Only the front entry is compared, so order counts: with A and B queued, showing B first
        // fails and leaves both entries in place.
        if (m_expected.empty() || m_expected.front().text != text.Str()) {
            ADD_FAILURE() << "Unexpected message box " << Describe(text.Str(), type) << ", caption \""
                          << caption.Str() << "\"; "
                          << (m_expected.empty() ? std::string("none expected")
                                                 : "expected \"" + m_expected.front().text + "\"");
            // A cancel id of 0 counts as none; the last button then answers, ids[1] of two.
            return buttons.cancel ? buttons.cancel : buttons.ids[buttons.count - 1];
        }
        ExpectedBox box = m_expected.front();
        m_expected.pop_front();
        // A wrong type, like an answer that is no button, fails the test but still uses up the
        // entry and returns the queued answer, so the program runs on.
        if (box.type && *box.type != type)
            ADD_FAILURE() << "Message box " << Describe(box.text, type) << " expected with type " << TypeText(*box.type);
        bool isButton = false;
        for (int i = 0; i < buttons.count; ++i)
            isButton = isButton || buttons.ids[i] == box.answer;
        if (!isButton)
            ADD_FAILURE() << "Answer " << box.answer << " is no button of message box " << Describe(box.text, type);
        return box.answer;
    }

    void Expect(ExpectedBox box) { m_expected.push_back(std::move(box)); }

    void Verify()
    {
        for (const ExpectedBox& box : m_expected)
            ADD_FAILURE() << "Expected message box \"" << box.text << "\" was not shown";
        m_expected.clear();
    }

private:
    std::deque<ExpectedBox> m_expected;
};

QueueService& Queue()
{
    static QueueService queue;
    return queue;
}

} // namespace

void ExpectMessageBox(const char* text, int answer) { Queue().Expect({text ? text : "", answer, std::nullopt}); }

void ExpectMessageBox(const char* text, int answer, UINT type) { Queue().Expect({text ? text : "", answer, type}); }

void VerifyMessageBoxesShown() { Queue().Verify(); }

IMessageBoxService& MessageBoxQueue() { return Queue(); }

} // namespace korvalin::test
