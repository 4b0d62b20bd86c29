#include "platform/ui/Clipboard.h"

#include "platform/core/Codec1252.h"

#include <QApplication>
#include <QClipboard>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};

std::unordered_set<GlobalBlock*>& Blocks()
{
    static std::unordered_set<GlobalBlock*> blocks;
    return blocks;
}

GlobalBlock* BlockOf(HGLOBAL memory)
{
    auto* block = reinterpret_cast<GlobalBlock*>(memory);
    return memory && Blocks().count(block) ? block : nullptr;
}

bool g_open = false;
// What GetClipboardData handed out; freed when the clipboard closes or empties.
HGLOBAL g_readBlock = nullptr;

void DropReadBlock()
{
    if (g_readBlock)
        GlobalFree(g_readBlock);
    g_readBlock = nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    auto* block = new GlobalBlock;
    block->bytes.assign(bytes, '\0');
    Blocks().insert(block);
    return reinterpret_cast<HGLOBAL>(block);
}

void* GlobalLock(HGLOBAL memory)
{
    GlobalBlock* block = BlockOf(memory);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    GlobalBlock* block = BlockOf(memory);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0;
}

size_t GlobalSize(HGLOBAL memory)
{
    GlobalBlock* block = BlockOf(memory);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    GlobalBlock* block = BlockOf(memory);
    if (!block)
        return memory;
    Blocks().erase(block);
    delete block;
    return nullptr;
}

BOOL OpenClipboard(HWND)
{
    if (g_open || !QApplication::clipboard())
        return FALSE;
    g_open = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_open)
        return FALSE;
    DropReadBlock();
    QApplication::clipboard()->clear();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL memory)
{
    GlobalBlock* block = BlockOf(memory);
    if (!g_open || format != CF_TEXT || !block)
        return nullptr;
    size_t length = strnlen(block->bytes.data(), block->bytes.size());
    std::string text = AfxDecodeExternalText(std::string_view(block->bytes.data(), length));
    QApplication::clipboard()->setText(QString::fromUtf8(text.data(), int(text.size())));
    GlobalFree(memory); // the clipboard took the text
    return memory;
}

HGLOBAL GetClipboardData(UINT format)
{
    if (!g_open || format != CF_TEXT)
        return nullptr;
    QString text = QApplication::clipboard()->text();
    if (text.isNull())
        return nullptr;
    // Only what Windows-1252 can carry survives, as with CF_TEXT.
    QByteArray utf8 = text.toUtf8();
    std::string plain = AfxDecodeExternalText(AfxEncodeWindows1252(std::string_view(utf8.constData(), size_t(utf8.size()))));
    DropReadBlock();
    g_readBlock = GlobalAlloc(GMEM_MOVEABLE, plain.size() + 1);
    std::memcpy(BlockOf(g_readBlock)->bytes.data(), plain.data(), plain.size());
    return g_readBlock;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return format == CF_TEXT && QApplication::clipboard() && !QApplication::clipboard()->text().isNull();
}

BOOL CloseClipboard()
{
    if (!g_open)
        return FALSE;
    DropReadBlock();
    g_open = false;
    return TRUE;
}
