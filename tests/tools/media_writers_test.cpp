// The WAV and AVI writers, read back through ffmpeg's own demuxers and
// decoders, which is how the game's layer will read them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/lib/avi_writer.h"
#include "tools/lib/movie_writer.h"
#include "tools/lib/wav_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Owns the demuxer context of one file. A null fmt is the sign of failure, so the tests assert on
// it before they ask for streams.
struct Probe {
  AVFormatContext* fmt = nullptr;
  explicit Probe(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    // A failed open leaves fmt null by itself. When the open works but the stream search fails,
    // the context must be closed here, which also sets fmt back to null.
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) == 0 && avformat_find_stream_info(fmt, nullptr) < 0)
      avformat_close_input(&fmt);
  }
  ~Probe() { avformat_close_input(&fmt); }
  AVStream* Stream(AVMediaType type) const {
    // Testing fmt in the loop condition makes a file that did not open yield null instead of a
    // crash.
    for (unsigned i = 0; fmt && i < fmt->nb_streams; ++i)
      if (fmt->streams[i]->codecpar->codec_type == type) return fmt->streams[i];
    return nullptr;
  }
};

// Decodes every frame of the stream, in order.
void ForEachFrame(Probe& p, AVStream* st, const std::function<void(const AVFrame*)>& each) {
  const AVCodec* dec = avcodec_find_decoder(st->codecpar->codec_id);
  AVCodecContext* c = avcodec_alloc_context3(dec);
  avcodec_parameters_to_context(c, st->codecpar);
  // If the decoder does not open, no frame is handed out; the callers notice it by their frame
  // count.
  if (avcodec_open2(c, dec, nullptr) < 0) {
    avcodec_free_context(&c);
    return;
  }
  AVPacket* pkt = av_packet_alloc();
  AVFrame* f = av_frame_alloc();
  // One packet can give no frame, one or several, so frames are taken until the decoder asks for
  // more input or reports the end.
  auto drain = [&] {
    while (avcodec_receive_frame(c, f) == 0) each(f);
  };
  while (av_read_frame(p.fmt, pkt) >= 0) {
    if (pkt->stream_index == st->index && avcodec_send_packet(c, pkt) >= 0) drain();
    // Each packet read holds a reference to its data, so it is released even when it belongs to
    // another stream.
    av_packet_unref(pkt);
  }
  // A null packet tells the decoder that the input has ended. Frames it held back come out in the
  // drain that follows; without it the last ones could be missing.
  avcodec_send_packet(c, nullptr);
  drain();
  av_frame_free(&f);
  av_packet_free(&pkt);
  avcodec_free_context(&c);
}

// Every decoded video frame as top-down r, g, b bytes.
std::vector<std::vector<uint8_t>> DecodeFrames(Probe& p, AVStream* st) {
  std::vector<std::vector<uint8_t>> out;
  ForEachFrame(p, st, [&](const AVFrame* f) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < f->height; ++y)
      for (int x = 0; x < f->width; ++x) {
        // The step between rows is linesize, not width * 3: rows may be padded, and FFmpeg allows
        // a negative step for pictures stored bottom-up, hence the signed offset.
        const uint8_t* px = f->data[0] + ptrdiff_t(y) * f->linesize[0] + x * 3;
        rgb.insert(rgb.end(), {px[2], px[1], px[0]});  // BGR24
      }
    out.push_back(rgb);
  });
  return out;
}

}  // namespace

TEST(WavWriter, ReadsBackAsThePcmItHolds) {
  quel::test::TempDir dir;
  // The formats are rate, channels and bits. WAV keeps 16-bit samples signed and 8-bit ones
  // unsigned, so each width has its own codec id.
  const struct {
    quel::tools::WavFormat fmt;
    AVCodecID codec;
  } cases[] = {{{22050, 1, 16}, AV_CODEC_ID_PCM_S16LE}, {{11025, 2, 8}, AV_CODEC_ID_PCM_U8}};
  for (const auto& c : cases) {
    const std::string path = dir.path() + "/t.wav";
    ASSERT_TRUE(quel::tools::WriteToneWav(path, 440, 750, c.fmt));
    Probe p(path);
    ASSERT_NE(p.fmt, nullptr);
    AVStream* a = p.Stream(AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->codecpar->codec_id, c.codec);
    EXPECT_EQ(a->codecpar->sample_rate, c.fmt.rate);
    EXPECT_EQ(a->codecpar->ch_layout.nb_channels, c.fmt.channels);
    // The duration counts in units of AV_TIME_BASE, a millionth of a second; 750 ms of tone must
    // come back as 0.75 s, within 10 ms.
    EXPECT_NEAR(double(p.fmt->duration) / AV_TIME_BASE, 0.75, 0.01);
  }
}

