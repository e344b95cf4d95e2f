// Class ids of the graph manager and the stock filters, and the names the system knows them by.
#pragma once

#include "com/guid.h"

namespace media {

using com::makeGuid;

inline constexpr com::CLSID CLSID_FilterGraph = makeGuid("{E436EBB3-524F-11CE-9F53-0020AF0BA770}");
inline constexpr com::CLSID CLSID_SystemClock = makeGuid("{E436EBB1-524F-11CE-9F53-0020AF0BA770}");
inline constexpr com::CLSID CLSID_AsyncReader = makeGuid("{E436EBB5-524F-11CE-9F53-0020AF0BA770}");
inline constexpr com::CLSID CLSID_AviSplitter = makeGuid("{1B544C20-FD0B-11CE-8C63-00AA0044B51E}");
inline constexpr com::CLSID CLSID_ACMWrapper = makeGuid("{6A08CF80-0E18-11CF-A24D-0020AFD79767}");
inline constexpr com::CLSID CLSID_VideoMixingRenderer9 = makeGuid("{51B4ABF3-748F-4E3B-A276-C828330E926A}");
inline constexpr com::CLSID CLSID_VideoMixingRenderer = makeGuid("{B87BEB7B-8D29-423F-AE4D-6582C10175AC}");
inline constexpr com::CLSID CLSID_VideoRenderer = makeGuid("{70E102B0-5556-11CE-97C0-00AA0055595A}");
inline constexpr com::CLSID CLSID_DSoundRender = makeGuid("{79376820-07D0-11CF-A24D-0020AFD79767}");
inline constexpr com::CLSID CLSID_AudioRender = makeGuid("{E30629D1-27E5-11CE-875D-00608CB78066}");
inline constexpr com::CLSID CLSID_MjpegDec = makeGuid("{301056D0-6DFF-11D2-9EEB-006008039E37}");
inline constexpr com::CLSID CLSID_CMpegVideoCodec = makeGuid("{FEB50740-7BEF-11CE-9BD9-0000E202599C}");

// Outside decoders the system tries by id. Only ffdshow's id is served here (by our decoder).
inline constexpr com::CLSID CLSID_FfdshowVideoDecoder = makeGuid("{04FE9017-F873-410E-871E-AB91661A4EF7}");
inline constexpr com::CLSID CLSID_PicVideoMjpegDecoder = makeGuid("{4C4CD9E1-F876-11D2-962F-00500471FDDC}");
inline constexpr com::CLSID CLSID_MsMpeg4Decoder = makeGuid("{82CCD3E0-F71A-11D0-9FE5-00609778EA66}");
inline constexpr com::CLSID CLSID_DivxDecoder = makeGuid("{78766964-0000-0010-8000-00AA00389B71}");
inline constexpr com::CLSID CLSID_InterVideoDecoder = makeGuid("{0246CA20-776D-11D2-8010-00104B9B8592}");

}  // namespace media
