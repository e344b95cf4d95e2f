// The contract between filters, pins, allocators and samples.
#pragma once

#include <cstdint>

#include "com/memory.h"
#include "com/unknown.h"
#include "media/media_types.h"

namespace media {

using com::BOOL;
using com::DWORD;
using com::HRESULT;
using com::IUnknown;
using com::LONG;
using com::LONG_PTR;
using com::REFIID;
using com::ULONG;
using BYTE = std::uint8_t;
using LONGLONG = std::int64_t;

struct IBaseFilter;
struct IFilterGraph;
struct IPin;
struct IReferenceClock;

enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };
enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };

inline constexpr unsigned kMaxName = 128;

struct PIN_INFO {
  IBaseFilter* pFilter;  // holds a reference
  PIN_DIRECTION dir;
  char16_t achName[kMaxName];
};
struct FILTER_INFO {
  char16_t achName[kMaxName];
  IFilterGraph* pGraph;  // holds a reference, may be null
};

struct ALLOCATOR_PROPERTIES {
  LONG cBuffers = 0;
  LONG cbBuffer = 0;
  LONG cbAlign = 1;
  LONG cbPrefix = 0;
};

struct IPersist : IUnknown {
  ZPT_INTERFACE("{0000010C-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT GetClassID(com::CLSID* clsid) = 0;
};

struct IMediaFilter : IPersist {
  ZPT_INTERFACE("{56A86899-0AD4-11CE-B03A-0020AF0BA770}");
  ZPT_INTERFACE_BASE(IPersist);
  [[nodiscard]] virtual HRESULT Stop() = 0;
  [[nodiscard]] virtual HRESULT Pause() = 0;
  [[nodiscard]] virtual HRESULT Run(REFERENCE_TIME start) = 0;
  [[nodiscard]] virtual HRESULT GetState(DWORD timeoutMs, FILTER_STATE* state) = 0;
  [[nodiscard]] virtual HRESULT SetSyncSource(IReferenceClock* clock) = 0;
  [[nodiscard]] virtual HRESULT GetSyncSource(IReferenceClock** clock) = 0;
};

struct IEnumPins : IUnknown {
  ZPT_INTERFACE("{56A86892-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
  [[nodiscard]] virtual HRESULT Skip(ULONG count) = 0;
  [[nodiscard]] virtual HRESULT Reset() = 0;
};

struct IEnumMediaTypes : IUnknown {
  ZPT_INTERFACE("{89C31040-846B-11CE-97D3-00AA0055595A}");
  // Each type is a new MediaType the caller deletes (DeleteMediaType).
  [[nodiscard]] virtual HRESULT Next(ULONG count, MediaType** types, ULONG* fetched) = 0;
  [[nodiscard]] virtual HRESULT Skip(ULONG count) = 0;
  [[nodiscard]] virtual HRESULT Reset() = 0;
};
inline void DeleteMediaType(MediaType* mt) { delete mt; }

struct IBaseFilter : IMediaFilter {
  ZPT_INTERFACE("{56A86895-0AD4-11CE-B03A-0020AF0BA770}");
  ZPT_INTERFACE_BASE(IMediaFilter);
  [[nodiscard]] virtual HRESULT EnumPins(IEnumPins** pins) = 0;
  [[nodiscard]] virtual HRESULT FindPin(const char16_t* id, IPin** pin) = 0;
  [[nodiscard]] virtual HRESULT QueryFilterInfo(FILTER_INFO* info) = 0;
  [[nodiscard]] virtual HRESULT JoinFilterGraph(IFilterGraph* graph, const char16_t* name) = 0;
};

struct IPin : IUnknown {
  ZPT_INTERFACE("{56A86891-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Connect(IPin* receive, const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT ReceiveConnection(IPin* connector, const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT Disconnect() = 0;
  [[nodiscard]] virtual HRESULT ConnectedTo(IPin** pin) = 0;
  [[nodiscard]] virtual HRESULT ConnectionMediaType(MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT QueryPinInfo(PIN_INFO* info) = 0;
  [[nodiscard]] virtual HRESULT QueryDirection(PIN_DIRECTION* dir) = 0;
  [[nodiscard]] virtual HRESULT QueryId(com::BSTR* id) = 0;
  [[nodiscard]] virtual HRESULT QueryAccept(const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT EnumMediaTypes(IEnumMediaTypes** types) = 0;
  [[nodiscard]] virtual HRESULT EndOfStream() = 0;
  [[nodiscard]] virtual HRESULT BeginFlush() = 0;
  [[nodiscard]] virtual HRESULT EndFlush() = 0;
  [[nodiscard]] virtual HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) = 0;
};

// Sample flags and times; the sample goes back to its allocator on its last Release.
struct IMediaSample : IUnknown {
  ZPT_INTERFACE("{56A8689A-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT GetPointer(BYTE** buffer) = 0;
  virtual LONG GetSize() = 0;
  [[nodiscard]] virtual HRESULT GetTime(REFERENCE_TIME* start,
                                        REFERENCE_TIME* end) = 0;  // VFW_E_SAMPLE_TIME_NOT_SET-like: S_FALSE
  [[nodiscard]] virtual HRESULT SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) = 0;  // null clears
  [[nodiscard]] virtual HRESULT IsSyncPoint() = 0;
  [[nodiscard]] virtual HRESULT SetSyncPoint(BOOL sync) = 0;
  [[nodiscard]] virtual HRESULT IsPreroll() = 0;
  [[nodiscard]] virtual HRESULT SetPreroll(BOOL preroll) = 0;
  virtual LONG GetActualDataLength() = 0;
  [[nodiscard]] virtual HRESULT SetActualDataLength(LONG length) = 0;
  // S_FALSE and null when the type did not change; else a new MediaType the caller deletes.
  [[nodiscard]] virtual HRESULT GetMediaType(MediaType** mt) = 0;
  [[nodiscard]] virtual HRESULT SetMediaType(const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT IsDiscontinuity() = 0;
  [[nodiscard]] virtual HRESULT SetDiscontinuity(BOOL discontinuity) = 0;
};

struct IMemAllocator : IUnknown {
  ZPT_INTERFACE("{56A8689C-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT SetProperties(const ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) = 0;
  [[nodiscard]] virtual HRESULT GetProperties(ALLOCATOR_PROPERTIES* props) = 0;
  [[nodiscard]] virtual HRESULT Commit() = 0;
  [[nodiscard]] virtual HRESULT Decommit() = 0;  // wakes every GetBuffer waiter with VFW_E_NOT_COMMITTED
  [[nodiscard]] virtual HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end,
                                          DWORD flags) = 0;
  [[nodiscard]] virtual HRESULT ReleaseBuffer(IMediaSample* sample) = 0;
};

struct IMemInputPin : IUnknown {
  ZPT_INTERFACE("{56A8689D-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT GetAllocator(IMemAllocator** allocator) = 0;
  [[nodiscard]] virtual HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) = 0;
  [[nodiscard]] virtual HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* props) = 0;
  [[nodiscard]] virtual HRESULT Receive(IMediaSample* sample) = 0;
  [[nodiscard]] virtual HRESULT ReceiveCanBlock() = 0;
};

// Random access to a byte stream (the file source's output pin).
struct IAsyncReader : IUnknown {
  ZPT_INTERFACE("{56A868AA-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT SyncRead(LONGLONG position, LONG length,
                                         BYTE* buffer) = 0;  // S_FALSE: short read at the end
  [[nodiscard]] virtual HRESULT Length(LONGLONG* total, LONGLONG* available) = 0;
};

struct IFileSourceFilter : IUnknown {
  ZPT_INTERFACE("{56A868A6-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Load(const char16_t* fileName, const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT GetCurFile(char16_t** fileName, MediaType* mt) = 0;  // name from CoTaskMemAlloc
};

struct IReferenceClock : IUnknown {
  ZPT_INTERFACE("{56A86897-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT GetTime(REFERENCE_TIME* time) = 0;
};

// What filters call on their graph to post events.
struct IMediaEventSink : IUnknown {
  ZPT_INTERFACE("{56A868A2-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Notify(long code, LONG_PTR param1, LONG_PTR param2) = 0;
  // param1 becomes a pointer to the graph's own copy of `data`, freed by FreeEventParams.
  [[nodiscard]] virtual HRESULT NotifyWithPayload(long code, const void* data, std::size_t size, LONG_PTR param2) = 0;
};

}  // namespace media
