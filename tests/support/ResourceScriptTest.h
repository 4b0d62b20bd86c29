// Base of the tests of this program that run real dialog templates: the
// resource script is loaded and the modal-dialog driver started for each
// test, and both are taken back after it, since the other tests of this
// program run without templates (the upgrade then asks through the message
// box).
#pragma once

#include "tests/support/DialogDriver.h"
#include "platform/ui/rc/ResourceScript.h"

#include <gtest/gtest.h>

namespace korvalin::test {

class ResourceScriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        DialogDriver::Stop();
        AfxSetResourceScript(ResourceScript());
    }
};

} // namespace korvalin::test
