#include "netsource/pipeline/video_frame_decoder.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "codec/h264_kit.h"

namespace pipeline {

namespace {

using netlib::fourcc;

AVCodecID codecIdOf(netlib::FourCC c) {
    if (c == fourcc("DX50") || c == fourcc("MP4S")) return AV_CODEC_ID_MPEG4;
    if (c == fourcc("MPG1")) return AV_CODEC_ID_MPEG1VIDEO;
    if (c == fourcc("MPG2")) return AV_CODEC_ID_MPEG2VIDEO;
    if (c == fourcc("H263")) return AV_CODEC_ID_H263;
    if (c == fourcc("MJPG")) return AV_CODEC_ID_MJPEG;
    return AV_CODEC_ID_NONE;
}

// 16-byte aligned planes of one 4:2:0 picture.
struct WorkPlanes {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> storage;
    std::uint8_t *y = nullptr, *u = nullptr, *v = nullptr;

    void allocate(std::uint32_t w, std::uint32_t h) {
        width = w, height = h;
        const std::size_t ySize = (std::size_t(w) * h + 15) & ~std::size_t(15);
        const std::size_t cSize = (std::size_t(w / 2) * (h / 2) + 15) & ~std::size_t(15);
        storage.assign(ySize + 2 * cSize + 16, 0);
        auto base = reinterpret_cast<std::uintptr_t>(storage.data());
        y = storage.data() + ((16 - base % 16) % 16);
        u = y + ySize;
        v = u + cSize;
    }
    YuvPlanes planes() const { return YuvPlanes{y, u, v, width, width / 2, width, height}; }
};

}  // namespace

struct VideoFrameDecoder::Impl {
    netlib::FourCC codec = 0;
    std::uint32_t width = 0, height = 0;
    // H.264 kit
    Hi264DecHandle h264 = nullptr;
    HiDeinterlaceHandle deinterlacer = nullptr;
    std::uint32_t fieldWidth = 0, fieldHeight = 0;
    WorkPlanes frame;
    // libavcodec
    AVCodecContext* context = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    WorkPlanes converted;

    ~Impl() { close(); }

    void close() {
        if (h264) Hi264DecDestroy(h264), h264 = nullptr;
        if (deinterlacer) HI_ReleaseDeinterlace(deinterlacer), deinterlacer = nullptr;
        fieldWidth = fieldHeight = 0;
        if (context) avcodec_free_context(&context);
        if (picture) av_frame_free(&picture);
        if (packet) av_packet_free(&packet);
        if (scaler) sws_freeContext(scaler), scaler = nullptr;
        codec = 0;
    }

    bool openH264() {
        Hi264DecAttr attr{};
        attr.widthInMb = (width + 15) / 16;
        attr.heightInMb = (height + 15) / 16;
        attr.referenceBuffers = 2;
        h264 = Hi264DecCreate(&attr);
        return h264 != nullptr;
    }

    bool openAvcodec(AVCodecID id, bool lowDelay) {
        const AVCodec* dec = avcodec_find_decoder(id);
        if (!dec) return false;
        context = avcodec_alloc_context3(dec);
        picture = av_frame_alloc();
        packet = av_packet_alloc();
        if (!context || !picture || !packet) return false;
        context->width = int(width);
        context->height = int(height);
        context->thread_count = 1;
        context->err_recognition = 0;
        context->workaround_bugs = FF_BUG_AUTODETECT;
        if (lowDelay) context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        return avcodec_open2(context, dec, nullptr) == 0;
    }

    // A field goes through the deinterlacer; only a completed frame is handed on.
    int onH264Picture(const Hi264Picture& p, std::uint64_t index, const PictureSink& sink) {
        if (p.fieldIndicator == HI264_FRAME) {
            sink(YuvPlanes{p.y, p.u, p.v, p.yStride, p.uvStride, p.width & ~1u, p.height & ~1u}, index);
            return 1;
        }
        if (!deinterlacer || fieldWidth != p.width || fieldHeight != p.height) {
            if (deinterlacer) HI_ReleaseDeinterlace(deinterlacer), deinterlacer = nullptr;
            if (HI_InitDeinterlace(&deinterlacer, p.width, p.height, p.yStride, p.uvStride) != 0) {
                deinterlacer = nullptr;
                return 0;
            }
            fieldWidth = p.width, fieldHeight = p.height;
            frame.allocate(p.width, p.height * 2);
        }
        if (HI_Deinterlace(deinterlacer, &p, frame.y, frame.u, frame.v) != 1) return 0;
        sink(frame.planes(), index);
        return 1;
    }

