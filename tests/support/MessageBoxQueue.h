// The message-box service of the tests: a test queues the boxes it expects,
// in order, with the button its user presses. A box that is not the next
// expected one fails the test and is answered with Cancel (No for Yes/No);
// expected boxes not shown by the end of the test fail it.
#pragma once

#include "platform/core/MessageBox.h"
#include "platform/core/Types.h"

namespace korvalin::test {

void ExpectMessageBox(const char* text, int answer);
// Also checks the type flags (buttons and icon) of the box.
void ExpectMessageBox(const char* text, int answer, UINT type);

// Fails the running test for each expected box not shown yet and empties the
// queue; the test main runs it after every test.
void VerifyMessageBoxesShown();

// The queue as a service; the test main installs it before the first test.
IMessageBoxService& MessageBoxQueue();

} // namespace korvalin::test
