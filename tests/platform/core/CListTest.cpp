/*
 * Checks the doubly linked list through CStringList, a value-counting CList and a typed pointer
 * list. Most tests build a short list, change it through POSITION values and compare the whole
 * order, using Forward and Backward to follow the links each way. The main rule under test is that
 * a POSITION stays usable until its own node is removed. Null positions, empty lists and adding a
 * list to itself are covered as edge cases, and live counters show whether elements or pointees
 * get destroyed.
 */
#include "platform/core/CList.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNext returns the element at pos and then moves pos on, so the loop needs no step of its own
// and ends when pos becomes null. An empty list gives an empty vector.
std::vector<std::string> Forward(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos).Str());
    return out;
}

// Walks from the tail with GetPrev. Comparing this with Forward after a change reveals a node
// whose links were repaired in one direction only.
std::vector<std::string> Backward(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(list.GetPrev(pos).Str());
    return out;
}

using Lines = std::vector<std::string>;

TEST(CListTest, AddHeadAndAddTailReturnTheirPositions)
{
    // The argument does not create elements: after the three additions the count is 3, not 13.
    CStringList list(10);
    POSITION b = list.AddTail("b");
    POSITION a = list.AddHead("a");
    POSITION c = list.AddTail(CString("c"));
    EXPECT_EQ(list.GetAt(a), "a");
    EXPECT_EQ(list.GetAt(b), "b");
    EXPECT_EQ(list.GetAt(c), "c");
    EXPECT_EQ(list.GetHeadPosition(), a);
    EXPECT_EQ(list.GetTailPosition(), c);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "c");
}

TEST(CListTest, GetNextAndGetPrevWalkAndEndWithNull)
{
    CStringList list;
    list.AddTail("1");
    list.AddTail("2");
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos), "1");
    // This stops the test if the walk ended early, since GetNext on a null position throws.
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(list.GetNext(pos), "2");
    EXPECT_EQ(pos, nullptr);
    pos = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(pos), "2");
    EXPECT_EQ(list.GetPrev(pos), "1");
    EXPECT_EQ(pos, nullptr);

    CStringList empty;
    EXPECT_EQ(empty.GetHeadPosition(), nullptr);
    EXPECT_EQ(empty.GetTailPosition(), nullptr);
}

TEST(CListTest, InsertBeforeNullInsertsAtTheHeadAndInsertAfterNullAtTheTail)
{
    CStringList list;
    list.AddTail("mitte");
    POSITION head = list.InsertBefore(nullptr, "kopf");
    POSITION tail = list.InsertAfter(nullptr, "ende");
    EXPECT_EQ(Forward(list), (Lines{"kopf", "mitte", "ende"}));
    EXPECT_EQ(list.GetHeadPosition(), head);
    EXPECT_EQ(list.GetTailPosition(), tail);

    // With no nodes at all, the inserted one has to become head and tail at once.
    CStringList empty;
    POSITION only = empty.InsertBefore(nullptr, "x");
    EXPECT_EQ(empty.GetHeadPosition(), only);
    EXPECT_EQ(empty.GetTailPosition(), only);
}

TEST(CListTest, PositionsStayValidWhileOtherNodesChange)
{
    CStringList list;
    POSITION a = list.AddTail("a");
    POSITION b = list.AddTail("b");
    POSITION c = list.AddTail("c");
    // The inserts on both sides of b and at the head change its neighbours but must not move its
    // node.
    list.InsertBefore(b, "a2");
    list.InsertAfter(b, "b2");
    list.AddHead("0");
    EXPECT_EQ(Forward(list), (Lines{"0", "a", "a2", "b", "b2", "c"}));
    // Removing a, c and the head "0" leaves a2, b, b2, so b now sits between nodes that were added
    // after it.
    list.RemoveAt(a);
    list.RemoveAt(c);
    list.RemoveHead();
    EXPECT_EQ(list.GetAt(b), "b");
    // GetPrev and GetNext overwrite their argument, so a copy is walked and b stays available for
    // SetAt.
    POSITION pos = b;
    EXPECT_EQ(list.GetPrev(pos), "b");
    EXPECT_EQ(list.GetAt(pos), "a2");
    pos = b;
    list.GetNext(pos);
    EXPECT_EQ(list.GetAt(pos), "b2");
    list.SetAt(b, "B");
    EXPECT_EQ(Forward(list), (Lines{"a2", "B", "b2"}));
    EXPECT_EQ(Backward(list), (Lines{"b2", "B", "a2"}));
}

