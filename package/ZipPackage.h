// The resource package object: opens "Data.slg", builds its folder tree and
// hands out BMP entries as packed DIBs in moveable global memory.
#pragma once

#include "package/PackagePlatform.h"
#include "package/TreeList.h"
#include "package/ZipFile.h"

class CZipPackage {
 public:
  // mode 0 takes data positions from the local headers (the game's); any
  // other value takes them from the archive's "res_index.idx".
  explicit CZipPackage(int mode = 0);
  virtual ~CZipPackage();
  CZipPackage(const CZipPackage&) = delete;
  CZipPackage& operator=(const CZipPackage&) = delete;

  BOOL Open(const char* path);
  // Returns whether the package was open; loads fail afterwards.
  BOOL Close();
  BOOL LoadDIB(const char* path, HGLOBAL* phDib);
  BOOL LoadDIBEntry(TREE_NODE* node, HGLOBAL* phDib);
  // The entry's stored bytes in a new[] buffer the caller deletes.
  BOOL ReadEntry(TREE_NODE* node, BYTE** ppBuffer, DWORD* pLength);
  BOOL ReadFile(const char* path, BYTE** ppBuffer, DWORD* pLength);
  // Index mode only: the data position and stored size of a file.
  BOOL Find(const char* path, DWORD* pPosition, DWORD* pSize);
  // Mode 0: stores "WxHxBb bmp" of a BMP entry in its record.
  BOOL GetBmpInfo(TREE_NODE* node);

  CTreeList* GetTree() const { return m_pTree; }
  CZipFile* GetZipFile() const { return m_pZipFile; }
  BOOL IsOpened() const { return m_bOpened; }
  int GetMode() const { return m_nMode; }

 private:
  BOOL OpenIndexMode(const char* path);
  DWORD ReadAt(DWORD position, void* buffer, DWORD size);
  BOOL ReadBmpHeaders(TREE_NODE* node, BITMAPFILEHEADER* pFile, BITMAPINFOHEADER* pInfo);

  CFile* m_pFile = nullptr;
  CTreeList* m_pTree = nullptr;
  CZipFile* m_pZipFile = nullptr;
  BOOL m_bOpened = FALSE;
  int m_nMode = 0;
  DWORD m_dwFileLength = 0;
};

// The program's one package, created and opened at start-up.
extern CZipPackage* g_pZipPackage;
