// Result codes and graph event codes of the media layer.
#pragma once

#include "com/hresult.h"

namespace media {

using com::hr;
inline constexpr com::HRESULT VFW_E_INVALIDMEDIATYPE = hr(0x80040200);
inline constexpr com::HRESULT VFW_E_ALREADY_CONNECTED = hr(0x80040204);
inline constexpr com::HRESULT VFW_E_NO_ACCEPTABLE_TYPES = hr(0x80040207);
inline constexpr com::HRESULT VFW_E_INVALID_DIRECTION = hr(0x80040208);
inline constexpr com::HRESULT VFW_E_NOT_CONNECTED = hr(0x80040209);
inline constexpr com::HRESULT VFW_E_NO_ALLOCATOR = hr(0x8004020A);
inline constexpr com::HRESULT VFW_E_BUFFER_OVERFLOW = hr(0x8004020E);
inline constexpr com::HRESULT VFW_E_NOT_COMMITTED = hr(0x80040211);
inline constexpr com::HRESULT VFW_E_SIZENOTSET = hr(0x80040212);
inline constexpr com::HRESULT VFW_E_NO_CLOCK = hr(0x80040213);
inline constexpr com::HRESULT VFW_E_NOT_FOUND = hr(0x80040216);
inline constexpr com::HRESULT VFW_E_CANNOT_CONNECT = hr(0x80040217);
inline constexpr com::HRESULT VFW_E_CANNOT_RENDER = hr(0x80040218);
inline constexpr com::HRESULT VFW_E_NOT_STOPPED = hr(0x80040224);
inline constexpr com::HRESULT VFW_E_WRONG_STATE = hr(0x80040227);
inline constexpr com::HRESULT VFW_E_TYPE_NOT_ACCEPTED = hr(0x8004022A);
inline constexpr com::HRESULT VFW_E_NOT_IN_GRAPH = hr(0x8004025F);
inline constexpr com::HRESULT VFW_E_UNSUPPORTED_STREAM = hr(0x80040265);
inline constexpr com::HRESULT VFW_E_NOT_PAUSED = hr(0x80040228);
inline constexpr com::HRESULT VFW_E_TIME_EXPIRED = hr(0x8004025B);
inline constexpr com::HRESULT VFW_S_STATE_INTERMEDIATE = hr(0x00040237);
inline constexpr com::HRESULT VFW_S_DUPLICATE_NAME = hr(0x0004022D);
inline constexpr com::HRESULT VFW_E_DUPLICATE_NAME = hr(0x8004028E);

// Graph events (IMediaEvent::GetEvent codes).
inline constexpr long EC_COMPLETE = 0x01;
inline constexpr long EC_USERABORT = 0x02;
inline constexpr long EC_ERRORABORT = 0x03;
inline constexpr long EC_REPAINT = 0x05;
inline constexpr long EC_STREAM_ERROR_STOPPED = 0x06;
inline constexpr long EC_STREAM_ERROR_STILLPLAYING = 0x07;
inline constexpr long EC_VIDEO_SIZE_CHANGED = 0x0A;
inline constexpr long EC_CLOCK_CHANGED = 0x0D;
inline constexpr long EC_PAUSED = 0x0E;
inline constexpr long EC_FULLSCREEN_LOST = 0x12;
inline constexpr long EC_USER = 0x8000;

}  // namespace media
