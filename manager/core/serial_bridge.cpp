#include "serial_bridge.h"

#include <cstring>
#include <mutex>

#include "debug/udp_debug_printf.h"

namespace mgr {

struct CSerialPort::State {
  win::SerialPort port;
  std::shared_ptr<SerialOwner> owner;
  std::atomic<bool> running{false};
  std::mutex mutex;  // the chunk being handed over
  std::uint8_t received[kReceiveBytes] = {};
  std::size_t count = 0;
};

namespace {

constexpr int kDeliverWaitMs = 200;

// Hands one chunk over and waits until the owner took it (or the reader is told to stop).
void OnReceive(CSerialPort::State& s, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  {
    std::lock_guard lock(s.mutex);
    std::memset(s.received, 0, sizeof s.received);
    std::memcpy(s.received, bytes, count);
    s.count = count;
  }
  for (;;) {
    s.owner->DeliverSerialData(static_cast<int>(count), kDeliverWaitMs);
    std::lock_guard lock(s.mutex);
    if (s.count == 0) return;  // taken
    if (!s.running) {
      s.count = 0;  // closing: dropped
      return;
    }
  }
}

// What waits, up to one buffer; 0 when nothing does or the read failed.
std::size_t ReadChunk(win::SerialPort& port, std::uint8_t* buffer) {
  if (port.BytesWaiting() == 0) return 0;
  const ssize_t n = port.Read(buffer, CSerialPort::kReceiveBytes);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Open purged the port; a second purge here would drop what came since.
void Read(CSerialPort::State& s) {
  std::uint8_t buffer[CSerialPort::kReceiveBytes];
  while (s.running) {
    const win::SerialWait w = s.port.WaitForBytes(-1);
    if (w == win::SerialWait::Ready) {
      while (s.running)
        if (const std::size_t n = ReadChunk(s.port, buffer)) OnReceive(s, buffer, n);
        else break;
      continue;
    }
    if (w == win::SerialWait::HangUp) {
      UdpDebugPrintf("Serial port: the far end hung up\r\n");
      s.running = false;
      s.owner->SerialHangUp();
    }
    break;
  }
  s.running = false;
}

}  // namespace

CSerialPort::~CSerialPort() { Close(); }

int CSerialPort::Open(std::shared_ptr<SerialOwner> owner, const SerialPortSettings& settings) {
  if (state_ || !owner) return 0;
  auto s = std::make_shared<State>();
  s->owner = std::move(owner);
  if (s->port.Open(settings.port) != win::ERROR_SUCCESS) return 0;
  win::SerialLine line;
  line.baudRate = settings.baudRate;
  line.byteSize = settings.byteSize;
  line.parity = settings.parity;
  line.stopBits = settings.stopBits;
  if (s->port.SetLine(line) != win::ERROR_SUCCESS || s->port.Purge() != win::ERROR_SUCCESS) return 0;
  port_ = settings.port;
  path_ = s->port.Path();
  state_ = std::move(s);
  return 1;
}

int CSerialPort::StartReadThread() {
  if (!state_ || reader_.Running()) return 0;
  // Set before the thread starts, so a close that comes at once is never undone by it.
  state_->running = true;
  if (!reader_.Start([s = state_](const win::StopToken&) { Read(*s); })) {
    state_->running = false;
    return 0;
  }
  return 1;
}

bool CSerialPort::Running() const { return state_ && state_->running; }

void CSerialPort::Close() {
  if (!state_) return;
  state_->running = false;
  state_->port.Interrupt();
  // A reader that does not end in time keeps the state (and the port) until it does.
  if (reader_.Stop(std::chrono::milliseconds(3000))) state_->port.Close();
  state_.reset();
  port_ = 0;
  path_.clear();
}

std::size_t CSerialPort::TakeReceived(std::uint8_t* out, std::size_t room) {
  if (!state_ || out == nullptr) return 0;
  std::lock_guard lock(state_->mutex);
  const std::size_t n = std::min(room, state_->count);
  std::memcpy(out, state_->received, n);
  state_->count = 0;
  return n;
}

}  // namespace mgr
