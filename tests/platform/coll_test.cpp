/*
 * Exercises the array, pointer list and word map containers and the object kind test. Each test
 * makes a series of edits on one container and compares the contents or counts after them, so
 * later expectations build on the earlier steps and their order matters. The list and the map hold
 * pointers to locals of the test, which must outlive them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"

namespace {

struct Record : CObject {
  int v = 0;
};
struct Special : Record {};

std::vector<int> Walk(const CTypedPtrList<CPtrList, int*>& l) {
  std::vector<int> out;
  // GetNext returns the element at p and moves p on; it becomes null after the tail, which ends
  // the loop.
  for (POSITION p = l.GetHeadPosition(); p;) out.push_back(*l.GetNext(p));
  return out;
}

}  // namespace

TEST(CArray, GrowsWithZeroesAndEdits) {
  CArray<int, int> a;
  a.SetSize(3);
  EXPECT_EQ(a[0] + a[1] + a[2], 0);
  EXPECT_EQ(a.Add(7), 3);
  // 0 0 0 7 becomes 0 5 5 0 0 7, and removing the first leaves 5 5 0 0 7.
  a.InsertAt(1, 5, 2);
  a.RemoveAt(0);
  EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<int>{5, 5, 0, 0, 7}));
  // Writing at 7 in an array of five grows it to eight, with zeros at 5 and 6.
  a.SetAtGrow(7, 9);
  EXPECT_EQ(a.GetUpperBound(), 7);
  EXPECT_EQ(a[6], 0);
  CArray<int, int> b;
  b.Add(1);
  b.Append(a);
  EXPECT_EQ(b.GetSize(), 9);
  // Append added eight to the one already there; Copy replaces them all.
  b.Copy(a);
  EXPECT_EQ(b.GetSize(), 8);

  CArray<CPoint> pts;
  pts.Add(CPoint(1, 2));
  pts.ElementAt(0).Offset(2, 2);
  EXPECT_EQ(pts[0], CPoint(3, 4));
  CStringArray names;
  names.Add("x");
  EXPECT_EQ(names[0], "x");
}

TEST(CArrayDeath, OutOfRangeStops) {
  CArray<int, int> a;
  a.SetSize(2);
  EXPECT_DEATH(a[2] = 1, "CArray: index 2 outside 0..1");
}

TEST(CPtrList, LinksAndPositions) {
  int v[5] = {0, 1, 2, 3, 4};
  CTypedPtrList<CPtrList, int*> l;
  // The position stays good while neighbours are added around it, and is used again for RemoveAt.
  POSITION p2 = l.AddTail(&v[2]);
  l.AddHead(&v[0]);
  l.AddTail(&v[4]);
  l.InsertBefore(p2, &v[1]);
  l.InsertAfter(p2, &v[3]);
  EXPECT_EQ(Walk(l), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(l.GetCount(), 5);
  EXPECT_EQ(l.Find(&v[3]), l.FindIndex(3));
  EXPECT_EQ(l.FindIndex(5), nullptr);
  l.RemoveAt(p2);
  EXPECT_EQ(*l.RemoveHead(), 0);
  EXPECT_EQ(*l.RemoveTail(), 4);
  EXPECT_EQ(Walk(l), (std::vector<int>{1, 3}));
  POSITION back = l.GetTailPosition();
  EXPECT_EQ(*l.GetPrev(back), 3);
  EXPECT_EQ(*l.GetPrev(back), 1);
  EXPECT_EQ(back, nullptr);
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(l.GetHeadPosition(), nullptr);
}

TEST(CMapWordToOb, LooksUpAndWalksEveryEntry) {
  Record a, b;
  CMapWordToOb m;
  m.SetAt(0, &a);
  m.SetAt(0x0102, &b);
  CObject* o = nullptr;
  EXPECT_TRUE(m.Lookup(0x0102, o));
  EXPECT_EQ(o, &b);
  EXPECT_FALSE(m.Lookup(5, o));
  // Only the number of entries is checked, not the order of the walk.
  int seen = 0;
  for (POSITION p = m.GetStartPosition(); p;) {
    WORD k;
    m.GetNextAssoc(p, k, o);
    ++seen;
  }
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(m.RemoveKey(0));
  EXPECT_EQ(m.GetCount(), 1);
}

TEST(CObject, KindTest) {
  Special s;
  Record r;
  CObject* ps = &s;
  CObject* pr = &r;
  EXPECT_TRUE(IsKindOf<Record>(ps));
  EXPECT_TRUE(IsKindOf<Special>(ps));
  EXPECT_FALSE(IsKindOf<Special>(pr));
  EXPECT_FALSE(IsKindOf<Record>(static_cast<CObject*>(nullptr)));
  EXPECT_EQ(CPoint(1, 2) + CPoint(3, 4), CPoint(4, 6));
  EXPECT_EQ(CPoint(1, 2) - CPoint(1, 1), CPoint(0, 1));
}
