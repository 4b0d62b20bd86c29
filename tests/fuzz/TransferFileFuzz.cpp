// Feeds arbitrary bytes to the transfer-file reader. Whatever it accepts is
// written, read back and written again: the second read must accept the
// written file, and both writings must give the same bytes.
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"

#include "platform/core/MessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

class SilentMessageBoxes : public IMessageBoxService {
    int Show(const CString&, const CString&, UINT) override { return IDOK; }
};

SilentMessageBoxes g_silent;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AfxSetMessageBoxService(&g_silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvalin::transfer;
    const TransferReadResult first = ReadTransferFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.IsValid())
        return 0;
    const std::string written = EncodeTransferLines(FormatTransferFile(first.file));
    const TransferReadResult second = ReadTransferFile(written);
    if (!second.IsValid())
        std::abort();
    if (EncodeTransferLines(FormatTransferFile(second.file)) != written)
        std::abort();
    return 0;
}
