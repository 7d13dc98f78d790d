/*
 * Encodes interleaved 16-bit samples to MP3 and joins the packets into one byte vector. Mp3Bytes
 * opens the encoder, feeds it one planar frame at a time and calls Drain after each, then flushes
 * and drains once more. Encoder frees the ffmpeg objects on every way out.
 */
#include "tools/lib/mp3_writer.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace quel::tools {

namespace {

struct Encoder {
  AVCodecContext* c = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  ~Encoder() {
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&c);
  }
};

void Drain(Encoder& e, std::vector<uint8_t>& out) {
  // Stops at the first result that is not a packet, be it a need for input, the end of the stream
  // or an error.
  while (avcodec_receive_packet(e.c, e.pkt) == 0) {
    out.insert(out.end(), e.pkt->data, e.pkt->data + e.pkt->size);
    av_packet_unref(e.pkt);
  }
}

}  // namespace

std::vector<uint8_t> Mp3Bytes(const std::vector<int16_t>& samples, int rate, int channels) {
  std::vector<uint8_t> out;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
  if (!codec || channels < 1 || channels > 2) return out;
  Encoder e;
  e.c = avcodec_alloc_context3(codec);
  if (!e.c) return out;
  e.c->sample_rate = rate;
  e.c->sample_fmt = AV_SAMPLE_FMT_S16P;
  e.c->bit_rate = 64000;
  av_channel_layout_default(&e.c->ch_layout, channels);
  if (avcodec_open2(e.c, codec, nullptr) < 0) return out;
  e.frame = av_frame_alloc();
  e.pkt = av_packet_alloc();
  if (!e.frame || !e.pkt) return {};
  const size_t frames = samples.size() / size_t(channels);
  const int step = e.c->frame_size > 0 ? e.c->frame_size : 1152;
  for (size_t at = 0; at < frames; at += size_t(step)) {
    // The last frame may be short: 3000 samples a channel with a step of 1152 go in as 1152, 1152
    // and 696.
    const int n = int(std::min(size_t(step), frames - at));
    // The encoder may keep the previous buffer, so each round drops it and allocates anew.
    av_frame_unref(e.frame);
    e.frame->nb_samples = n;
    e.frame->format = e.c->sample_fmt;
    av_channel_layout_copy(&e.frame->ch_layout, &e.c->ch_layout);
    if (av_frame_get_buffer(e.frame, 0) < 0) return {};
    for (int ch = 0; ch < channels; ++ch) {
      auto* plane = reinterpret_cast<int16_t*>(e.frame->extended_data[ch]);
      for (int i = 0; i < n; ++i) plane[i] = samples[(at + size_t(i)) * size_t(channels) + size_t(ch)];
    }
    if (avcodec_send_frame(e.c, e.frame) < 0) return {};
    Drain(e, out);
  }
  // Signals the end of input; without it the samples still buffered in the encoder would be lost.
  avcodec_send_frame(e.c, nullptr);
  Drain(e, out);
  return out;
}

}  // namespace quel::tools
