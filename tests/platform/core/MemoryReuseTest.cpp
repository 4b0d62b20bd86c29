#include "platform/core/MemoryReuse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KORVALIN_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVALIN_OWN_ALLOCATOR 1
#endif
#endif

// Rows of an evaluation are blocks of about 40 KB; once freed they must stay
// with the program, so that the next evaluation finds its pages mapped.
TEST(MemoryReuseTest, FreedBlocksStayWithTheProgramForTheNextUse)
{
#ifdef KORVALIN_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
#endif
    korvalin::KeepFreedMemoryForReuse();
    constexpr size_t block = 42 * 1024;
    constexpr size_t count = 1500; // about 60 MB
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(std::malloc(block));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, block);
    }
    for (void* p : blocks)
        std::free(p);
    EXPECT_GE(mallinfo2().fordblks, count * block);
}
