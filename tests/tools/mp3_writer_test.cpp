/*
 * Writes a short tune as an MP3 file in a temporary folder and has FFmpeg confirm its codec, rate
 * and length, then checks that a write into a missing folder fails with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "tools/lib/mp3_writer.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

TEST(Mp3Writer, WritesAnMp3StreamOfTheTunesLength) {
  quel::test::TempDir dir;
  const std::string path = dir.path() + "/tune.mp3";
  // 500 + 250 + 750 ms make 1.5 s, or 33075 samples; the entry with pitch 0 counts towards the
  // length too.
  const auto samples = tools::TuneSamples({{262, 500}, {0, 250}, {392, 750}}, 22050);
  EXPECT_EQ(samples.size(), size_t(22050 * 3 / 2));
  std::string error;
  ASSERT_TRUE(tools::WriteMp3(path, samples, 22050, &error)) << error;

  AVFormatContext* fmt = nullptr;
  ASSERT_EQ(avformat_open_input(&fmt, path.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
  ASSERT_EQ(fmt->nb_streams, 1u);
  EXPECT_EQ(fmt->streams[0]->codecpar->codec_id, AV_CODEC_ID_MP3);
  EXPECT_EQ(fmt->streams[0]->codecpar->sample_rate, 22050);
  const double seconds = double(fmt->duration) / AV_TIME_BASE;
  // MP3 holds whole frames and encoders add padding, so the length is not exact.
  EXPECT_NEAR(seconds, 1.5, 0.15);
  avformat_close_input(&fmt);

  EXPECT_FALSE(tools::WriteMp3(dir.path() + "/no/such/folder/x.mp3", samples, 22050, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