TEST(CListTest, RemovingEveryKindOfNodeKeepsBothDirectionsLinked)
{
    CStringList list;
    for (const char* s : {"1", "2", "3", "4", "5"})
        list.AddTail(s);
    // Index 2 is the element "3", which takes out a middle node; the next two calls cover the head
    // and the tail.
    list.RemoveAt(list.FindIndex(2));
    EXPECT_EQ(list.RemoveHead(), "1");
    EXPECT_EQ(list.RemoveTail(), "5");
    EXPECT_EQ(Forward(list), (Lines{"2", "4"}));
    EXPECT_EQ(Backward(list), (Lines{"4", "2"}));
    // Two nodes are left. The second removal takes the last one and must clear both ends, or the
    // AddTail below would link to a dead node.
    list.RemoveAt(list.GetTailPosition());
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail("neu");
    EXPECT_EQ(Forward(list), (Lines{"neu"}));
}

TEST(CListTest, FindAndFindIndex)
{
    CStringList list;
    POSITION x1 = list.AddTail("x");
    list.AddTail("y");
    POSITION x2 = list.AddTail("x");
    EXPECT_EQ(list.Find("x"), x1);
    // The search starts after the given position. From x1 it therefore finds x2, and from x2 it
    // finds nothing, so passing the last hit back in visits all matches.
    EXPECT_EQ(list.Find("x", x1), x2);
    EXPECT_EQ(list.Find("x", x2), nullptr);
    EXPECT_EQ(list.Find("X"), nullptr);   // case counts
    EXPECT_EQ(list.FindIndex(0), x1);
    EXPECT_EQ(list.FindIndex(2), x2);
    // Valid indexes run from 0 to 2 here; the count itself and negative numbers give null rather
    // than an exception.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CListTest, NullPositionsAndEmptyListsThrowInsteadOfCrashing)
{
    CStringList list;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(nullptr); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveAt(nullptr); }));
    // GetNext takes the position by reference, so a null literal cannot be passed and a variable
    // is needed.
    EXPECT_TRUE(ThrowsInvalidArg([&] {
        POSITION pos = nullptr;
        list.GetNext(pos);
    }));
}

TEST(CListTest, AddTailOfAListCopiesItsElementsEvenFromItself)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail("b");
    // Only the elements present at the start may be copied. A loop that ran until the tail would
    // keep meeting its own additions.
    list.AddTail(&list);
    EXPECT_EQ(Forward(list), (Lines{"a", "b", "a", "b"}));
    CStringList front;
    front.AddTail("z");
    list.AddHead(&front);
    // The list is z, a, b, a, b at this point. Its copy goes in front in the same order, not
    // reversed, which gives ten elements.
    list.AddHead(&list);
    EXPECT_EQ(Forward(list), (Lines{"z", "a", "b", "a", "b", "z", "a", "b", "a", "b"}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(front.GetCount(), 1);
}

// Counts living instances. The copy constructor has to count too, because elements are copied into
// the list and each copy is later destroyed.
struct Counted {
    static int live;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
    bool operator==(const Counted&) const { return true; }
};
int Counted::live = 0;

TEST(CListTest, DestructionAndRemovalDestroyTheElements)
{
    {
        CList<Counted, const Counted&> list;
        // The temporary dies at the end of the statement, so the count of 3 below covers only the
        // elements held by the list.
        list.AddTail(Counted());
        list.AddTail(Counted());
        POSITION pos = list.AddHead(Counted());
        EXPECT_EQ(Counted::live, 3);
        list.RemoveAt(pos);
        EXPECT_EQ(Counted::live, 2);
    }
    EXPECT_EQ(Counted::live, 0);
}

struct Item {
    static int live;
    int id;
    explicit Item(int i) : id(i) { ++live; }
    ~Item() { --live; }
};
int Item::live = 0;

// The items are local variables, so a list that deleted its pointees would destroy them before the
// end of their scope and lower the count from 2.
TEST(CListTest, TypedPointerListNeverDeletesThePointees)
{
    Item a(1), b(2);
    {
        CTypedPtrList<CPtrList, Item*> list;
        list.AddTail(&a);
        POSITION pos = list.AddTail(&b);
        EXPECT_EQ(list.GetAt(pos)->id, 2);
        // Assigning through GetAt replaces the pointer stored in the node; the item b itself is
        // not changed. Both nodes now point to a.
        list.GetAt(pos) = &a;
        EXPECT_EQ(list.GetTail(), &a);
        POSITION walk = list.GetHeadPosition();
        Item* first = list.GetNext(walk);
        EXPECT_EQ(first, &a);
        EXPECT_EQ(list.RemoveHead(), &a);
        list.RemoveAll();
    }
    EXPECT_EQ(Item::live, 2);
}

} // namespace
