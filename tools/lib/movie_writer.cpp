/*
 * Encodes raw RGB frames and 16-bit samples into an AVI through ffmpeg. WriteEncodedAvi checks the
 * input, sets up each encoder between OpenEncoder and Finish, then opens the file and writes
 * header, video, sound and trailer in that order. WriteVideo and WriteAudio pass their frames to
 * Encode, which moves finished packets to the muxer. One Output holds the shared ffmpeg objects.
 */
#include "tools/lib/movie_writer.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace quel::tools {

namespace {

// Owns the ffmpeg objects, so every early return in WriteEncodedAvi releases what exists by then.
// The streams belong to oc and are not freed separately.
struct Output {
  AVFormatContext* oc = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* vst = nullptr;
  AVStream* ast = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  SwsContext* sws = nullptr;
  ~Output() {
    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    // The file handle is reached through oc, so it must be closed before oc is freed.
    if (oc && oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
  }
};

// Sends one frame (null to flush) and writes every packet it gives.
bool Encode(Output& o, AVCodecContext* c, AVStream* st, const AVFrame* f) {
  if (avcodec_send_frame(c, f) < 0) return false;
  for (;;) {
    const int r = avcodec_receive_packet(c, o.pkt);
    // Neither code is an error: EAGAIN means the encoder wants another frame first, EOF that a
    // flush has given its last packet.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // The encoder counts in its own time base, but the muxer may have chosen another for the
    // stream when the header was written.
    av_packet_rescale_ts(o.pkt, c->time_base, st->time_base);
    o.pkt->stream_index = st->index;
    // This call takes over the packet's reference and leaves it blank, so no unref is needed
    // before the next round.
    if (av_interleaved_write_frame(o.oc, o.pkt) < 0) return false;
  }
}

// Only allocates the context; the caller fills in size, rate and format before Finish opens it.
AVCodecContext* OpenEncoder(Output& o, AVCodecID id, AVStream** st) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return nullptr;
  *st = avformat_new_stream(o.oc, nullptr);
  return *st ? avcodec_alloc_context3(codec) : nullptr;
}

bool Finish(Output& o, AVCodecContext* c, AVStream* st) {
  // Must be set before the encoder opens, because it decides whether the codec headers go into
  // extradata.
  if (o.oc->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(c, c->codec, nullptr) < 0) return false;
  // Copied after opening, when the encoder has filled in its final parameters.
  if (avcodec_parameters_from_context(st->codecpar, c) < 0) return false;
  st->time_base = c->time_base;
  return true;
}

bool WriteVideo(Output& o, const AviMovie& m) {
  for (size_t k = 0; k < m.frames.size(); ++k) {
    if (m.frames[k].size() < size_t(m.width) * size_t(m.height) * 3) return false;
    // The encoder may still hold a reference to the previous picture; this gives the frame its own
    // buffer before it is overwritten.
    if (av_frame_make_writable(o.frame) < 0) return false;
    const uint8_t* src[1] = {m.frames[k].data()};
    const int stride[1] = {m.width * 3};
    sws_scale(o.sws, src, stride, 0, m.height, o.frame->data, o.frame->linesize);
    // One tick is 1 / fps second, so the frame number is the timestamp.
    o.frame->pts = int64_t(k);
    if (!Encode(o, o.video, o.vst, o.frame)) return false;
  }
  // A null frame makes the encoder hand over the packets it is still holding.
  return Encode(o, o.video, o.vst, nullptr);
}

bool WriteAudio(Output& o, const AviMovie& m) {
  AVCodecContext* c = o.audio;
  const int channels = m.audioFormat.channels;
  // Counts samples per channel, as do at, step and the timestamps.
  const size_t total = m.audio.size() / size_t(channels);
  const int step = c->frame_size > 0 ? c->frame_size : 1152;
  AVFrame* f = av_frame_alloc();
  if (!f) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < total; at += size_t(step)) {
    // Lets go of the last buffer, which the encoder may still be using, before a new one is
    // allocated.
    av_frame_unref(f);
    f->nb_samples = step;  // the last frame is padded with silence
    f->format = c->sample_fmt;
    f->sample_rate = c->sample_rate;
    av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
    if (av_frame_get_buffer(f, 0) < 0) {
      ok = false;
      break;
    }
    for (int ch = 0; ch < channels; ++ch) {
      auto* plane = reinterpret_cast<int16_t*>(f->extended_data[ch]);
      for (int i = 0; i < step; ++i) {
        const size_t s = at + size_t(i);
        // Splits interleaved samples into one plane a channel: in stereo, sample 3 of channel 1
        // comes from index 3 * 2 + 1 = 7.
        plane[i] = s < total ? m.audio[s * size_t(channels) + size_t(ch)] : 0;
      }
    }
    f->pts = int64_t(at);
    ok = Encode(o, c, o.ast, f);
  }
  // f is not part of Output, so failures in the loop leave through here instead of returning.
  av_frame_free(&f);
  return ok && Encode(o, c, o.ast, nullptr);
}

}  // namespace

bool WriteEncodedAvi(const std::string& path, const AviMovie& m) {
  // The OR has its low bit set if either size is odd; YUV 4:2:0 stores colour at half width and
  // height.
  if (m.width <= 0 || m.height <= 0 || (m.width | m.height) & 1 || m.fps <= 0 || m.frames.empty()) return false;
  const bool sound = !m.audio.empty();
  if (sound && (m.audioFormat.channels < 1 || m.audioFormat.channels > 2 || m.audioFormat.bits != 16)) return false;
  Output o;
  if (avformat_alloc_output_context2(&o.oc, nullptr, "avi", path.c_str()) < 0 || !o.oc) return false;

  o.video = OpenEncoder(o, AV_CODEC_ID_MPEG4, &o.vst);
  if (!o.video) return false;
  o.video->width = m.width;
  o.video->height = m.height;
  o.video->time_base = {1, m.fps};
  o.video->framerate = {m.fps, 1};
  o.video->pix_fmt = AV_PIX_FMT_YUV420P;
  o.video->bit_rate = 400000;
  o.video->gop_size = 12;
  if (!Finish(o, o.video, o.vst)) return false;
  o.vst->avg_frame_rate = {m.fps, 1};

  if (sound) {
    o.audio = OpenEncoder(o, AV_CODEC_ID_MP3, &o.ast);
    if (!o.audio) return false;
    o.audio->sample_rate = m.audioFormat.rate;
    o.audio->sample_fmt = AV_SAMPLE_FMT_S16P;
    o.audio->bit_rate = 64000;
    o.audio->time_base = {1, m.audioFormat.rate};
    av_channel_layout_default(&o.audio->ch_layout, m.audioFormat.channels);
    if (!Finish(o, o.audio, o.ast)) return false;
  }

  o.frame = av_frame_alloc();
  o.pkt = av_packet_alloc();
  if (!o.frame || !o.pkt) return false;
  o.frame->format = AV_PIX_FMT_YUV420P;
  o.frame->width = m.width;
  o.frame->height = m.height;
  if (av_frame_get_buffer(o.frame, 0) < 0) return false;
  o.sws = sws_getContext(m.width, m.height, AV_PIX_FMT_RGB24, m.width, m.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                         nullptr, nullptr, nullptr);
  if (!o.sws) return false;

  // Opened only once the encoders and scaler are ready, so a missing encoder does not touch an
  // existing file.
  if (avio_open(&o.oc->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(o.oc, nullptr) < 0) return false;
  if (!WriteVideo(o, m) || (sound && !WriteAudio(o, m))) return false;
  return av_write_trailer(o.oc) == 0;
}

}  // namespace quel::tools
