/*
 * Decodes a sound file in one go and shares the result between callers. DecodeAudioFile sends the
 * packets of one stream through the decoder and each frame through the resampler into a growing
 * Pcm, then flushes both. DecodeAudioCached sits on top: weak references find a sound that someone
 * still holds, and a short queue of strong ones keeps recent sounds alive. One mutex guards both
 * and stays locked during a decode, so two threads asking for the same new sound do not both
 * decode it.
 */
#include "media/audio_decode.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace plat::media {

// The log level is global to the process, so setting it once covers the sound and the movie code.
void QuietFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

namespace {

// Owns the ffmpeg objects of one decode. The free calls accept null, so each early return in
// DecodeAudioFile releases just what was made up to then.
struct Decoding {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* pkt = nullptr;
  AVFrame* frame = nullptr;
  ~Decoding() {
    av_frame_free(&frame);
    av_packet_free(&pkt);
    swr_free(&swr);
    avcodec_free_context(&codec);
    avformat_close_input(&fmt);
  }
};

PcmPtr Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return nullptr;
}

// Converts one decoded frame (or flushes the resampler with frame == null).
bool Append(Decoding& d, const AVFrame* frame, Pcm& out, size_t maxSamples) {
  const int inCount = frame ? frame->nb_samples : 0;
  // This is an upper bound that includes samples waiting inside the resampler. The buffer grows to
  // it and is cut back to what was written: with two channels, a bound of 1100 and 1024 converted,
  // 2200 values are added and 2048 stay.
  const int room = swr_get_out_samples(d.swr, inCount);
  if (room <= 0) return true;
  const size_t at = out.samples.size();
  out.samples.resize(at + size_t(room) * size_t(out.channels));
  uint8_t* dst = reinterpret_cast<uint8_t*>(out.samples.data() + at);
  const int got =
      swr_convert(d.swr, &dst, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inCount);
  out.samples.resize(at + size_t(got > 0 ? got : 0) * size_t(out.channels));
  // False tells the caller to stop, here because the limit is reached and below because the
  // conversion failed.
  if (out.samples.size() >= maxSamples) {
    out.samples.resize(maxSamples);
    return false;
  }
  return got >= 0;
}

}  // namespace

PcmPtr DecodeAudioFile(const std::string& realPath, int rate, int channels, std::string* error) {
  QuietFfmpegLog();
  Decoding d;
  if (avformat_open_input(&d.fmt, realPath.c_str(), nullptr, nullptr) < 0) return Fail(error, "cannot open the file");
  if (avformat_find_stream_info(d.fmt, nullptr) < 0) return Fail(error, "unreadable stream headers");
  const AVCodec* dec = nullptr;
  const int si = av_find_best_stream(d.fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
  if (si < 0 || !dec) return Fail(error, "no audio stream with a known decoder");
  d.codec = avcodec_alloc_context3(dec);
  if (!d.codec || avcodec_parameters_to_context(d.codec, d.fmt->streams[si]->codecpar) < 0 ||
      avcodec_open2(d.codec, dec, nullptr) < 0)
    return Fail(error, "the audio decoder does not open");
  if (d.codec->sample_rate <= 0 || d.codec->ch_layout.nb_channels <= 0)
    return Fail(error, "audio stream without a rate or channels");

  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels);
  const int made = swr_alloc_set_opts2(&d.swr, &outLayout, AV_SAMPLE_FMT_S16, rate, &d.codec->ch_layout,
                                       d.codec->sample_fmt, d.codec->sample_rate, 0, nullptr);
  // The resampler's options hold their own copy of the layout, so this one can go.
  av_channel_layout_uninit(&outLayout);
  if (made < 0 || swr_init(d.swr) < 0) return Fail(error, "the resampler does not accept the stream's format");

  auto out = std::make_shared<Pcm>();
  out->rate = rate;
  out->channels = channels;
  // Counts single values, not moments in time: 1200 seconds at 44100 Hz in stereo make 105840000.
  const size_t maxSamples = size_t(kMaxDecodedSeconds) * size_t(rate) * size_t(channels);
  d.pkt = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.pkt || !d.frame) return Fail(error, "out of memory");

  bool room = true;
  // A packet may yield several frames or none, so this reads until the decoder has no more to
  // give.
  auto drain = [&] {
    while (room && avcodec_receive_frame(d.codec, d.frame) == 0) {
      room = Append(d, d.frame, *out, maxSamples);
      av_frame_unref(d.frame);
    }
  };
  while (room && av_read_frame(d.fmt, d.pkt) >= 0) {
    // A packet that the decoder refuses is dropped and reading goes on with the next.
    if (d.pkt->stream_index == si && avcodec_send_packet(d.codec, d.pkt) >= 0) drain();
    av_packet_unref(d.pkt);
  }
  if (room) {
    // A null packet makes the decoder hand out the frames it still holds back.
    avcodec_send_packet(d.codec, nullptr);
    drain();
  }
  // Fetches the tail that the resampler keeps when the rates differ; without it the sound would
  // end slightly early.
  if (room) Append(d, nullptr, *out, maxSamples);
  out->samples.shrink_to_fit();
  return out;
}

namespace {

// Size and modification time are part of the key, so a file replaced under the same path is
// decoded again.
struct CacheKey {
  std::string path;
  int rate, channels;
  int64_t size, mtime;
  auto operator<=>(const CacheKey&) const = default;
};

std::mutex g_cacheMutex;
// Weak, so that an entry alone does not keep samples in memory.
std::map<CacheKey, std::weak_ptr<const Pcm>> g_cache;
std::deque<PcmPtr> g_recent;

}  // namespace

PcmPtr DecodeAudioCached(const std::string& realPath, int rate, int channels, bool keep, std::string* error) {
  struct stat st {};
  if (stat(realPath.c_str(), &st) != 0) return Fail(error, "cannot open the file");
  const CacheKey key{realPath, rate, channels, int64_t(st.st_size),
                     int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  std::lock_guard lock(g_cacheMutex);
  if (auto it = g_cache.find(key); it != g_cache.end()) {
    if (auto hit = it->second.lock()) {
      // A sound already in the queue is not added twice, as a second copy would push out the other
      // one.
      if (keep && std::find(g_recent.begin(), g_recent.end(), hit) == g_recent.end()) {
        g_recent.push_back(hit);
        if (g_recent.size() > 2) g_recent.pop_front();
      }
      return hit;
    }
  }
  PcmPtr pcm = DecodeAudioFile(realPath, rate, channels, error);
  if (!pcm) return nullptr;
  // Sweeps out entries whose sound is gone, so the map does not grow with every file ever played.
  for (auto it = g_cache.begin(); it != g_cache.end();) it = it->second.expired() ? g_cache.erase(it) : std::next(it);
  g_cache[key] = pcm;
  if (keep) {
    g_recent.push_back(pcm);
    if (g_recent.size() > 2) g_recent.pop_front();
  }
  return pcm;
}

// Callers that hold a sound keep it; the next request for it decodes the file anew.
void ClearAudioCache() {
  std::lock_guard lock(g_cacheMutex);
  g_cache.clear();
  g_recent.clear();
}

}  // namespace plat::media
