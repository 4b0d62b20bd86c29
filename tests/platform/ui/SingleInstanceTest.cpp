/*
 * Checks the parts by which a second start of a program finds the first: a named mutex, a window
 * class registered by name, and the search for a frame of that class. The last test plays both
 * processes in one, reaching its own frame through the handle a second process would get.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const char* const kClass = "Korvalin Test Class";

class ClassFrame : public CFrameWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // Set before the base call, so that the base sees this class name in cs.
        cs.lpszClass = kClass;
        return CFrameWnd::PreCreateWindow(cs);
    }
};

TEST(SingleInstanceTest, SecondHolderOfTheMutexLearnsItExists)
{
    HANDLE first = CreateMutexA(nullptr, FALSE, "Korvalin Test Mutex");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutexA(nullptr, FALSE, "Korvalin Test Mutex");
    // The second call still gives a handle; only the error code, read straight after it, tells
    // that the mutex existed.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CloseHandle(first));
    // With both handles closed the name is free, so this call creates the mutex anew.
    HANDLE again = CreateMutexA(nullptr, FALSE, "Korvalin Test Mutex");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(again);
}

TEST(SingleInstanceTest, ClassRegistersOncePerProcess)
{
    WNDCLASS wc{};
    wc.lpszClassName = "Korvalin Registered Once";
    EXPECT_TRUE(AfxRegisterClass(&wc));
    EXPECT_FALSE(AfxRegisterClass(&wc));
    EXPECT_TRUE(AfxIsClassRegistered("Korvalin Registered Once"));
}

TEST(SingleInstanceTest, FrameOfARegisteredClassIsFoundAndRestoredThroughItsSocket)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    WNDCLASS wc{};
    wc.lpszClassName = kClass;
    AfxRegisterClass(&wc);
    auto* frame = new ClassFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    frame->ActivateFrame(SW_SHOWMINIMIZED);
    EXPECT_EQ(FindWindowA(kClass, nullptr), frame->m_hWnd);
    EXPECT_EQ(FindWindowA("No Such Class", nullptr), nullptr);

    // What a second process gets: a handle that talks to the socket.
    HWND foreign = AfxFindForeignWindow(kClass);
    ASSERT_NE(foreign, nullptr);
    EXPECT_TRUE(ShowWindow(foreign, SW_RESTORE));
    QElapsedTimer clock;
    clock.start();
    // The request comes in through the socket, so events must be processed until the frame is
    // restored, for three seconds at the longest.
    while (frame->GetQWidget()->isMinimized() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(frame->GetQWidget()->isMinimized());
    frame->DestroyWindow();
    EXPECT_EQ(AfxFindForeignWindow(kClass), nullptr);
}

} // namespace
