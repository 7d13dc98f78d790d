/*
 * Splits package paths into their parts, then builds in-memory trees of folders and files and
 * checks what edits do to them. FindPath leads into most of the tree tests: its make mode adds the
 * file with the folders it needs, while its find modes give null when the path or the kind of node
 * does not match. The nodes it returns go to the rename, move and remove calls, and the outcome is
 * read back by fresh lookups and by the records kept under each file's index. Every tree gets its
 * root before a path is added.
 */
#include "package/PackagePath.h"
#include "package/TreeList.h"
#include "package_fixture.h"

using namespace pkgtest;

namespace {

// Turns null into text, so the tables can state "no result" as an ordinary string.
const char* Str(const char* p) { return p ? p : "(null)"; }

// The first element ends at whichever separator comes first, but the file name starts after the
// last '/' and only without one after the last '\'. So "a/b\c.bmp" has the name "b\c.bmp", while
// "a\b/c.bmp" has "c.bmp". Skipping past a leading separator removes just that separator, and a
// dot in a folder name is no extension.
TEST(PackagePath, ElementRoutines) {
  struct Case {
    const char* path;
    const char* first;
    const char* skip;
    const char* name;
    const char* ext;
  } cases[] = {
      {"MainUI\\xt13.bmp", "MainUI", "xt13.bmp", "xt13.bmp", "bmp"},
      {"\\MainUI\\xt13.bmp", "MainUI", "MainUI\\xt13.bmp", "xt13.bmp", "bmp"},
      {"a\\b/c.bmp", "a", "b/c.bmp", "c.bmp", "bmp"},
      {"a/b\\c.bmp", "a", "b\\c.bmp", "b\\c.bmp", "bmp"},
      {"file.txt", "(null)", "(null)", "file.txt", "txt"},
      {"dir.x\\file", "dir.x", "file", "file", "(null)"},
      {"dir.x/file", "dir.x", "file", "file", "(null)"},
      {"x.bmp.txt", "(null)", "(null)", "x.bmp.txt", "txt"},
      {"noext", "(null)", "(null)", "noext", "(null)"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Str(GetFirstPathElement(c.path)), c.first) << c.path;
    EXPECT_STREQ(Str(SkipFirstPathElement(c.path)), c.skip) << c.path;
    EXPECT_STREQ(Str(GetFileNameFromPath(c.path)), c.name) << c.path;
    EXPECT_STREQ(Str(GetFileExt(c.path)), c.ext) << c.path;
  }
  EXPECT_STREQ(GetFileTitleFromPath("MainUI\\xt13.bmp"), "xt13");
  // A very long element must come back whole, not cut to some buffer size.
  const std::string longElement(5000, 'e');
  EXPECT_EQ(std::string(GetFirstPathElement((longElement + "\\f.bmp").c_str())), longElement);
}

// Only the last extension counts, in any case: "a.bmp.txt" is type 2. Unknown or absent extensions
// give 0.
TEST(PackagePath, FileTypes) {
  struct Case {
    const char* name;
    int type;
  } cases[] = {{"a.idx", 1},  {"a.TXT", 2},  {"a.bmp", 8},     {"a.BmP", 8}, {"a.flc", 9}, {"a.gmp", 10},
               {"a.mp3", 16}, {"a.wav", 15}, {"a.bmp.txt", 2}, {"a", 0},     {"a.zip", 0}, {"d.bmp\\f", 0}};
  for (const Case& c : cases) EXPECT_EQ(GetPackageFileType(c.name), c.type) << c.name;
}

// Four files carry the indexes 0 to 3, in the order listed; the later tests ask for removed flags
// and new paths by these numbers.
struct Tree {
  CTreeList tree{0};
  Tree() {
    tree.SetRoot("Data.slg");
    tree.Reserve(4);
    const char* files[] = {"MainUI/a.bmp", "MainUI/sub/b.bmp", "card/c.bmp", "d.txt"};
    for (int i = 0; i < 4; ++i) tree.SetIndex(tree.FindPath(files[i], TREE_MAKE_FILE), i);
  }
  TREE_NODE* Find(const char* p, int mode = TREE_FIND_FILE) { return tree.FindPath(p, mode); }
};

// The root has three children, since "sub" counts under "mainui". "card" was made after "mainui"
// and so stands ahead of it. Full paths leave out the root's name.
TEST(TreeList, FoldersInFrontFilesAtTheBack) {
  Tree t;
  TREE_NODE* root = t.tree.GetRoot();
  EXPECT_EQ(root->name, "data.slg");
  ASSERT_EQ(root->childCount, 3);
  EXPECT_EQ(root->firstChild->name, "card");  // the newest folder first
  EXPECT_EQ(root->firstChild->next->name, "mainui");
  EXPECT_EQ(root->lastChild->name, "d.txt");
  EXPECT_EQ(t.Find("MainUI\\a.bmp", TREE_FIND_FOLDER), nullptr);
  EXPECT_EQ(t.Find("MainUI", TREE_FIND_FILE), nullptr);
  EXPECT_EQ(t.tree.FindChild(t.Find("d.txt"), "x", TREE_MAKE_FILE), nullptr);  // a file has no children
  EXPECT_EQ(t.tree.GetFullPath(t.Find("mainui/sub/b.bmp")), "mainui/sub/b.bmp");
}

TEST(TreeList, CaseRules) {
  // Rule 1 stores names in lower case, 2 in upper case, and 0 keeps them as given, which also
  // makes lookups case-sensitive.
  for (int rule : {1, 2, 0}) {
    CTreeList tree;
    tree.SetCaseRule(rule);
    tree.SetRoot("r");
    TREE_NODE* n = tree.FindPath("Ab.Bmp", TREE_MAKE_FILE);
    EXPECT_EQ(n->name, rule == 1 ? "ab.bmp" : rule == 2 ? "AB.BMP" : "Ab.Bmp");
    EXPECT_EQ(tree.FindPath("AB.bmp", TREE_FIND_FILE) != nullptr, rule != 0);
  }
}

TEST(TreeList, RemoveMarksTheEntriesBelow) {
  Tree t;
  t.tree.RemoveNode(t.Find("mainui", TREE_FIND_FOLDER));
  // Entry 1 lies one folder deeper than entry 0 and is marked too.
  EXPECT_EQ(std::vector<int>({t.tree.GetRemovedFlag(0), t.tree.GetRemovedFlag(1), t.tree.GetRemovedFlag(2),
                              t.tree.GetRemovedFlag(3)}),
            std::vector<int>({1, 1, 0, 0}));
  EXPECT_EQ(t.Find("mainui/a.bmp"), nullptr);
  EXPECT_EQ(t.tree.GetRoot()->childCount, 2);
}

TEST(TreeList, RenameAndMoveRecordNewPaths) {
  Tree t;
  // The name is trimmed of outer spaces and the trailing dot and lowered, giving "screens".
  // Renaming a folder records a new path for each file below it; untouched files keep null.
  ASSERT_TRUE(t.tree.RenameNode(t.Find("mainui", TREE_FIND_FOLDER), "  Screens. "));
  EXPECT_STREQ(t.tree.GetRenamedPath(0), "screens/a.bmp");
  EXPECT_STREQ(t.tree.GetRenamedPath(1), "screens/sub/b.bmp");
  EXPECT_EQ(t.tree.GetRenamedPath(2), nullptr);
  ASSERT_TRUE(t.tree.MoveNode(t.Find("d.txt"), t.Find("card", TREE_FIND_FOLDER)));
  EXPECT_STREQ(t.tree.GetRenamedPath(3), "card/d.txt");
  EXPECT_NE(t.Find("card/d.txt"), nullptr);
}

// Nodes are compared by address, so a stale lookup result shows even where two files share a name.
TEST(TreeList, LookupsFollowRenamesRemovalsAndMovesOfSameNamedEntries) {
  CTreeList tree;
  tree.SetRoot("r");
  TREE_NODE* a = tree.FindPath("X\\a.bmp", TREE_MAKE_FILE);
  TREE_NODE* b = tree.FindPath("x/b.bmp", TREE_MAKE_FILE);
  ASSERT_TRUE(tree.RenameNode(b, "A.bmp"));  // two files named a.bmp: the later one is met first
  EXPECT_EQ(tree.FindPath("x\\a.bmp", TREE_FIND_FILE), b);
  EXPECT_EQ(tree.FindPath("x\\b.bmp", TREE_FIND_FILE), nullptr);
  tree.RemoveNode(b);
  EXPECT_EQ(tree.FindPath("x/a.bmp", TREE_FIND_FILE), a);
  ASSERT_TRUE(tree.RenameNode(a, "c.bmp"));
  EXPECT_EQ(tree.FindPath("x/a.bmp", TREE_FIND_FILE), nullptr);
  // After this move "x" is empty, so d.bmp is its only child when the folder is removed below.
  ASSERT_TRUE(tree.MoveNode(a, tree.GetRoot()));
  EXPECT_EQ(tree.FindPath("x/c.bmp", TREE_FIND_FILE), nullptr);
  EXPECT_EQ(tree.FindPath("c.bmp", TREE_FIND_FILE), a);
  // A folder removed with its files: a new one of the same name starts empty.
  tree.FindPath("x/d.bmp", TREE_MAKE_FILE);
  tree.RemoveNode(tree.FindPath("x", TREE_FIND_FOLDER));
  EXPECT_EQ(tree.FindPath("x/d.bmp", TREE_FIND_FILE), nullptr);
  TREE_NODE* d = tree.FindPath("x/d.bmp", TREE_MAKE_FILE);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->parent->childCount, 1);
  EXPECT_EQ(tree.FindPath("X/D.BMP", TREE_FIND_FILE), d);
}

