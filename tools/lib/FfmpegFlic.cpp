/*
 * Decodes a FLIC file from memory with ffmpeg, which reads it through the ReadMem and SeekMem
 * callbacks instead of from disk. Packets go to the decoder one at a time and its frames are
 * drained after each, then once more after the end. Success and failure both leave through the
 * same release code.
 */
#include "tools/lib/FfmpegFlic.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace quel::tools {
namespace {

struct Memory {
  const std::vector<uint8_t>* data;
  int64_t pos = 0;
};

int ReadMem(void* opaque, uint8_t* buf, int n) {
  auto* m = static_cast<Memory*>(opaque);
  int64_t left = int64_t(m->data->size()) - m->pos;
  if (left <= 0) return AVERROR_EOF;
  int k = int(std::min<int64_t>(left, n));
  std::memcpy(buf, m->data->data() + m->pos, size_t(k));
  m->pos += k;
  return k;
}

int64_t SeekMem(void* opaque, int64_t off, int whence) {
  auto* m = static_cast<Memory*>(opaque);
  int64_t size = int64_t(m->data->size());
  // ffmpeg may add the force flag to whence, so it is masked out; AVSEEK_SIZE asks for the length
  // and must not move the position.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: m->pos = off; break;
    case SEEK_CUR: m->pos += off; break;
    case SEEK_END: m->pos = size + off; break;
    default: return -1;
  }
  return m->pos;
}

}  // namespace

// New frames are appended, and those decoded before a failure stay in the list. With keepPixels
// false the list is not touched.
bool FfmpegDecodeFlic(const std::vector<uint8_t>& file, std::vector<FfmpegFlicFrame>* frames, std::string* error,
                      bool keepPixels) {
  Memory mem{&file};
  AVFormatContext* fmt = avformat_alloc_context();
  const int kBuf = 1 << 16;
  auto* buf = static_cast<uint8_t*>(av_malloc(kBuf));
  AVIOContext* io = avio_alloc_context(buf, kBuf, 0, &mem, ReadMem, nullptr, SeekMem);
  fmt->pb = io;
  fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVCodecContext* dec = nullptr;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frm = av_frame_alloc();
  bool ok = false;
  auto fail = [&](const char* why) {
    if (error) *error = why;
  };
  auto take = [&]() {
    while (avcodec_receive_frame(dec, frm) == 0) {
      if (keepPixels) {
        FfmpegFlicFrame f;
        f.width = frm->width;
        f.height = frm->height;
        f.linesize = frm->linesize[0];
        f.pixels.resize(size_t(f.width) * f.height);
        // ffmpeg's rows may be padded to linesize bytes, so they are copied one by one into a
        // buffer without gaps.
        for (int y = 0; y < f.height; ++y)
          std::memcpy(&f.pixels[size_t(y) * f.width], frm->data[0] + size_t(y) * frm->linesize[0], size_t(f.width));
        std::memcpy(f.palette.data(), frm->data[1], 1024);
        frames->push_back(std::move(f));
      }
      av_frame_unref(frm);
    }
  };
  do {
    if (avformat_open_input(&fmt, nullptr, av_find_input_format("flic"), nullptr) < 0) {
      // A failed open has already freed the context, so nothing is left for the close below.
      fmt = nullptr;
      fail("ffmpeg refused the file");
      break;
    }
    if (fmt->nb_streams < 1) {
      fail("no video stream");
      break;
    }
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_FLIC);
    dec = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(dec, fmt->streams[0]->codecpar) < 0 || avcodec_open2(dec, codec, nullptr) < 0) {
      fail("cannot open the FLIC decoder");
      break;
    }
    ok = true;
    while (av_read_frame(fmt, pkt) >= 0) {
      if (pkt->stream_index == 0 && avcodec_send_packet(dec, pkt) < 0) {
        fail("decoder rejected a frame");
        ok = false;
      }
      av_packet_unref(pkt);
      if (!ok) break;
      take();
    }
    if (ok) {
      // A null packet tells the decoder that the input has ended, so it gives out any frames it
      // still holds.
      avcodec_send_packet(dec, nullptr);
      take();
    }
  } while (false);
  av_frame_free(&frm);
  av_packet_free(&pkt);
  avcodec_free_context(&dec);
  avformat_close_input(&fmt);
  if (io) {
    // ffmpeg may have replaced the buffer, so it is freed through io and not through buf.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
  return ok;
}

}  // namespace quel::tools
