// Base class for a filter with one input and one output that turns each input sample into
// zero or more output samples (decoders hold pictures back and give them later).
#pragma once

#include <mutex>

#include "media/base_filter.h"

namespace media {

class TransformFilter;

class TransformInputPin : public BaseInputPin {
 public:
  explicit TransformInputPin(TransformFilter* f);
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT CompleteConnect(IPin* peer) override;
  void BreakConnect() override;
  [[nodiscard]] HRESULT Receive(IMediaSample* sample) override;
  [[nodiscard]] HRESULT EndOfStream() override;
  [[nodiscard]] HRESULT BeginFlush() override;
  [[nodiscard]] HRESULT EndFlush() override;
  [[nodiscard]] HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

 private:
  TransformFilter* owner_;
};

class TransformOutputPin : public BaseOutputPin {
 public:
  explicit TransformOutputPin(TransformFilter* f);
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT GetMediaType(int position, MediaType* mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) override;
  [[nodiscard]] HRESULT Connect(IPin* receive, const MediaType* mt) override;

 private:
  TransformFilter* owner_;
};

class TransformFilter : public BaseFilter {
 public:
  int pinCount() override { return 2; }
  BasePin* pin(int index) override;
  [[nodiscard]] HRESULT Stop() override;

  // What a transform decides.
  [[nodiscard]] virtual HRESULT CheckInputType(const MediaType& in) = 0;
  [[nodiscard]] virtual HRESULT CheckTransform(const MediaType& in, const MediaType& out) = 0;
  [[nodiscard]] virtual HRESULT GetOutputType(int position, MediaType* out) = 0;
  [[nodiscard]] virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) = 0;
  // Called under the streaming lock for each input sample; delivers with deliver().
  [[nodiscard]] virtual HRESULT Transform(IMediaSample* in) = 0;
  // Before end of stream goes downstream: give out what is held back.
  [[nodiscard]] virtual HRESULT Drain() { return com::S_OK; }
  // Forget what is held back (seeking, stopping).
  virtual void Discard() {}
  // The input type is set: open what the transform needs; a failure refuses the connection.
  [[nodiscard]] virtual HRESULT InputConnected() { return com::S_OK; }
  virtual void InputDisconnected() {}

  const MediaType& inputType() const { return input_.mediaType(); }
  const MediaType& outputType() const { return output_.mediaType(); }
  TransformOutputPin& output() { return output_; }
  TransformInputPin& input() { return input_; }

 protected:
  explicit TransformFilter(const com::CLSID& clsid) : BaseFilter(clsid), input_(this), output_(this) {}
  [[nodiscard]] HRESULT getDeliveryBuffer(IMediaSample** sample) { return output_.GetDeliveryBuffer(sample); }
  [[nodiscard]] HRESULT deliver(IMediaSample* sample) { return output_.Deliver(sample); }

  friend class TransformInputPin;
  std::mutex streamLock_;  // Transform, Drain and Discard run under it

 private:
  TransformInputPin input_;
  TransformOutputPin output_;
};

}  // namespace media
