/*
 * Pins down how CArray behaves at its edges: which indexes throw, what growing and shrinking do to
 * the elements, and how it copes with its own elements or itself as the argument. Make builds an
 * array through Add and Contents copies it out through GetData, so most checks compare whole
 * vectors. Tracked counts live instances to make construction and destruction visible.
 */
#include "platform/core/CArray.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts live instances, so that destruction of elements can be observed.
struct Tracked {
    static int live;
    int value = -1;
    Tracked() { ++live; }
    explicit Tracked(int v) : value(v) { ++live; }
    // Copies must count too, because elements enter the array by copy. Assignment leaves the count
    // alone, as no instance begins or ends there.
    Tracked(const Tracked& o) : value(o.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
};
int Tracked::live = 0;

using IntArray = CArray<int, int>;

IntArray Make(std::initializer_list<int> values)
{
    IntArray a;
    for (int v : values)
        a.Add(v);
    return a;
}

std::vector<int> Contents(const IntArray& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

struct IndexCase {
    const char* name;
    std::function<void(IntArray&)> call;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class CArrayIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CArrayIndexTest, OutOfRangeThrowsInvalidArgAndLeavesArray)
{
    // Every case gets a fresh array of three, so valid indexes are 0 to 2 and 3 is the first one
    // past the end.
    IntArray a = Make({10, 20, 30});
    EXPECT_TRUE(ThrowsInvalidArg([&] { GetParam().call(a); })) << GetParam().name;
    EXPECT_EQ(Contents(a), (std::vector<int>{10, 20, 30}));
}

// The generated names use the index, since GoogleTest allows only letters, digits and underscores
// there and the case texts contain brackets and blanks. In "RemoveAt past the end" the start is
// valid, but 1 + 3 = 4 exceeds the size of 3.
INSTANTIATE_TEST_SUITE_P(All, CArrayIndexTest,
    ::testing::Values(
        IndexCase{"GetAt(-1)", [](IntArray& a) { a.GetAt(-1); }},
        IndexCase{"GetAt(size)", [](IntArray& a) { a.GetAt(3); }},
        IndexCase{"const GetAt(size)", [](IntArray& a) { std::as_const(a).GetAt(3); }},
        IndexCase{"ElementAt(size)", [](IntArray& a) { a.ElementAt(3); }},
        IndexCase{"operator[](size)", [](IntArray& a) { a[3] = 1; }},
        IndexCase{"const operator[](-1)", [](IntArray& a) { (void)std::as_const(a)[-1]; }},
        IndexCase{"SetAt(size)", [](IntArray& a) { a.SetAt(3, 1); }},
        IndexCase{"SetAt(-1)", [](IntArray& a) { a.SetAt(-1, 1); }},
        IndexCase{"RemoveAt(size)", [](IntArray& a) { a.RemoveAt(3); }},
        IndexCase{"RemoveAt(-1)", [](IntArray& a) { a.RemoveAt(-1); }},
        IndexCase{"RemoveAt past the end", [](IntArray& a) { a.RemoveAt(1, 3); }},
        IndexCase{"RemoveAt negative count", [](IntArray& a) { a.RemoveAt(0, -1); }},
        IndexCase{"InsertAt(-1)", [](IntArray& a) { a.InsertAt(-1, 5); }},
        IndexCase{"InsertAt count 0", [](IntArray& a) { a.InsertAt(0, 5, 0); }},
        IndexCase{"SetAtGrow(-1)", [](IntArray& a) { a.SetAtGrow(-1, 5); }},
        IndexCase{"SetSize(-1)", [](IntArray& a) { a.SetSize(-1); }}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CArrayTest, ValidIndexesAtBothEndsDoNotThrow)
{
    IntArray a = Make({10, 20, 30});
    EXPECT_EQ(a.GetAt(0), 10);
    EXPECT_EQ(a[2], 30);
    a.RemoveAt(3, 0);   // an empty range at the end is allowed
    EXPECT_EQ(a.GetSize(), 3);
    // An empty array has no valid index, so even 0 throws.
    EXPECT_TRUE(ThrowsInvalidArg([] { IntArray().GetAt(0); }));
}

TEST(CArrayTest, AddReturnsTheNewIndex)
{
    IntArray a;
    EXPECT_EQ(a.Add(7), 0);
    EXPECT_EQ(a.Add(8), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.GetUpperBound(), 1);
    // The upper bound is the size less one, hence -1 for an empty array.
    EXPECT_EQ(IntArray().GetUpperBound(), -1);
}

TEST(CArrayTest, RemoveAtClosesTheGap)
{
    IntArray a = Make({1, 2, 3, 4, 5});
    // The arguments are index and count: the elements at 1 and 2 go, and 4 and 5 move down.
    a.RemoveAt(1, 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 4, 5}));
    a.RemoveAt(2);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 4}));
    a.RemoveAt(0);
    EXPECT_EQ(Contents(a), (std::vector<int>{4}));
}

TEST(CArrayTest, InsertAtShiftsAndGrowsBeyondTheEnd)
{
    IntArray a = Make({1, 2, 3});
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 9, 2, 3}));
    // Index 5 equals the size here, so this appends without fillers.
    a.InsertAt(5, 7);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 9, 2, 3, 7}));
    // The size is 6, so indexes 6 and 7 are filled with 0 before 4 lands at 8, giving nine
    // elements.
    a.InsertAt(8, 4);   // beyond the end: default-constructed fillers first
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 9, 2, 3, 7, 0, 0, 4}));
}

