/*
 * Checks how AfxMessageBox and AfxShowMessageBox hand a box to the installed IMessageBoxService,
 * and how the test queue answers expected boxes and reports wrong ones. Most tests rely on the
 * queue being the installed service; the two that replace it must put it back. Expectations are
 * met in the order they were queued.
 */
#include "platform/core/MessageBox.h"

#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using korvalin::test::ExpectMessageBox;

// Records what it is shown; the queue is put back afterwards.
class RecordingService : public IMessageBoxService {
public:
    // The previous service must be read before this one is installed, or the destructor would put
    // back the object being destroyed. It is only borrowed, not owned.
    RecordingService() : m_previous(AfxGetMessageBoxService()) { AfxSetMessageBoxService(this); }
    ~RecordingService() override { AfxSetMessageBoxService(m_previous); }

    int Show(const CString& text, const CString& caption, UINT type) override
    {
        m_text = text.Str();
        m_caption = caption.Str();
        m_type = type;
        return IDNO;
    }

    std::string m_text;
    std::string m_caption;
    UINT m_type = 0;

private:
    IMessageBoxService* m_previous;
};

TEST(MessageBoxTest, ExpectedBoxGetsTheQueuedAnswer)
{
    ExpectMessageBox("Änderungen speichern?", IDNO, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Without a type the expectation accepts whatever type the box has, here MB_ICONERROR.
    ExpectMessageBox("Datei kann nicht gelöscht werden!", IDOK);
    EXPECT_EQ(AfxMessageBox("Änderungen speichern?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Datei kann nicht gelöscht werden!", MB_ICONERROR), IDOK);
}

TEST(MessageBoxTest, StringIdShowsTheResourceText)
{
    AfxSetStringResource(61999, "Lesefehler");
    ExpectMessageBox("Lesefehler", IDOK, MB_OK);
    EXPECT_EQ(AfxMessageBox(61999u), IDOK);
}

TEST(MessageBoxTest, CaptionIsKorvalinUnlessGiven)
{
    RecordingService service;
    EXPECT_EQ(AfxMessageBox("Text", MB_YESNO | MB_ICONWARNING), IDNO);
    EXPECT_EQ(service.m_caption, "Korvalin");
    EXPECT_EQ(service.m_type, UINT(MB_YESNO | MB_ICONWARNING));
    AfxShowMessageBox("Text", "Bauleistung", MB_OK);
    EXPECT_EQ(service.m_caption, "Bauleistung");
    AfxShowMessageBox("Text", "", MB_OK);
    EXPECT_EQ(service.m_caption, "Korvalin");
}

TEST(MessageBoxTest, UnexpectedBoxFailsAndIsCancelled)
{
    struct Case {
        UINT type;
        int answer;
    };
    // An unexpected box is answered by its most cautious button: Cancel where there is one,
    // otherwise No, and OK only when nothing else exists.
    for (Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNO, IDNO},
                   Case{MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL}}) {
        int answer = 0;
        EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Nicht erwartet", c.type), "Unexpected message box");
        EXPECT_EQ(answer, c.answer) << c.type;
    }
}

TEST(MessageBoxTest, BoxOutOfOrderFails)
{
    ExpectMessageBox("erst", IDOK);
    ExpectMessageBox("dann", IDOK);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("dann", MB_OKCANCEL), "expected \"erst\"");
    EXPECT_EQ(answer, IDCANCEL);
    // The mismatch did not use up an expectation: both boxes are still queued and now pass in
    // order.
    EXPECT_EQ(AfxMessageBox("erst"), IDOK);
    EXPECT_EQ(AfxMessageBox("dann"), IDOK);
}

TEST(MessageBoxTest, WrongTypeOrImpossibleAnswerFails)
{
    ExpectMessageBox("Frage", IDYES, MB_YESNO);
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Frage", MB_YESNO | MB_ICONQUESTION), "expected with type 0x4");
    // The wrong type above still used up "Frage", otherwise this box would be out of order. Here
    // no type is expected, but a Yes/No box cannot answer Cancel.
    ExpectMessageBox("Hinweis", IDCANCEL);
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Hinweis", MB_YESNO), "is no button");
}

TEST(MessageBoxTest, ExpectedBoxNotShownFails)
{
    ExpectMessageBox("Nie gezeigt", IDOK);
    EXPECT_NONFATAL_FAILURE(korvalin::test::VerifyMessageBoxesShown(), "\"Nie gezeigt\" was not shown");
}

TEST(MessageBoxTest, WithoutServiceTheTextGoesToStderrAndTheFirstButtonAnswers)
{
    IMessageBoxService* queue = AfxGetMessageBoxService();
    AfxSetMessageBoxService(nullptr);
    testing::internal::CaptureStderr();
    int yesNo = AfxMessageBox("Kein Fenster\nzweite Zeile", MB_YESNO);
    int okCancel = AfxMessageBox("Noch eins", MB_OKCANCEL);
    std::string err = testing::internal::GetCapturedStderr();
    AfxSetMessageBoxService(queue);
    // Unlike the queue, which answers an unexpected Yes/No box with IDNO, the fallback takes the
    // first button.
    EXPECT_EQ(yesNo, IDYES);
    EXPECT_EQ(okCancel, IDOK);
    EXPECT_NE(err.find("Korvalin: Kein Fenster\nzweite Zeile"), std::string::npos);
}

} // namespace