// Each of the five refusals shows exactly one box, and the boxes are compared in call order, so a
// new refusal in between would shift the later ones.
TEST(TreeList, RefusalsSayWhy) {
  Tree t;
  BoxRecorder boxes;
  TREE_NODE* mainui = t.Find("mainui", TREE_FIND_FOLDER);
  EXPECT_FALSE(t.tree.MoveNode(mainui, t.Find("mainui/sub", TREE_FIND_FOLDER)));
  // Puts a second a.bmp in "card" so that the next move meets a name already taken.
  t.tree.FindPath("card/a.bmp", TREE_MAKE_FILE);
  EXPECT_FALSE(t.tree.MoveNode(t.Find("mainui/a.bmp"), t.Find("card", TREE_FIND_FOLDER)));
  std::string name = " .hidden";
  EXPECT_FALSE(t.tree.CheckName(name));
  name = "a:b";
  EXPECT_FALSE(t.tree.CheckName(name));
  EXPECT_FALSE(t.tree.RenameNode(mainui, "..."));
  auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text,
            "Can't remove selected item.\nThe destination folder is the sub-folder\nof the selected item.");
  EXPECT_EQ(shown[1].text, "\nCan't move a.bmp to card, \nin card was has a same name file.");
  EXPECT_EQ(shown[2].text, "You must input name.");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text free.
  EXPECT_EQ(shown[3].text.rfind("The name can't include below characters:", 0), 0u);
  EXPECT_EQ(shown[4].text, "You must input name.");
}

// A tree made with 1 gives its nodes the brief record and no full one, so there is no size text to
// return. The type comes from the ".bmp" extension; the stored size is the last argument of
// SetSizes and equals it by chance.
TEST(TreeList, ShortRecordsOfTheIndexMode) {
  CTreeList tree(1);
  tree.SetRoot("r");
  TREE_NODE* n = tree.FindPath("a.bmp", TREE_MAKE_FILE);
  ASSERT_NE(n->brief, nullptr);
  EXPECT_EQ(n->full, nullptr);
  tree.SetDataPosition(n, 77);
  tree.SetSizes(n, 9, 8);
  EXPECT_EQ(tree.GetType(n), 8);
  EXPECT_EQ(tree.GetDataPosition(n), 77u);
  EXPECT_EQ(tree.GetStoredSize(n), 8u);
  EXPECT_EQ(tree.GetSizeText(n), nullptr);
}

}  // namespace