TEST(AviWriter, FramesRatesAndSoundReadBack) {
  quel::test::TempDir dir;
  quel::tools::AviMovie m = quel::tools::CountingMovie(8, 8, 10, 10);
  // Frame 0 gets a gradient so that row order and channel order show.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Frames are top-down with three bytes per pixel in r, g, b order. The steepest value is 7 *
      // 30 = 210, so nothing wraps in a byte.
      uint8_t* px = &m.frames[0][size_t(y * 8 + x) * 3];
      px[0] = uint8_t(x * 30);
      px[1] = uint8_t(y * 30);
      px[2] = 99;
    }
  m.audioFormat = {22050, 1, 16};
  // 1000 ms of sound match the picture: 10 frames at 10 per second.
  m.audio = quel::tools::ToneSamples(440, 1000, 22050, 1);
  const std::string path = dir.path() + "/m.avi";
  ASSERT_TRUE(quel::tools::WriteAvi(path, m));

  Probe p(path);
  ASSERT_NE(p.fmt, nullptr);
  AVStream* v = p.Stream(AVMEDIA_TYPE_VIDEO);
  AVStream* a = p.Stream(AVMEDIA_TYPE_AUDIO);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(v->codecpar->codec_id, AV_CODEC_ID_RAWVIDEO);
  EXPECT_EQ(v->codecpar->width, 8);
  EXPECT_EQ(v->codecpar->height, 8);
  EXPECT_EQ(av_q2d(v->avg_frame_rate), 10.0);
  // Converts the duration from the stream's own time base to milliseconds; 10 frames at 10 per
  // second make 1000.
  EXPECT_EQ(av_rescale_q(v->duration, v->time_base, {1, 1000}), 1000);
  EXPECT_EQ(a->codecpar->codec_id, AV_CODEC_ID_PCM_S16LE);
  EXPECT_EQ(a->codecpar->sample_rate, 22050);

  const auto frames = DecodeFrames(p, v);
  ASSERT_EQ(frames.size(), 10u);
  const uint8_t* f0 = frames[0].data();
  EXPECT_EQ(f0[(0 * 8 + 1) * 3 + 0], 30);  // (1, 0): red 30, green 0
  EXPECT_EQ(f0[(0 * 8 + 1) * 3 + 1], 0);
  EXPECT_EQ(f0[(7 * 8 + 0) * 3 + 1], 210);  // (0, 7): green 210
  EXPECT_EQ(f0[(7 * 8 + 0) * 3 + 2], 99);
  // Starts at 1 because the gradient replaced the colour of frame 0.
  for (int k = 1; k < 10; ++k) {
    uint8_t r, g, b;
    quel::tools::CountingColour(k, r, g, b);
    EXPECT_EQ(frames[size_t(k)][0], r) << k;
    EXPECT_EQ(frames[size_t(k)][1], g) << k;
    EXPECT_EQ(frames[size_t(k)][2], b) << k;
  }
}

TEST(EncodedAviWriter, Mpeg4AndMp3WithEveryFrame) {
  quel::test::TempDir dir;
  quel::tools::AviMovie m;
  m.width = 16;
  m.height = 16;
  m.fps = 8;
  for (int k = 0; k < 6; ++k) {
    const uint8_t v = k % 2 ? 255 : 0;
    m.frames.push_back(quel::tools::SolidFrame(16, 16, v, v, v));
  }
  // 750 ms is the length of six frames at 8 per second.
  m.audio = quel::tools::ToneSamples(440, 750, m.audioFormat.rate, m.audioFormat.channels);
  const std::string path = dir.path() + "/m.avi";
  ASSERT_TRUE(quel::tools::WriteEncodedAvi(path, m));

  Probe p(path);
  ASSERT_NE(p.fmt, nullptr);
  AVStream* v = p.Stream(AVMEDIA_TYPE_VIDEO);
  AVStream* a = p.Stream(AVMEDIA_TYPE_AUDIO);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(v->codecpar->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(a->codecpar->codec_id, AV_CODEC_ID_MP3);
  EXPECT_EQ(av_q2d(v->avg_frame_rate), 8.0);

  // Decoded luma follows the black and white frames, in order.
  std::vector<int> luma;
  // Takes the pixel at (8, 8) from plane 0, which holds the brightness in the planar YUV that
  // MPEG-4 decodes to.
  ForEachFrame(p, v, [&](const AVFrame* f) { luma.push_back(f->data[0][8 * f->linesize[0] + 8]); });
  ASSERT_EQ(luma.size(), 6u);
  // The limits are loose because the codec is lossy and video black and white usually lie near 16
  // and 235, not 0 and 255.
  for (size_t k = 0; k < luma.size(); ++k) {
    if (k % 2)
      EXPECT_GT(luma[k], 200) << k;
    else
      EXPECT_LT(luma[k], 40) << k;
  }
}

TEST(EncodedAviWriter, RefusesOddSizesAndEmptyMovies) {
  quel::test::TempDir dir;
  // Just the width is odd; the height and the frames are in order, so the refusal must come from
  // the 15.
  quel::tools::AviMovie odd = quel::tools::CountingMovie(15, 16, 8, 2);
  EXPECT_FALSE(quel::tools::WriteEncodedAvi(dir.path() + "/odd.avi", odd));
  // The size is even here, which leaves the missing frames as the reason to refuse.
  quel::tools::AviMovie empty;
  empty.width = empty.height = 16;
  EXPECT_FALSE(quel::tools::WriteEncodedAvi(dir.path() + "/empty.avi", empty));
}
