// FLI/FLC animation reader: every frame is read into memory at open and
// decoded on request into one 8-bit packed DIB owned by the reader.
#pragma once

#include <cstddef>
#include <vector>

#include "win32/win_types.h"

struct FlicHeader {
  DWORD size = 0;
  WORD type = 0;
  WORD frames = 0;
  WORD width = 0;
  WORD height = 0;
  WORD depth = 0;
  WORD flags = 0;
  DWORD speed = 0;  // milliseconds (FLI speeds are converted at open)
  WORD reserved1 = 0;
  DWORD created = 0;
  DWORD creator = 0;
  DWORD updated = 0;
  DWORD updater = 0;
  WORD aspectX = 0;
  WORD aspectY = 0;
  DWORD frame1 = 0;  // file offsets, FLC only
  DWORD frame2 = 0;
  BYTE reserved3[40] = {};
};

class CFlic {
 public:
  // Offsets of the packed DIB's parts inside the image block.
  static constexpr size_t kPaletteOffset = 40;
  static constexpr size_t kBitsOffset = 40 + 256 * 4;
  // Largest picture accepted, in pixels.
  static constexpr long kMaxPixels = 2048L * 2048L;

  CFlic();
  ~CFlic();
  CFlic(const CFlic&) = delete;
  CFlic& operator=(const CFlic&) = delete;

  BOOL Open(LPCSTR path);
  // Open over a file's bytes already in memory.
  BOOL OpenMemory(const BYTE* data, size_t size);
  // Applies frame n (1-based, in order) and returns the packed DIB, or null.
  BYTE* GetFrame(int n);
  // The next frame in order; null once past the last. No caller uses it.
  BYTE* GetNextFrame();
  BOOL IsReady() const { return TRUE; }  // no caller uses it
  int GetFrameCount() const { return m_Header.frames; }
  void Close();

  const FlicHeader& GetHeader() const { return m_Header; }
  DWORD GetSpeed() const { return m_Header.speed; }
  BOOL IsOpened() const { return m_bOpened; }
  int GetNextFrameNumber() const { return m_nNextFrame; }

 private:
  struct FrameRecord {
    BYTE header[16];
    std::vector<BYTE> data;  // empty when the frame holds no chunks
    int index;
  };
  BOOL Parse(const BYTE* data, size_t size);

  std::vector<BYTE> m_Image;  // BITMAPINFOHEADER, 256 RGBQUADs, bottom-up rows
  int m_nNextFrame = 1;
  FlicHeader m_Header;
  std::vector<FrameRecord> m_Frames;
  BOOL m_bOpened = FALSE;
};

// Reads a decimal number of at most maxDigits digits at *p, after stepping
// over commas, blanks, CR, LF, tabs and 'x'; *p ends after the digits.
int ReadFlicNumber(const char** p, int maxDigits);
