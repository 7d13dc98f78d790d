/*
 * Delivers movie pictures by time, decoded from a file with ffmpeg or generated from a
 * FakeMovieDesc. The caller opens a source and then passes a time to AdvanceTo, which draws the
 * picture due into the caller's 16-bit buffer and tells whether it changed. FfmpegMovie decodes
 * one frame ahead, so it can see whether the next picture is due yet. It only moves forward: an
 * earlier time than before brings no new picture.
 */
#include "media/movie_source.h"

#include <cstring>

#include "media/audio_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace plat::media {

namespace {

// Times in this code count units of 100 ns, so one millisecond is 10000.
constexpr AVRational k100ns{1, 10000000};

class FfmpegMovie final : public MovieSource {
 public:
  // Also runs after a failed Open; the free calls accept members that are still null.
  ~FfmpegMovie() override {
    sws_freeContext(sws_);
    av_frame_free(&pending_);
    av_frame_free(&current_);
    av_packet_free(&pkt_);
    avcodec_free_context(&codec_);
    avformat_close_input(&fmt_);
  }

  bool Open(const std::string& path, std::string* error) {
    QuietFfmpegLog();
    auto fail = [&](const char* why) {
      if (error) *error = why;
      return false;
    };
    if (avformat_open_input(&fmt_, path.c_str(), nullptr, nullptr) < 0) return fail("cannot open the file");
    if (avformat_find_stream_info(fmt_, nullptr) < 0) return fail("unreadable stream headers");
    const AVCodec* dec = nullptr;
    stream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    if (stream_ < 0 || !dec) return fail("no video stream with a known decoder");
    AVStream* st = fmt_->streams[stream_];
    codec_ = avcodec_alloc_context3(dec);
    if (!codec_ || avcodec_parameters_to_context(codec_, st->codecpar) < 0 || avcodec_open2(codec_, dec, nullptr) < 0)
      return fail("the video decoder does not open");
    w_ = codec_->width;
    h_ = codec_->height;
    if (w_ <= 0 || h_ <= 0 || w_ > kMaxMovieSide || h_ > kMaxMovieSide) return fail("bad frame size");
    tb_ = st->time_base;
    // Taken off each timestamp, so a stream whose stamps begin at five seconds still plays from 0.
    start_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
    // Length of one frame: 30 frames a second give 333333 units. Without a usable rate 400000 is
    // assumed, which is 40 ms.
    frameLen_ = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), k100ns) : 400000;
    // The stream's own length is preferred. The container's is in microseconds, hence the factor
    // of ten, and with neither known the duration stays 0.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
      duration_ = av_rescale_q(st->duration, tb_, k100ns);
    else if (fmt_->duration != AV_NOPTS_VALUE && fmt_->duration > 0)
      duration_ = fmt_->duration * 10;
    pkt_ = av_packet_alloc();
    pending_ = av_frame_alloc();
    current_ = av_frame_alloc();
    if (!pkt_ || !pending_ || !current_) return fail("out of memory");
    return true;
  }

  int Width() const override { return w_; }
  int Height() const override { return h_; }
  int64_t Duration() const override { return duration_; }

  // Passes over every frame due by t but converts only the last. With frames at 0, 400000, 800000
  // and 1200000, a first call with t = 900000 draws the third and leaves the fourth pending. On
  // false the buffer is untouched.
  bool AdvanceTo(int64_t t, uint8_t* dst, int pitch, bool is565) override {
    bool fresh = false;
    for (;;) {
      if (!havePending_ && !Decode()) break;
      if (pendingPts_ > t && delivered_) break;
      // The first frame shows from time 0 even if it is stamped later.
      av_frame_unref(current_);
      // Hands the picture over without copying and leaves pending_ blank for the decoder. The
      // target must be released first, as the move would overwrite its references.
      av_frame_move_ref(current_, pending_);
      lastEnd_ = pendingPts_ + frameLen_;
      havePending_ = false;
      delivered_ = true;
      fresh = true;
    }
    if (fresh) Convert(dst, pitch, is565);
    return fresh;
  }

  // Reaching the end of the stream is not enough: the last picture stays up for its full length.
  bool Exhausted(int64_t t) const override { return eof_ && !havePending_ && t >= lastEnd_; }

 private:
  // Decodes the next frame into pending_; false at the end of the stream.
  bool Decode() {
    while (!eof_) {
      // The decoder is asked first, and packets are read only when it wants more input.
      const int r = avcodec_receive_frame(codec_, pending_);
      if (r == 0) {
        const int64_t ts = pending_->best_effort_timestamp;
        // A frame without a timestamp follows directly on the end of the last one delivered.
        pendingPts_ = ts == AV_NOPTS_VALUE ? lastEnd_ : av_rescale_q(ts - start_, tb_, k100ns);
        havePending_ = true;
        return true;
      }
      if (r == AVERROR_EOF) {
        eof_ = true;
        break;
      }
      if (r != AVERROR(EAGAIN)) {  // a broken decoder state ends the movie
        eof_ = true;
        break;
      }
      // Once flushed, the decoder can get no more input, so a further request for some ends the
      // movie instead of looping forever.
      if (flushed_) {
        eof_ = true;
        break;
      }
      // Feed packets until the decoder takes one (damaged ones are skipped).
      bool fed = false;
      while (!fed) {
        if (av_read_frame(fmt_, pkt_) < 0) {
          // The null packet releases frames the decoder still holds; the outer loop then collects
          // them one by one.
          avcodec_send_packet(codec_, nullptr);
          flushed_ = true;
          break;
        }
        if (pkt_->stream_index == stream_) fed = avcodec_send_packet(codec_, pkt_) >= 0;
        av_packet_unref(pkt_);
      }
    }
    return false;
  }

  void Convert(uint8_t* dst, int pitch, bool is565) {
    const auto fmt = AVPixelFormat(current_->format);
    const AVPixelFormat out = is565 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
    // The scaler is reused from frame to frame and rebuilt when the picture's size or format or
    // the wanted pixel layout changes. Its output stays w_ by h_, so a size change within the
    // stream still fits the caller's buffer.
    if (!sws_ || swsW_ != current_->width || swsH_ != current_->height || swsFmt_ != fmt || swsOut_ != out) {
      sws_freeContext(sws_);
      sws_ = sws_alloc_context();
      if (!sws_) return;
      av_opt_set_int(sws_, "srcw", current_->width, 0);
      av_opt_set_int(sws_, "srch", current_->height, 0);
      av_opt_set_int(sws_, "src_format", fmt, 0);
      av_opt_set_int(sws_, "dstw", w_, 0);
      av_opt_set_int(sws_, "dsth", h_, 0);
      av_opt_set_int(sws_, "dst_format", out, 0);
      av_opt_set_int(sws_, "sws_flags", SWS_POINT, 0);
      av_opt_set(sws_, "sws_dither", "none", 0);  // the same pixels on every run
      if (sws_init_context(sws_, nullptr, nullptr) < 0) {
        sws_freeContext(sws_);
        // Null makes the next frame try to build the scaler again.
        sws_ = nullptr;
        return;
      }
      swsW_ = current_->width;
      swsH_ = current_->height;
      swsFmt_ = fmt;
      swsOut_ = out;
    }
    // Packed 16-bit pixels use a single plane, so the other entries stay empty.
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    int pitches[4] = {pitch, 0, 0, 0};
    sws_scale(sws_, current_->data, current_->linesize, 0, current_->height, planes, pitches);
  }

  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* pkt_ = nullptr;
  AVFrame* pending_ = nullptr;
  AVFrame* current_ = nullptr;
  SwsContext* sws_ = nullptr;
  int swsW_ = 0, swsH_ = 0;
  AVPixelFormat swsFmt_ = AV_PIX_FMT_NONE, swsOut_ = AV_PIX_FMT_NONE;
  int stream_ = -1;
  int w_ = 0, h_ = 0;
  AVRational tb_{1, 1};
  int64_t start_ = 0;
  int64_t frameLen_ = 0;
  int64_t duration_ = 0;
  int64_t pendingPts_ = 0;
  int64_t lastEnd_ = 0;
  bool havePending_ = false;
  bool delivered_ = false;
  bool eof_ = false;
  bool flushed_ = false;
};

