/*
 * Opens the resource archive, builds a folder tree from its entries, and serves stored bytes or
 * packed DIBs out of the open file. Open fills the tree with each file's data position and sizes,
 * taken through the zip reader in mode 0 or from the archive's own index otherwise. Later loads
 * look up a tree node and go through ReadAt, which works only while m_bOpened is set and within
 * m_dwFileLength. A successful open must therefore come before any load, and Close ends them.
 */
#include "package/ZipPackage.h"

#include <cstring>
#include <memory>

CZipPackage* g_pZipPackage = nullptr;

namespace {

constexpr WORD kBmType = 0x4D42;  // "BM"
constexpr int kMaxSide = 32768;

bool ValidBitCount(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

// Only mode 0 owns a lasting zip reader. In the other modes m_pZipFile stays null, so GetZipFile
// returns null there.
CZipPackage::CZipPackage(int mode) : m_nMode(mode) {
  m_pTree = new CTreeList(mode);
  m_pTree->SetCaseRule(1);
  if (mode == 0) m_pZipFile = new CZipFile;
}

// The reader goes before the file object it may still be attached to.
CZipPackage::~CZipPackage() {
  delete m_pTree;
  delete m_pZipFile;
  delete m_pFile;
}

// Returns the number of bytes read, and 0 when closed, past the end or on an exception, so callers
// compare the result with the size they asked for.
DWORD CZipPackage::ReadAt(DWORD position, void* buffer, DWORD size) {
  if (!m_bOpened || !m_pFile || position >= m_dwFileLength) return 0;
  // Clamping by subtraction cannot wrap, since position is below the length here. With length 100,
  // position 90 and size 20, n is 10.
  DWORD n = std::min<DWORD>(size, m_dwFileLength - position);
  try {
    m_pFile->Seek(LONGLONG(position), CFile::begin);
    return n ? m_pFile->Read(buffer, n) : 0;
  } catch (...) {
    return 0;
  }
}

BOOL CZipPackage::Open(const char* path) {
  if (m_nMode != 0) return OpenIndexMode(path);
  // Cleared first, so every early return leaves the package closed to loads.
  m_bOpened = FALSE;
  // A missing package is a failed open, not an exception: the game starts
  // without its package pictures. The previous file object goes only once a
  // new one is open, as the reader may still be attached to it.
  CFile* file = new CFile;
  if (!path || !file->Open(path, CFile::modeRead | CFile::shareCompat)) {
    delete file;
    return FALSE;
  }
  delete m_pFile;
  m_pFile = file;
  if (!m_pZipFile->AttachedFile(m_pFile)) return FALSE;
  m_dwFileLength = m_pZipFile->GetArchiveLength();
  m_pTree->RemoveAll();
  m_pTree->SetRoot(static_cast<const char*>(m_pFile->GetFileName()));
  const int count = m_pZipFile->GetCount();
  m_pTree->Reserve(count);
  for (int i = 0; i < count; ++i) {
    const char* name = m_pZipFile->GetName(i);
    if (m_pZipFile->IsFolder(i)) {
      m_pTree->FindPath(name, TREE_MAKE_FOLDER);
      continue;
    }
    TREE_NODE* node = m_pTree->FindPath(name, TREE_MAKE_FILE);
    if (!node) continue;
    int y, mo, d, h, mi, s;
    m_pZipFile->GetDateTime(i, &y, &mo, &d, &h, &mi, &s);
    BOOL folder, system, readOnly, hidden, archive;
    m_pZipFile->GetAttributes(i, &folder, &system, &readOnly, &hidden, &archive);
    m_pTree->SetIndex(node, i);
    m_pTree->SetDateTime(node, y, mo, d, h, mi, s);
    m_pTree->SetDataPosition(node, m_pZipFile->GetDataPosition(i));
    m_pTree->SetSizes(node, m_pZipFile->GetUncompressedSize(i), m_pZipFile->GetCompressedSize(i));
    m_pTree->SetAttributes(node, folder, system, readOnly, hidden, archive);
    m_pTree->SetComment(node, m_pZipFile->GetComment(i));
  }
  m_bOpened = TRUE;
  return TRUE;
}

BOOL CZipPackage::OpenIndexMode(const char* path) {
  m_bOpened = FALSE;
  delete m_pZipFile;
  m_pZipFile = nullptr;
  delete m_pFile;
  m_pFile = new CFile;
  if (!path || !m_pFile->Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    delete m_pFile;
    m_pFile = nullptr;
    return FALSE;
  }
  // This reader lives only for the build. Afterwards the tree alone answers lookups.
  std::unique_ptr<CZipFile> zip(new CZipFile);
  DWORD pos = 0, size = 0;
  if (!zip->AttachCentralOnly(m_pFile) || !zip->FindIndex(&pos, &size)) return FALSE;
  const int count = zip->GetCount();
  // Needed before the index is read, because ReadAt refuses positions at or beyond this length.
  m_dwFileLength = zip->GetArchiveLength();
  std::vector<BYTE> index(size);
  m_bOpened = TRUE;  // lets ReadAt work during the build
  const bool complete = ReadAt(pos, index.data(), size) == size;
  m_bOpened = FALSE;
  if (!complete) return FALSE;
  m_pTree->RemoveAll();
  m_pTree->SetRoot(static_cast<const char*>(m_pFile->GetFileName()));
  for (int i = 0; i < count; ++i) {
    const char* name = zip->GetName(i);
    if (zip->IsFolder(i)) {
      m_pTree->FindPath(name, TREE_MAKE_FOLDER);
      continue;
    }
    TREE_NODE* node = m_pTree->FindPath(name, TREE_MAKE_FILE);
    if (!node) continue;
    // Slot i belongs to central directory record i, so folders use up a slot too. Each slot is a
    // little-endian DWORD: bytes 00 10 00 00 give 4096.
    const BYTE* p = &index[size_t(i) * 4];
    m_pTree->SetIndex(node, i);
    m_pTree->SetDataPosition(node, DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
    m_pTree->SetSizes(node, zip->GetUncompressedSize(i), zip->GetCompressedSize(i));
  }
  m_bOpened = TRUE;
  return TRUE;
}

// The tree and the file object stay allocated until the next open or the destructor. A second
// Close returns FALSE and does not touch the file.
BOOL CZipPackage::Close() {
  const BOOL was = m_bOpened;
  if (m_bOpened && m_pFile) m_pFile->Close();
  // Loads after a close must not touch the closed file.
  m_bOpened = FALSE;
  return was;
}

BOOL CZipPackage::LoadDIB(const char* path, HGLOBAL* phDib) {
  if (phDib) *phDib = nullptr;
  if (!m_bOpened || !path) return FALSE;
  TREE_NODE* node = m_pTree->FindPath(path, TREE_FIND_FILE);
  if (!node) return FALSE;
  return LoadDIBEntry(node, phDib);
}

// Shared gate for LoadDIBEntry and GetBmpInfo. It needs 54 stored bytes, the 14-byte file header
// plus the 40-byte info header, before reading either.
BOOL CZipPackage::ReadBmpHeaders(TREE_NODE* node, BITMAPFILEHEADER* pFile, BITMAPINFOHEADER* pInfo) {
  const DWORD stored = m_pTree->GetStoredSize(node);
  const DWORD pos = m_pTree->GetDataPosition(node);
  // Position 0 is the archive's first local header, never entry data: the
  // entry's local header could not be read.
  if (!m_bOpened || !node || node->kind != 0 || m_pTree->GetType(node) != 8 || stored < 54 || pos == 0) return FALSE;
  if (ReadAt(pos, pFile, 14) != 14 || pFile->bfType != kBmType) return FALSE;
  if (ReadAt(pos + 14, pInfo, 40) != 40) return FALSE;
  // The old 12-byte core header and anything shorter than 40 bytes is refused.
  if (pInfo->biSize < 40 || uint64_t(pInfo->biSize) + 14 > stored) return FALSE;
  return TRUE;
}

BOOL CZipPackage::LoadDIBEntry(TREE_NODE* node, HGLOBAL* phDib) {
  if (phDib) *phDib = nullptr;
  BITMAPFILEHEADER bf;
  BITMAPINFOHEADER bi;
  if (!phDib || !ReadBmpHeaders(node, &bf, &bi)) return FALSE;
  const DWORD stored = m_pTree->GetStoredSize(node);
  const DWORD pos = m_pTree->GetDataPosition(node);
  // Only positive heights pass, so top-down bitmaps, which have a negative height, are refused.
  if (!ValidBitCount(bi.biBitCount) || bi.biWidth <= 0 || bi.biHeight <= 0 || bi.biWidth > kMaxSide ||
      bi.biHeight > kMaxSide)
    return FALSE;
  uint64_t colours = bi.biClrUsed;
  // Mended: only pictures of 8 bits or fewer carry a table when biClrUsed is
  // 0; 16-, 24- and 32-bit ones have none (1 << 16 would ask for 65,536).
  if (colours == 0) {
    colours = bi.biBitCount <= 8 ? (1u << bi.biBitCount) : 0;
    // Written back because this header is copied into the block, where its user needs the real
    // table length.
    bi.biClrUsed = DWORD(colours);
  }
  if (colours > 256) return FALSE;
  // Rows are padded to 4 bytes. At 24 bits and width 3, (72 + 31) / 32 * 4 gives 12 bytes for 9
  // bytes of pixels.
  const uint64_t stride = (uint64_t(bi.biBitCount) * uint64_t(bi.biWidth) + 31) / 32 * 4;
  // Kept in 64 bits: 32768 by 32768 at 32 bits is 4294967296 bytes, one more than a DWORD can
  // hold.
  const uint64_t rows = stride * uint64_t(bi.biHeight);
  if (bi.biSizeImage == 0) {
    if (rows > stored) return FALSE;
    bi.biSizeImage = DWORD(rows);
  }
  // Uncompressed rows must all fit in the block handed out.
  if (bi.biCompression == BI_RGB && bi.biSizeImage < rows) return FALSE;
  // The colour table follows the file's own header (40, 108 or 124 bytes).
  const uint64_t colourPos = 14 + uint64_t(bi.biSize);
  // A zero bfOffBits means the pixels directly follow the colour table. An 8-bit picture with a
  // 40-byte header and 256 colours then has them at 14 + 40 + 1024 = 1078.
  const uint64_t pixelPos = bf.bfOffBits ? bf.bfOffBits : colourPos + colours * 4;
  if (colourPos + colours * 4 > stored || pixelPos + bi.biSizeImage > stored) return FALSE;

  // The block holds header, table and pixels with no gaps, whatever the file's layout. An 8-bit
  // picture 3 wide and 2 high takes 40 + 1024 + 8 = 1072 bytes.
  const uint64_t total = 40 + colours * 4 + uint64_t(bi.biSizeImage);
  HGLOBAL h = GlobalAlloc(GHND, SIZE_T(total));
  if (!h) return FALSE;
  BYTE* block = static_cast<BYTE*>(GlobalLock(h));
  if (!block) {
    GlobalFree(h);
    return FALSE;
  }
  // The packed DIB always carries a plain 40-byte header.
  bi.biSize = 40;
  std::memcpy(block, &bi, 40);
  BYTE* table = block + 40;
  BYTE* pixels = table + colours * 4;
  // The table must arrive whole, unlike the pixels. With no colours both sides are 0 and the check
  // passes.
  bool ok = ReadAt(pos + DWORD(colourPos), table, DWORD(colours * 4)) == colours * 4;
  DWORD got = 0;
  if (ok) {
    got = ReadAt(pos + DWORD(pixelPos), pixels, bi.biSizeImage);
    ok = got > 0;
    // A partial picture keeps its rows read; the rest stays black.
    if (ok && got < bi.biSizeImage) std::memset(pixels + got, 0, bi.biSizeImage - got);
  }
  GlobalUnlock(h);
  if (!ok) {
    // Until success the block belongs to this method. After it, the caller owns the unlocked
    // handle.
    GlobalFree(h);
    return FALSE;
  }
  *phDib = h;
  return TRUE;
}

BOOL CZipPackage::ReadEntry(TREE_NODE* node, BYTE** ppBuffer, DWORD* pLength) {
  if (ppBuffer) *ppBuffer = nullptr;
  if (pLength) *pLength = 0;
  if (!m_bOpened || !node || node->kind != 0 || !ppBuffer) return FALSE;
  const DWORD stored = m_pTree->GetStoredSize(node);
  const DWORD pos = m_pTree->GetDataPosition(node);
  // Empty entries fail here. The sum is 64-bit because position 0xFFFFFFF0 plus 0x20 would wrap to
  // 0x10 in a DWORD.
  if (stored == 0 || pos == 0 || uint64_t(pos) + stored > m_dwFileLength) return FALSE;
  BYTE* buf = new BYTE[stored];
  DWORD got = ReadAt(pos, buf, stored);
  if (got != stored) {  // a short read is a failure
    delete[] buf;
    return FALSE;
  }
  *ppBuffer = buf;
  if (pLength) *pLength = got;
  return TRUE;
}

BOOL CZipPackage::ReadFile(const char* path, BYTE** ppBuffer, DWORD* pLength) {
  if (ppBuffer) *ppBuffer = nullptr;
  if (pLength) *pLength = 0;
  if (!m_bOpened || !path) return FALSE;
  // An unknown path gives a null node, which ReadEntry turns into FALSE.
  return ReadEntry(m_pTree->FindPath(path, TREE_FIND_FILE), ppBuffer, pLength);
}

// On failure the outputs are left untouched, unlike ReadFile, which zeroes them first.
BOOL CZipPackage::Find(const char* path, DWORD* pPosition, DWORD* pSize) {
  if (m_nMode == 0 || !m_bOpened || !path) return FALSE;
  TREE_NODE* node = m_pTree->FindPath(path, TREE_FIND_FILE);
  if (!node || !node->brief) return FALSE;
  if (pPosition) *pPosition = node->brief->dataPosition;
  if (pSize) *pSize = node->brief->storedSize;
  return TRUE;
}

// Only the header checks apply, so a picture LoadDIBEntry refuses, such as one of negative height,
// can still be described.
BOOL CZipPackage::GetBmpInfo(TREE_NODE* node) {
  if (m_nMode != 0) return FALSE;
  BITMAPFILEHEADER bf;
  BITMAPINFOHEADER bi;
  if (!ReadBmpHeaders(node, &bf, &bi)) return FALSE;
  m_pTree->SetPicDesc(node, bi.biWidth, bi.biHeight, bi.biBitCount);
  return TRUE;
}
