#include "tools/lib/mp3_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace tools {

std::vector<short> TuneSamples(const std::vector<Note>& notes, int rate) {
  std::vector<short> out;
  const double kPi = 3.14159265358979323846;
  long long startMs = 0;
  for (const Note& n : notes) {
    // Boundaries from the running total, so rounding never drifts.
    const int count = int((startMs + n.ms) * rate / 1000 - startMs * rate / 1000);
    startMs += n.ms;
    const int edge = std::max(1, std::min(count / 4, rate / 100));
    for (int i = 0; i < count; ++i) {
      double env = 1.0;
      if (i < edge) env = double(i) / edge;
      if (count - 1 - i < edge) env = std::min(env, double(count - 1 - i) / edge);
      const double v = n.hz > 0 ? std::sin(2 * kPi * n.hz * i / rate) * 0.4 * env : 0.0;
      out.push_back(short(std::lround(v * 32767)));
    }
  }
  return out;
}

namespace {

struct Encoder {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  bool opened = false;
  ~Encoder() {
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    if (fmt) {
      if (opened) avio_closep(&fmt->pb);
      avformat_free_context(fmt);
    }
  }
  // Sends one frame (null = flush) and writes every packet that comes back.
  bool Send(AVFrame* f) {
    if (avcodec_send_frame(ctx, f) < 0) return false;
    for (;;) {
      const int r = avcodec_receive_packet(ctx, pkt);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      pkt->stream_index = 0;
      av_packet_rescale_ts(pkt, ctx->time_base, fmt->streams[0]->time_base);
      if (av_interleaved_write_frame(fmt, pkt) < 0) return false;
    }
  }
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool WriteMp3(const std::string& path, const std::vector<short>& samples, int rate, std::string* error) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
  if (!codec) return Fail(error, "no MP3 encoder in libavcodec");
  Encoder e;
  if (avformat_alloc_output_context2(&e.fmt, nullptr, "mp3", path.c_str()) < 0 || !e.fmt)
    return Fail(error, "no MP3 muxer");
  AVStream* st = avformat_new_stream(e.fmt, nullptr);
  e.ctx = avcodec_alloc_context3(codec);
  if (!st || !e.ctx) return Fail(error, "out of memory");
  e.ctx->sample_rate = rate;
  e.ctx->bit_rate = 64000;
  e.ctx->sample_fmt = AV_SAMPLE_FMT_S16P;
  av_channel_layout_default(&e.ctx->ch_layout, 1);
  e.ctx->time_base = AVRational{1, rate};
  if (avcodec_open2(e.ctx, codec, nullptr) < 0) return Fail(error, "the MP3 encoder refused the format");
  if (avcodec_parameters_from_context(st->codecpar, e.ctx) < 0) return Fail(error, "stream parameters");
  st->time_base = e.ctx->time_base;
  if (avio_open(&e.fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(error, "cannot open the output file");
  e.opened = true;
  if (avformat_write_header(e.fmt, nullptr) < 0) return Fail(error, "cannot write the header");

  e.frame = av_frame_alloc();
  e.pkt = av_packet_alloc();
  if (!e.frame || !e.pkt) return Fail(error, "out of memory");
  const int per = e.ctx->frame_size > 0 ? e.ctx->frame_size : 1152;
  e.frame->nb_samples = per;
  e.frame->format = e.ctx->sample_fmt;
  e.frame->sample_rate = rate;
  if (av_channel_layout_copy(&e.frame->ch_layout, &e.ctx->ch_layout) < 0 || av_frame_get_buffer(e.frame, 0) < 0)
    return Fail(error, "frame buffer");
  for (size_t pos = 0; pos < samples.size(); pos += size_t(per)) {
    if (av_frame_make_writable(e.frame) < 0) return Fail(error, "frame buffer");
    auto* dst = reinterpret_cast<short*>(e.frame->data[0]);
    const size_t n = std::min(samples.size() - pos, size_t(per));
    std::memcpy(dst, samples.data() + pos, n * sizeof(short));
    std::fill(dst + n, dst + per, short(0));
    e.frame->pts = int64_t(pos);
    if (!e.Send(e.frame)) return Fail(error, "encoding failed");
  }
  if (!e.Send(nullptr)) return Fail(error, "encoding failed");
  if (av_write_trailer(e.fmt) < 0) return Fail(error, "cannot write the trailer");
  return true;
}

}  // namespace tools