// Fills each picture with one value, its index plus one, so a reader of the pixels can tell which
// frame is shown.
class FakeMovie final : public MovieSource {
 public:
  explicit FakeMovie(const FakeMovieDesc& s) : s_(s) {}
  int Width() const override { return s_.width; }
  int Height() const override { return s_.height; }
  // Ten frames of 40 ms give 4000000 units.
  int64_t Duration() const override { return int64_t(s_.frames) * s_.ms * 10000; }
  bool AdvanceTo(int64_t t, uint8_t* dst, int pitch, bool) override {
    if (s_.frames <= 0) return false;
    // With 40 ms frames, t = 900000 gives index 2 and so pixel value 3. Later times hold the last
    // frame and negative ones show the first.
    int64_t k = s_.ms > 0 ? t / (int64_t(s_.ms) * 10000) : 0;
    if (k >= s_.frames) k = s_.frames - 1;
    if (k < 0) k = 0;
    if (k == shown_) return false;
    shown_ = k;
    const auto px = uint16_t(k + 1);
    for (int y = 0; y < s_.height; ++y) {
      auto* row = reinterpret_cast<uint16_t*>(dst + ptrdiff_t(y) * pitch);
      for (int x = 0; x < s_.width; ++x) row[x] = px;
    }
    return true;
  }
  bool Exhausted(int64_t t) const override { return t >= Duration(); }

 private:
  FakeMovieDesc s_;
  // Matches no index, so the first call draws even frame 0.
  int64_t shown_ = -1;
};

}  // namespace

std::unique_ptr<MovieSource> OpenMovieFile(const std::string& realPath, std::string* error) {
  auto m = std::make_unique<FfmpegMovie>();
  if (!m->Open(realPath, error)) return nullptr;
  return m;
}

std::unique_ptr<MovieSource> OpenFakeMovie(const FakeMovieDesc& desc) {
  // Applies the same size limits as for real files.
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxMovieSide || desc.height > kMaxMovieSide) return nullptr;
  return std::make_unique<FakeMovie>(desc);
}

}  // namespace plat::media
