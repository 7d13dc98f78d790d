/*
 * Reads a mission list into memory, checks it as a whole and returns one record from it.
 * LoadMissionRecord does the file work and hands the bytes to ReadMissionRecord, which walks them
 * with a Reader that checks the bytes left before it takes a value. The first failure puts its
 * reason in why and ends the read.
 */
#include "town/MissionList.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "frame/PathHelpers.h"
#include "mfc/mfc_file.h"

namespace {

// Two DWORDs, three empty strings of one length byte each, two DWORDs.
constexpr size_t kSmallestRecord = 4 + 4 + 3 + 4 + 4;
// Far above any list the game ships; a bigger file is refused unread.
constexpr ULONGLONG kLargestFile = 16u << 20;

// A cursor over bytes it does not own, so the buffer must outlive it. Each successful read moves
// p_ forward and lowers left_ by the same amount.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}

  bool U32(uint32_t* v) {
    if (left_ < 4) return false;
    *v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
    Skip(4);
    return true;
  }
  // The framework's length-prefixed form; a wide string (FF FEFF) is refused.
  bool Str(CString* s, std::string* why) {
    uint32_t n = 0;
    if (left_ < 1) return Fail(why, "a text is cut short");
    n = *p_;
    Skip(1);
    // Lengths up to 254 fit the first byte. FF means a 16-bit length follows, and FFFF there means
    // a 32-bit one: FF 2C 01 is a text of 300 bytes.
    if (n == 0xFF) {
      if (left_ < 2) return Fail(why, "a text is cut short");
      n = uint32_t(p_[0]) | uint32_t(p_[1]) << 8;
      Skip(2);
      if (n == 0xFFFE) return Fail(why, "a text is in wide characters");
      if (n == 0xFFFF && !U32(&n)) return Fail(why, "a text is cut short");
    }
    if (n > left_) return Fail(why, "a text's length runs past the end");
    *s = CString(reinterpret_cast<const char*>(p_), int(n));
    Skip(n);
    return true;
  }
  size_t Left() const { return left_; }
  static bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
  }

 private:
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }
  const uint8_t* p_;
  size_t left_;
};

bool ReadRecord(Reader& r, MissionRecord* rec, uint32_t* days, std::string* why) {
  uint32_t rate = 0, exp = 0, gold = 0;
  if (!r.U32(days) || !r.U32(&rate)) return Reader::Fail(why, "a record is cut short");
  if (!r.Str(&rec->strDescription, why) || !r.Str(&rec->strText2, why) || !r.Str(&rec->strText3, why)) return false;
  if (!r.U32(&exp) || !r.U32(&gold)) return Reader::Fail(why, "a record is cut short");
  rec->nSuccessRate = int(rate);
  rec->nRewardExp = int(exp);
  rec->nRewardGold = int(gold);
  return true;
}

}  // namespace

bool ReadMissionRecord(const uint8_t* data, size_t size, int today, const std::function<int(int)>& pick,
                       MissionRecord* out, std::string* why) {
  Reader r(data, size);
  uint32_t count = 0;
  if (!r.U32(&count)) return Reader::Fail(why, "the file is too short for its count");
  if (count == 0) return Reader::Fail(why, "the file holds no mission");
  // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 190
  // bytes left and 19 as the smallest record, a count of 11 is refused.
  if (count > r.Left() / kSmallestRecord) return Reader::Fail(why, "the count is more than the file can hold");
  const int n = int(count);
  int k = pick ? pick(n) % n : 0;
  // The remainder keeps the sign of pick's result: -2 with 5 records becomes 3.
  if (k < 0) k += n;
  // Every record is read, so that a file shorter than its count is refused
  // whichever record was drawn; record k is kept.
  MissionRecord rec, other;
  uint32_t days = 0, otherDays = 0;
  for (int i = 0; i < n; ++i)
    if (!ReadRecord(r, i == k ? &rec : &other, i == k ? &days : &otherDays, why)) return false;
  // The sum is made in 64 bits because days is unsigned and can exceed an int; the clamp then
  // brings it back into range.
  rec.nDeadlineDay = int(std::clamp<int64_t>(int64_t(today) + days, INT_MIN, INT_MAX));
  *out = rec;
  return true;
}

bool LoadMissionRecord(const char* name, int today, const std::function<int(int)>& pick, MissionRecord* out,
                       std::string* why) {
  char path[kPathBufferSize];
  CFile file;
  if (!MakeDirPath(path, name) || !file.Open(path, CFile::modeRead)) return Reader::Fail(why, "it cannot be opened");
  const ULONGLONG length = file.GetLength();
  if (length > kLargestFile) return Reader::Fail(why, "it is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  // An empty file skips the read and is refused later for lacking a count.
  if (length && file.Read(bytes.data(), UINT(length)) != UINT(length)) return Reader::Fail(why, "it cannot be read");
  return ReadMissionRecord(bytes.data(), bytes.size(), today, pick, out, why);
}
