// What the game world puts inside a save game: the save tags, the global the
// unit record carries through, and the thumbnail picture. The game-state
// body is CGameWorld::Save/Load, the unit record CBattleUnit::Save/Load.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"

// A save taken in a stage and one taken on the world map; ours writes the
// first.
constexpr const char* kSaveTagStage = "Kyrel.Gox.Ver.4.3";
constexpr const char* kSaveTagWorldMap = "Kyrel.Qov.Ver.4.3";

// The tag of the save file read last (the save reader sets it before any
// unit record is read); the unit-record reader takes the bonus counters only
// under either tag above.
extern CString g_strSaveTag;

// The spare int of the unit record: written from here, read back into here.
extern int g_nUnitRecordSpare;

// Writes or reads the picture as a BMP file image, by the archive's
// direction. Storing: 16-bit pixels go out as 5-5-5 whatever the display
// layout; a surface whose DC cannot be had is written as a 0 x 0 picture.
// Loading: *surface is released and replaced by a new system-memory surface,
// or left null when the stored picture is empty, not 16-bit or of no
// plausible size (its bytes are consumed all the same). FALSE when the
// stream is damaged or ends early; the archive is then not aligned.
BOOL SerializeSurfaceAsBmp(CArchive& ar, IDirectDrawSurface7** surface);
