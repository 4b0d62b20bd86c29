/*
 * Checks the pointer arrays CPtrArray and CObArray, mostly through the typed wrapper
 * CTypedPtrArray. The arrays store pointers without owning them, so removing slots or destroying
 * an array leaves the objects alone, and the live counter in Record proves it. Index checks and
 * access to the slots are tested through the same typed interface.
 */
#include "platform/core/CPtrArray.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

namespace {

// Deriving from CObject lets the same type be stored in a CObArray as well as in a CPtrArray.
struct Record : CObject {
    static int live;
    int id;
    explicit Record(int i) : id(i) { ++live; }
    ~Record() override { --live; }
};
int Record::live = 0;

using RecordArray = CTypedPtrArray<CPtrArray, Record*>;

TEST(CPtrArrayTest, NeverDeletesThePointees)
{
    Record a(1), b(2);
    {
        RecordArray array;
        array.Add(&a);
        array.Add(&b);
        array.RemoveAt(0);
        array.RemoveAll();
        array.Add(&a);
    }
    EXPECT_EQ(Record::live, 2);
}

TEST(CPtrArrayTest, TypedAccessReadsAndWritesTheSlots)
{
    Record a(1), b(2), c(3);
    RecordArray array;
    EXPECT_EQ(array.Add(&a), 0);
    EXPECT_EQ(array.Add(&b), 1);
    EXPECT_EQ(array[1]->id, 2);
    EXPECT_EQ((*array[0]).id, 1);
    array[0] = &c;
    EXPECT_EQ(array.GetAt(0), &c);
    // This copies the pointer from slot 0, so both slots refer to c.
    array.ElementAt(1) = array[0];
    EXPECT_EQ(array.GetAt(1), &c);
    array.SetAt(1, nullptr);
    EXPECT_FALSE(array[1]);
    array.InsertAt(0, &b);
    Record* first = array[0];
    EXPECT_EQ(first, &b);
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(CPtrArrayTest, OwnerDeletesThroughTheTypedElement)
{
    RecordArray array;
    for (int i = 0; i < 3; ++i)
        array.Add(new Record(i));
    // The owner deletes the objects first, while the array still knows them. Until RemoveAll the
    // slots hold dangling pointers, which must not be dereferenced.
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        delete array[i];
    array.RemoveAll();
    EXPECT_EQ(Record::live, 0);
}

TEST(CPtrArrayTest, IndexOutsideTheArrayThrows)
{
    Record a(1);
    RecordArray array;
    array.Add(&a);
    // The const reference brings the read-only index operator under the same check as the writable
    // one.
    const RecordArray& view = array;
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.GetAt(1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)view[-1]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array[1] = &a; }));
    // SetAt does not enlarge the array; growing on demand is left to SetAtGrow.
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAt(2, &a); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(1); }));
    EXPECT_EQ(array.GetSize(), 1);
}

TEST(CPtrArrayTest, ObjectArrayCastsBackToTheDerivedType)
{
    Record a(7);
    CTypedPtrArray<CObArray, Record*> array;
    array.Add(&a);
    Record* back = array.GetAt(0);
    EXPECT_EQ(back->id, 7);
    EXPECT_TRUE(array.IsKindOf(RUNTIME_CLASS(CObArray)));

    CPtrArray raw;
    // Setting index 2 of an empty array creates the slots before it too, and they must hold null
    // rather than leftover memory.
    raw.SetAtGrow(2, &a);
    EXPECT_EQ(raw[0], nullptr);
    EXPECT_EQ(raw[2], &a);
    EXPECT_TRUE(raw.IsKindOf(RUNTIME_CLASS(CPtrArray)));
}

} // namespace