    int decodeH264(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink) {
        int pictures = 0;
        Hi264Picture p{};
        int32_t r = Hi264DecFrame(h264, data, std::uint32_t(length), std::uint32_t(index), std::uint32_t(index >> 32), &p, 0);
        for (int guard = 0; guard < 64; ++guard) {
            if (r == HI264_PICTURE) pictures += onH264Picture(p, index, sink);
            else if (r != HI264_ASK_AGAIN) break;
            r = Hi264DecFrame(h264, nullptr, 0, 0, 0, &p, 0);
        }
        return pictures;
    }

    int onAvFrame(std::uint64_t fallbackIndex, const PictureSink& sink) {
        const std::uint32_t w = std::uint32_t(picture->width) & ~1u, h = std::uint32_t(picture->height) & ~1u;
        if (w == 0 || h == 0) return 0;
        const std::uint64_t index = picture->pts != AV_NOPTS_VALUE ? std::uint64_t(picture->pts) : fallbackIndex;
        const auto fmt = AVPixelFormat(picture->format);
        if (fmt == AV_PIX_FMT_YUV420P || fmt == AV_PIX_FMT_YUVJ420P) {
            sink(YuvPlanes{picture->data[0], picture->data[1], picture->data[2], std::uint32_t(picture->linesize[0]),
                           std::uint32_t(picture->linesize[1]), w, h},
                 index);
            return 1;
        }
        scaler = sws_getCachedContext(scaler, int(w), int(h), fmt, int(w), int(h), AV_PIX_FMT_YUV420P, SWS_POINT,
                                      nullptr, nullptr, nullptr);
        if (!scaler) return 0;
        if (converted.width != w || converted.height != h) converted.allocate(w, h);
        std::uint8_t* dst[4] = {converted.y, converted.u, converted.v, nullptr};
        int dstStride[4] = {int(w), int(w / 2), int(w / 2), 0};
        sws_scale(scaler, picture->data, picture->linesize, 0, int(h), dst, dstStride);
        sink(converted.planes(), index);
        return 1;
    }

    int decodeAvcodec(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink) {
        if (length == 0 || length > 0x7FFFFFFF) return 0;
        // The decoder may read past the end: give it a padded copy.
        if (av_new_packet(packet, int(length)) != 0) return 0;
        std::memcpy(packet->data, data, length);
        packet->pts = std::int64_t(index);
        const int sent = avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        if (sent < 0) return 0;
        int pictures = 0;
        while (avcodec_receive_frame(context, picture) == 0) {
            pictures += onAvFrame(index, sink);
            av_frame_unref(picture);
        }
        return pictures;
    }
};

VideoFrameDecoder::VideoFrameDecoder() : impl_(std::make_unique<Impl>()) {}
VideoFrameDecoder::~VideoFrameDecoder() = default;

bool VideoFrameDecoder::isKnownCoding(netlib::FourCC codec) {
    return codec == fourcc("H264") || codecIdOf(codec) != AV_CODEC_ID_NONE;
}

bool VideoFrameDecoder::holdsPicturesBack(netlib::FourCC codec) {
    return codec == fourcc("MPG1") || codec == fourcc("MPG2");
}

bool VideoFrameDecoder::open(netlib::FourCC codec, std::uint32_t width, std::uint32_t height, bool noBPictures) {
    impl_->close();
    impl_->width = width, impl_->height = height;
    bool ok = false;
    if (width > 0 && height > 0 && width <= 4096 && height <= 4096) {
        if (codec == fourcc("H264")) ok = impl_->openH264();
        else if (codecIdOf(codec) != AV_CODEC_ID_NONE)
            ok = impl_->openAvcodec(codecIdOf(codec), noBPictures && holdsPicturesBack(codec));
    }
    if (!ok) {
        impl_->close();
        return false;
    }
    impl_->codec = codec;
    return true;
}

void VideoFrameDecoder::close() { impl_->close(); }
bool VideoFrameDecoder::isOpen() const { return impl_->h264 || impl_->context; }
// libavcodec carries the index as the packet's time stamp; the kit's pictures come out of the
// call that decoded their input, so that call's index is theirs.
bool VideoFrameDecoder::pairsByIndex() const { return true; }

int VideoFrameDecoder::decode(const std::uint8_t* data, std::size_t length, std::uint64_t index, const PictureSink& sink) {
    if (!data || length == 0) return 0;
    if (impl_->h264) return impl_->decodeH264(data, length, index, sink);
    if (impl_->context) return impl_->decodeAvcodec(data, length, index, sink);
    return 0;
}

}  // namespace pipeline
