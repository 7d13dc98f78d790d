// A* path search on the staggered grid. The working storage is global and
// reset by every search, so the search is not reentrant; only g_PathBuffer
// survives a call, until the next one.
#pragma once

#include <cstdint>

#include "win32/win_types.h"

class C_Map;

struct PathNode {
  int g;             // steps from the start
  int cell;          // packed (x << 16) | y
  PathNode* parent;  // null at the start
  PathNode* next;    // next entry of the same priority in the open list
};

constexpr int kPathGridSide = 128;        // largest map the search takes
constexpr int kPathMaxCells = 255;        // longest path, both ends included
constexpr int kPathListCapacity = 65536;  // node pool and open list entries
constexpr int16_t kPathCostUnset = 0x7F7F;

// Best cost found per cell, indexed y * 128 + x.
extern int16_t g_PathCost[kPathGridSide * kPathGridSide];

// Open entries in ascending priority; among equal priorities the most
// recently pushed comes first. Kept as one stack per priority, which gives
// that order without shifting entries.
struct PathOpenList {
  static constexpr int kPriorities = 32639;  // priorities 0 .. 32638
  PathNode* head[kPriorities];               // newest entry of each priority
  int count;                                 // entries waiting
  int lowest;                                // no waiting entry has a lower priority
  int highest;                               // highest priority pushed since the reset
  int lowestPushed;                          // lowest priority pushed since the reset
};
extern PathOpenList g_PathOpenList;

// Every node taken off the open list during one search, in the order taken.
struct PathNodePool {
  PathNode* nodes[kPathListCapacity];
  int count;
};
extern PathNodePool g_PathNodePool;

// Nodes the last search took off the open list, stale entries included:
// the measure of its work.
extern int g_PathNodesTaken;

// The last path found: goal first, start last, then -1.
extern int g_PathBuffer[kPathMaxCells + 1];

// Number of cells of a path from start to goal, both ends included, or 0
// when there is none (also when a limit of the search would be passed).
// With out, a path is -1 terminated and *out points at g_PathBuffer (null
// when there is no path); without, the buffer gets the cells unterminated.
int FindPath(const C_Map* map, int** out, POINT start, POINT goal);
// The same search with the units ignored; always terminates the path.
int FindPathIgnoreUnits(const C_Map* map, int** out, POINT start, POINT goal);
// Steps of the path on the current map, 255 when there is none.
int PathLength(POINT start, POINT goal);

// Empties the node pool (done once at start-up).
void ClearPathNodePool();
