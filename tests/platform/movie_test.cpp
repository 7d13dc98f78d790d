/*
 * Plays small generated AVI movies through CAMVideo and checks frames, timing, failures and sound
 * on a clock that the tests move by hand. A movie is built in memory, written to the temporary
 * program folder and opened; after the clock is moved, InternalUpdate brings m_pFrameSurface to
 * the frame that is due, and one pixel's colour tells which frame that is. Stream time runs from
 * the start of play, so tests that set absolute ticks take t0 before Open. Tests that never call
 * Layout expect 565 pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "media_fixture.h"
#include "plat/fault.h"
#include "tools/lib/avi_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/exception.h"
#include "vantrel/video.h"

using plat::test::SoundEvent;
using plat::test::SoundEvents;

namespace {

// Drops the low bits of each 8-bit channel and packs the rest with red on top. In 565, (10, 255,
// 255) gives 1, 63 and 31, which is 0x0FFF; in 555 green also keeps five bits and the top bit
// stays clear.
uint16_t Pack(bool is565, uint8_t r, uint8_t g, uint8_t b) {
  return is565 ? uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3) : uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
}

uint16_t CountingPixel(bool is565, int k) {
  uint8_t r, g, b;
  quel::tools::CountingColour(k, r, g, b);
  return Pack(is565, r, g, b);
}

uint16_t PixelAt(DDSurface* s, int x, int y) { return s->Pixels().At(x, y); }

}  // namespace

class MovieTest : public MediaTest {
 protected:
  void TearDown() override {
    // Faults are armed outside the fixture object, so one left over from a test that stopped early
    // could strike the next test's Open.
    plat::ClearFaults();
    MediaTest::TearDown();
  }
  // Changes the live configuration, so it has to come before the player is opened for the frame
  // surface to follow it.
  void Layout(bool is565) { plat::MutableConfig().layout = is565 ? plat::PixelLayout::R565 : plat::PixelLayout::R555; }
  std::string Avi(const std::string& rel, const quel::tools::AviMovie& m) {
    const auto b = quel::tools::AviBytes(m);
    return prog.Write(rel, std::string(b.begin(), b.end()));
  }
  // Looks through the debug lines recorded so far; a test that wants only its own lines clears the
  // recorders first.
  static bool Logged(const char* what) {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.find(what) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MovieTest, OneSecondAt10FpsFollowsTheStreamClock) {
  const std::string path = Avi("commonani/count.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  for (bool is565 : {true, false}) {
    Layout(is565);
    CAMVideo v;
    v.Initialize(nullptr, nullptr, nullptr);
    const uint32_t t0 = Tick();
    ASSERT_TRUE(v.Open(path.c_str(), 0, TRUE));
    // Ten frames at 10 per second last one second, counted in units of 100 ns.
    EXPECT_EQ(v.m_llDuration, 10000000);
    EXPECT_EQ(v.m_rcFrame.right, 8);
    EXPECT_EQ(v.m_rcFrame.bottom, 8);
    ASSERT_NE(v.m_pFrameSurface, nullptr);
    EXPECT_EQ(v.m_pFrameSurface->Width(), 8);
    const struct {
      uint32_t ms;
      int frame;
      bool more;
    } steps[] = {{0, 0, true},   {99, 0, true},  {100, 1, true},   {450, 4, true},  {451, 4, true},
                 {900, 9, true}, {999, 9, true}, {1000, 9, false}, {1200, 9, false}};
    // Frame k is due from k * 100 ms on, so 99 ms still shows frame 0 and 450 ms shows frame 4. At
    // 1000 ms the movie ends but frame 9 stays on the surface.
    for (const auto& s : steps) {
      plat::ClockSetTick(t0 + s.ms);
      // Starts at a value the stream cannot report here, so a GetTime that wrote nothing would be
      // noticed.
      STREAM_TIME t = -1;
      v.m_pStream->GetTime(&t);
      EXPECT_EQ(t, STREAM_TIME(s.ms) * 10000);
      // The return value and m_bEnded are two views of one state: the update is true exactly while
      // the movie has not ended.
      EXPECT_EQ(v.InternalUpdate() != FALSE, s.more) << s.ms;
      EXPECT_EQ(v.m_bEnded != FALSE, !s.more) << s.ms;
      EXPECT_EQ(PixelAt(v.m_pFrameSurface, 3, 5), CountingPixel(is565, s.frame)) << s.ms << " 565=" << is565;
    }
  }
}

TEST_F(MovieTest, AnUpdateLatePastTheEndEndsAtOnce) {
  const std::string path = Avi("m.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  CAMVideo v;
  const uint32_t t0 = Tick();
  ASSERT_TRUE(v.Open(path.c_str(), 0, TRUE));
  // Jumps over all ten frames with no update in between; the first update must not play them one
  // by one to catch up.
  plat::ClockSetTick(t0 + 5000);
  EXPECT_FALSE(v.InternalUpdate());
  EXPECT_TRUE(v.m_bEnded);
}

TEST_F(MovieTest, NotStartedHoldsTheFirstFrameUntilPlay) {
  const std::string path = Avi("m.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  CAMVideo v;
  // The last argument decides whether Open also starts the stream. With FALSE the 5000 ms that
  // follow do not count and the time stays 0.
  ASSERT_TRUE(v.Open(path.c_str(), 0, FALSE));
  Advance(5000);
  EXPECT_TRUE(v.InternalUpdate());
  STREAM_TIME t = -1;
  v.m_pStream->GetTime(&t);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(PixelAt(v.m_pFrameSurface, 0, 0), CountingPixel(true, 0));
  v.Play();
  // Time counts from Play, not from Open: 300 ms gives frame 3, while 5300 ms would already have
  // ended the movie.
  Advance(300);
  EXPECT_TRUE(v.InternalUpdate());
  EXPECT_EQ(PixelAt(v.m_pFrameSurface, 0, 0), CountingPixel(true, 3));
}

TEST_F(MovieTest, UpdateStretchesTheFrameOverTheDestination) {
  quel::tools::AviMovie m = quel::tools::CountingMovie(8, 8, 10, 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) m.frames[0][size_t(y * 8 + x) * 3 + 2] = 255;  // right half gets blue
  const std::string path = Avi("m.avi", m);
  DDSurface* dst = DDSurface::Create(32, 16, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  CAMVideo v;
  ASSERT_TRUE(v.Open(path.c_str(), 0, TRUE));
  EXPECT_TRUE(v.Update(dst));
  // Only the blue byte of the right half was changed, so its red and green are still those of
  // frame 0.
  const uint16_t left = CountingPixel(true, 0), right = Pack(true, 10, 255, 255);
  // Eight columns over 32 make each source column four wide, so source column 4 begins at x = 16.
  // The points lie on both sides of that seam and at the outer edges.
  for (int y : {0, 15})
    for (int x : {0, 15, 16, 31}) EXPECT_EQ(PixelAt(dst, x, y), x < 16 ? left : right) << x << "," << y;
  dst->Release();
}

TEST_F(MovieTest, UpdateToFrontShowsOneFramePerCall) {
  CDirectDraw dd;
  ASSERT_EQ(dd.CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  const std::string path = Avi("m.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  CAMVideo v;
  v.Initialize(dd.m_lpDD, dd.m_lpDDSFront, dd.m_lpDDSBack);
  ASSERT_TRUE(v.Open(path.c_str(), 0, TRUE));
  // The counter is compared as a difference, as creating the primary surface or earlier work may
  // already have presented.
  const uint64_t before = plat::PresentCount();
  v.UpdateToFront();
  v.UpdateToFront();
  EXPECT_EQ(plat::PresentCount() - before, 2u);
  // The bottom right pixel of the screen shows that the 8x8 frame is stretched over the whole
  // front surface, not copied into a corner.
  EXPECT_EQ(PixelAt(dd.m_lpDDSFront, 639, 479), CountingPixel(true, 0));
}

// A failed Open returns false but still leaves a frame surface, and the end is reported by the
// next update. A caller that ignores the result of Open therefore runs its usual loop and leaves
// it at once.
TEST_F(MovieTest, MoviesThatDoNotOpenEndOnTheFirstUpdate) {
  const std::string good = [&] {
    const auto b = quel::tools::AviBytes(quel::tools::CountingMovie(8, 8, 10, 10));
    return std::string(b.begin(), b.end());
  }();
  const struct {
    const char* name;
    std::string bytes;
    bool write;
  } cases[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"garbage", std::string(4000, '\x5A'), true},
      {"header only", good.substr(0, 200), true},
  };
  for (const auto& c : cases) {
    // Without this, the line logged for an earlier case would satisfy the Logged check of this
    // one.
    plat::test::ClearRecorders();
    const std::string path = c.write ? prog.Write("bad.avi", c.bytes) : prog.path() + "/none.avi";
    CAMVideo v;
    EXPECT_FALSE(v.Open(path.c_str(), 0, TRUE)) << c.name;
    EXPECT_TRUE(Logged("CAMVideo::Open")) << c.name;
    ASSERT_NE(v.m_pFrameSurface, nullptr) << c.name;
    EXPECT_FALSE(v.m_bEnded) << "never before an update: " << c.name;
    EXPECT_FALSE(v.Update(v.m_pFrameSurface)) << c.name;
    EXPECT_TRUE(v.m_bEnded) << c.name;
    if (c.write) std::remove(path.c_str());
  }
}

TEST_F(MovieTest, ACutFileEndsWhenItsFramesRunOut) {
  const auto b = quel::tools::AviBytes(quel::tools::CountingMovie(8, 8, 10, 10));
  // The header still promises ten frames while the data stops halfway, so Open succeeds and the
  // shortage only appears during play.
  const std::string path = prog.Write("cut.avi", std::string(b.begin(), b.begin() + long(b.size() / 2)));
  CAMVideo v;
  const uint32_t t0 = Tick();
  ASSERT_TRUE(v.Open(path.c_str(), 0, TRUE));
  int passes = 0;
  // The cap on passes turns a movie that never ends into a failed check instead of a hanging test.
  while (!v.m_bEnded && passes < 1000) {
    plat::ClockSetTick(t0 + uint32_t(passes) * 50);
    v.InternalUpdate();
    ++passes;
  }
  EXPECT_TRUE(v.m_bEnded);
  // Pass n runs at (n - 1) * 50 ms, so the 21st stands at 1000 ms; 22 leaves one pass to spare.
  EXPECT_LE(passes, 22);  // no later than the header's second
}

TEST_F(MovieTest, InjectedOpenFaults) {
  const std::string path = Avi("m.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  CAMVideo v;
  plat::ArmFault("CAMVideo::Open", plat::FaultMode::Error);
  EXPECT_FALSE(v.Open(path.c_str(), 0, TRUE));
  EXPECT_FALSE(v.InternalUpdate());
  EXPECT_TRUE(v.m_bEnded);
  // The same player is opened again after the failure: first with a fault that throws, then with
  // none left, which must work.
  plat::ArmFault("CAMVideo::Open", plat::FaultMode::Throw);
  EXPECT_THROW(v.Open(path.c_str(), 0, TRUE), CVantrelException);
  EXPECT_TRUE(v.Open(path.c_str(), 0, TRUE)) << "a fault is armed for one call";
}

TEST_F(MovieTest, FakeMoviesStandInForFiles) {
  // Registers a 4x2 movie of five frames, 50 ms each, hence 250 ms or 2500000 units. No file is
  // written, and the name is matched whatever its case, separators and program folder prefix.
  plat::test::FakeMovie("CGmovie\\op.avi", 4, 2, 5, 50);
  struct Derived : CAMVideo {};  // the game's fading players derive from it
  Derived v;
  const uint32_t t0 = Tick();
  ASSERT_TRUE(v.Open((prog.path() + "/cgmovie/OP.AVI").c_str(), 0, TRUE));
  EXPECT_EQ(v.m_llDuration, 2500000);
  EXPECT_EQ(v.m_rcFrame.right, 4);
  for (uint32_t ms : {0u, 60u, 249u}) {
    plat::ClockSetTick(t0 + ms);
    EXPECT_TRUE(v.InternalUpdate());
    // Fake frames are filled with their number counted from 1: at 249 ms, 249 / 50 + 1 gives 5.
    EXPECT_EQ(PixelAt(v.m_pFrameSurface, 3, 1), ms / 50 + 1);
  }
  plat::ClockSetTick(t0 + 250);
  EXPECT_FALSE(v.InternalUpdate());
}

TEST_F(MovieTest, TheSoundTrackStartsWithPlayAndEndsWithThePlayer) {
  quel::tools::AviMovie m = quel::tools::CountingMovie(8, 8, 10, 10);
  m.audioFormat = {22050, 1, 16};
  m.audio = quel::tools::ToneSamples(440, 1000, 22050, 1);
  const std::string path = Avi("m.avi", m);
  {
    // The inner block destroys the player before the events are read, since its destructor is what
    // records the Release.
    CAMVideo v;
    ASSERT_TRUE(v.Open(path.c_str(), 0, FALSE));
    v.Play();
  }
  ASSERT_EQ(SoundEvents().size(), 3u);
  EXPECT_EQ(SoundEvents()[0].kind, SoundEvent::Load);
  EXPECT_EQ(SoundEvents()[1].kind, SoundEvent::Play);
  EXPECT_EQ(SoundEvents()[2].kind, SoundEvent::Release);
  for (const auto& e : SoundEvents()) EXPECT_EQ(e.source, SoundEvent::Movie);
}

// The codecs of older movie files, made from our counting movie by the
// ffmpeg program (installed with the build's packages).
TEST_F(MovieTest, OlderCodecsPlayThroughTheSamePath) {
  // The test needs an outside encoder, so it is skipped rather than failed where there is none.
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg program";
  const std::string raw = Avi("raw.avi", quel::tools::CountingMovie(8, 8, 10, 10));
  for (const char* codec : {"cinepak", "msvideo1"}) {
    const std::string out = prog.path() + "/" + codec + ".avi";
    const std::string cmd = "ffmpeg -v error -y -i '" + raw + "' -c:v " + codec + " -an '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    CAMVideo v;
    const uint32_t t0 = Tick();
    ASSERT_TRUE(v.Open(out.c_str(), 0, TRUE)) << codec;
    EXPECT_EQ(v.m_llDuration, 10000000) << codec;
    for (int k : {0, 4, 9}) {
      plat::ClockSetTick(t0 + uint32_t(k) * 100);
      EXPECT_TRUE(v.InternalUpdate());
      const uint16_t got = PixelAt(v.m_pFrameSurface, 4, 4), want = CountingPixel(true, k);
      // Lossy codecs: each channel within two steps of the original.
      for (int shift : {11, 5, 0}) {
        // Green has six bits in 565 and the others five, so four steps of green are about as much
        // as two of red or blue.
        const int mask = shift == 5 ? 63 : 31, tol = shift == 5 ? 4 : 2;
        EXPECT_NEAR((got >> shift) & mask, (want >> shift) & mask, tol) << codec << " frame " << k;
      }
    }
    plat::ClockSetTick(t0 + 1000);
    EXPECT_FALSE(v.InternalUpdate()) << codec;
  }
}
