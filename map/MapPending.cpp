// PROVISIONAL: stand-ins for the map operations the game state calls, until
// the map file, drawing and unit placement replace them.
#include "map/Map.h"
#include "win32/win_api.h"

BOOL C_Map::Create(const char*) {
  OutputDebugStringA("C_Map::Create: stage maps cannot be read yet\n");
  return FALSE;
}
void C_Map::RemoveUnit(int, BOOL) {}
void C_Map::RebuildBackground() {}
void C_Map::ResortDynamic() {}
void C_Map::BuildMinimap() {}
void C_Map::BuildFrameList() {}