TEST(CArrayTest, SetSizeShrinkDestroysTailAndGrowDefaultConstructs)
{
    {
        CArray<Tracked, const Tracked&> a;
        // Each temporary dies at the end of its Add statement, so only the five stored copies
        // remain counted.
        for (int i = 0; i < 5; ++i)
            a.Add(Tracked(i));
        EXPECT_EQ(Tracked::live, 5);
        a.SetSize(2);
        EXPECT_EQ(Tracked::live, 2);
        EXPECT_EQ(a[1].value, 1);
        a.SetSize(4);
        EXPECT_EQ(Tracked::live, 4);
        EXPECT_EQ(a[0].value, 0);
        // The value -1 comes from the default constructor, which shows that the regrown slots do
        // not bring back the old 2 and 3.
        EXPECT_EQ(a[2].value, -1);
        EXPECT_EQ(a[3].value, -1);
        a.RemoveAt(0);
        EXPECT_EQ(Tracked::live, 3);
        a.SetSize(0);
        EXPECT_EQ(Tracked::live, 0);
        EXPECT_TRUE(a.IsEmpty());
        // One element is left in the array on purpose, so that its destructor has something to
        // destroy at the end of the block.
        a.Add(Tracked(9));
    }
    EXPECT_EQ(Tracked::live, 0);   // destruction destroys the elements
}

TEST(CArrayTest, SetAtGrowKeepsEntriesBeyondThoseWritten)
{
    CArray<LONG, LONG> stops;
    for (int i = 0; i < 5; ++i)
        stops.SetAtGrow(i, 100 * (i + 1));
    // Writing at a low index replaces that entry and never shortens the array: a second, shorter
    // pass leaves the size at 5.
    stops.SetAtGrow(0, 1);
    stops.SetAtGrow(1, 2);
    ASSERT_EQ(stops.GetSize(), 5);
    EXPECT_EQ(stops[1], 2);
    EXPECT_EQ(stops[2], 300);   // stale stop from the earlier pass
    EXPECT_EQ(stops[4], 500);
    // Growing from 5 to 8 puts zeros at the skipped indexes 5 and 6.
    stops.SetAtGrow(7, 8);
    ASSERT_EQ(stops.GetSize(), 8);
    EXPECT_EQ(stops[5], 0);
    EXPECT_EQ(stops[6], 0);
    EXPECT_EQ(stops[7], 8);
}

TEST(CArrayTest, ElementsAreCopiesOfWhatWasAdded)
{
    CArray<CString, CString> a;
    CString s = "Asphalt";
    a.Add(s);
    // Changing the source string afterwards must not reach the stored element.
    s = "Beton";
    EXPECT_EQ(a[0], "Asphalt");
    a.ElementAt(0) += "binder";
    EXPECT_EQ(a.GetAt(0), "Asphaltbinder");
    a.SetAt(0, s);
    EXPECT_EQ(a[0], "Beton");
}

TEST(CArrayTest, AddOfOwnElementSurvivesReallocation)
{
    CArray<CString, const CString&> a;
    a.Add("Deckschicht");
    // The argument refers to an element inside the array, so Add must still read it correctly when
    // growing moves the storage.
    for (int i = 0; i < 100; ++i)
        a.Add(a[0]);
    // Here the source also lies in the part that shifts up by one. The sizes run 1 + 100 = 101,
    // then 102, then 301 after the write at index 300.
    a.InsertAt(0, a[50]);
    a.SetAtGrow(300, a[1]);
    EXPECT_EQ(a.GetSize(), 301);
    EXPECT_EQ(a[0], "Deckschicht");
    EXPECT_EQ(a[100], "Deckschicht");
    EXPECT_EQ(a[300], "Deckschicht");
}

TEST(CArrayTest, GetDataIsContiguousForQsort)
{
    IntArray a = Make({5, 3, 9, 1});
    std::qsort(a.GetData(), size_t(a.GetSize()), sizeof(int), [](const void* x, const void* y) {
        // The difference has the sign qsort expects, and with values this small it cannot
        // overflow.
        return *static_cast<const int*>(x) - *static_cast<const int*>(y);
    });
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 3, 5, 9}));
}

TEST(CArrayTest, AppendAndCopyIncludingItself)
{
    IntArray a = Make({1, 2});
    IntArray b = Make({3});
    // Append returns the index of the first appended element, which is the old size.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3}));
    // The source grows along with the target here, so just the three elements present at the start
    // may be copied.
    EXPECT_EQ(a.Append(a), 3);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    b.Copy(a);
    EXPECT_EQ(Contents(b), Contents(a));
    // Copying an array onto itself must not clear it before reading.
    b.Copy(b);
    EXPECT_EQ(b.GetSize(), 6);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // Emptying a leaves b at six elements, so Copy did not share the storage.
    EXPECT_EQ(b.GetSize(), 6);
}

TEST(CArrayTest, FixedTypeArraysCarryTheirRunTimeClass)
{
    CStringArray names;
    EXPECT_EQ(names.Add("Bauleistung"), 0);
    EXPECT_EQ(names.Add(CString("Messpunkt")), 1);
    EXPECT_EQ(names[1], "Messpunkt");
    EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CObject)));

    CDWordArray words;
    words.Add(0xFFFFFFFFu);
    // The largest 32-bit value must come back unchanged, without turning negative or being cut.
    EXPECT_EQ(words[0], 0xFFFFFFFFu);
    EXPECT_FALSE(words.IsKindOf(RUNTIME_CLASS(CStringArray)));

    CByteArray bytes;
    // Slots created by SetSize or skipped by SetAtGrow read as 0 in these classes as well.
    bytes.SetSize(3);
    EXPECT_EQ(bytes[2], 0);
    CUIntArray uints;
    uints.SetAtGrow(2, 5u);
    EXPECT_EQ(uints[0], 0u);
}

} // namespace
