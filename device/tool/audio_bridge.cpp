// test_audio: a one-client TCP audio bridge. The client starts the encoder (microphone frames
// come back as "ADNP") or the decoder (its "ADPN" audio is queued for the output).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bytes/little_endian.h"
#include "device/lib/qlv_socket.h"
#include "device/platform/path_root.h"
#include "device/tool/applets.h"
#include "device/tool/audio_bridge.h"
#include "device/tool/audio_media.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
std::atomic<bool> stopBridge{false};
void onTerm(int) { stopBridge = true; }

uint32_t rd32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}  // host order, as the peer sends
void wr32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

int listenOn(const char* address, int port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address, &a.sin_addr) != 1 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(s, 10) != 0) {
    close(s);
    return -1;
  }
  return s;
}
}  // namespace

void DecoderQueue::reset() {
  std::lock_guard<std::mutex> lock(mu);
  write = read = count = 0;
}

void DecoderQueue::push(const uint8_t* data, size_t n) {
  std::lock_guard<std::mutex> lock(mu);
  n = std::min(n, sizeof slots[0]);
  std::memcpy(slots[write], data, n);
  length = n;
  write = (write + 1) % kSlots;
  if (count == kSlots) read = (read + 1) % kSlots;  // full: the oldest goes
  else ++count;
}

bool DecoderQueue::pop(std::vector<uint8_t>* out) {
  std::lock_guard<std::mutex> lock(mu);
  if (count == 0) return false;
  out->assign(slots[read], slots[read] + length);
  read = (read + 1) % kSlots;
  --count;
  return true;
}

int checkBridgeHeader(const uint8_t header[16], uint32_t* headerLength, uint32_t* dataLength) {
  *headerLength = rd32(header + 8);
  *dataLength = rd32(header + 12);
  if (*headerLength < kBridgeHeader) return -1;
  uint64_t total = static_cast<uint64_t>(*headerLength) + *dataLength;
  return total > kBridgeMax ? -2 : 0;
}

void decodeSlot(const std::vector<uint8_t>& slot) {
  size_t at = 0;
  while (at + 4 <= slot.size()) {
    size_t words = bytes::load16(slot.data() + at + 2);
    size_t frame = (words + 2) * 2;
    if (at + frame > slot.size()) break;
    AudioSendToDecoder(slot.data() + at, frame);
    at += frame;
  }
}

namespace {
struct Client {
  int fd = -1;
  std::vector<uint8_t> buf;
};

void dropClient(Client* c) {
  if (c->fd >= 0) close(c->fd);
  c->fd = -1;
  c->buf.clear();
}

void sendFrame(Client* c, const char* command, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> m(kBridgeHeader + data.size());
  wr32(m.data(), 0);
  std::memcpy(m.data() + 4, command, 4);
  wr32(m.data() + 8, kBridgeHeader);
  wr32(m.data() + 12, static_cast<uint32_t>(data.size()));
  std::memcpy(m.data() + kBridgeHeader, data.data(), data.size());
  if (QLV_SendTCPStream(c->fd, m.data(), static_cast<int>(m.size()), 1) < 0) {
    std::printf("QLV_SendTCPStream error\n");
    dropClient(c);
  }
}

// Handles one complete message; false to end the bridge.
void handle(Client* c, const uint8_t* m, uint32_t headerLength, uint32_t dataLength, DecoderQueue* q, bool* encoding) {
  const uint8_t* data = m + headerLength;
  if (std::memcmp(m + 4, "ADSC", 4) == 0 || std::memcmp(m + 4, "ADCN", 4) == 0) {
    bool enc = m[6] == 'C';
    AudioParams p;
    if (dataLength >= 24) {
      p.payloadType = rd32(data), p.sampleRate = rd32(data + 4), p.micIn = rd32(data + 8);
      p.micVolume = rd32(data + 12), p.adVolume = rd32(data + 16), p.daVolume = rd32(data + 20);
    }
    std::printf(enc ? "START ENCODE AUDIO %d, %d vol[%d, %d, %d]\n" : "START DECODE AUDIO %d, %d vol[%d, %d, %d]\n",
                static_cast<int>(p.payloadType), static_cast<int>(p.sampleRate), static_cast<int>(p.micVolume),
                static_cast<int>(p.adVolume), static_cast<int>(p.daVolume));
    *encoding = StartAudio(enc ? 1 : 0, p) == 0 && enc;
    q->reset();
  } else if (std::memcmp(m + 4, "ADPN", 4) == 0) {
    q->push(data, dataLength);
  } else if (std::memcmp(m + 4, "ADDC", 4) == 0) {
    std::printf("STOP AUDIO\n");
    dropClient(c);
    *encoding = false;
    StopAudio();
  }
}

// Reads what the client sent; false when the bridge must end.
bool receive(Client* c, DecoderQueue* q, bool* encoding) {
  uint8_t chunk[8192];
  ssize_t n = recv(c->fd, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
    dropClient(c);
    return true;
  }
  if (n > 0) c->buf.insert(c->buf.end(), chunk, chunk + n);
  while (c->fd >= 0 && c->buf.size() >= kBridgeHeader) {
    uint32_t hl = 0, dl = 0;
    int rc = checkBridgeHeader(c->buf.data(), &hl, &dl);
    if (rc == -2) {
      std::printf("recv size(%llu) is exeed RECV_BUFFER_SIZE(%d)\n", static_cast<unsigned long long>(hl) + dl,
                  kBridgeMax);
      return false;
    }
    if (rc == -1) {
      std::printf("bad header length %u\n", hl);
      return false;
    }
    if (c->buf.size() < hl + dl) break;
    std::vector<uint8_t> m(c->buf.begin(), c->buf.begin() + hl + dl);
    c->buf.erase(c->buf.begin(), c->buf.begin() + hl + dl);
    handle(c, m.data(), hl, dl, q, encoding);
  }
  return true;
}
}  // namespace

int test_audio_main(int argc, char** argv) {
  if (!toolTraits().liveBoardTests) return 0;
  int port = 9000;
  if (argc > 1) {
    port = std::atoi(argv[1]);
    std::printf("new server port : %d\n", port);
  }
  // Loopback unless an address to listen on is given: the bridge has no login.
  const char* address = argc > 2 ? argv[2] : "127.0.0.1";
  int server = listenOn(address, port);
  if (server < 0) {
    std::printf("server socket error : bind\n");
    return -1;
  }
  sockaddr_in bound{};
  socklen_t bl = sizeof bound;
  getsockname(server, reinterpret_cast<sockaddr*>(&bound), &bl);
  std::printf("listening on %s:%d\n", address, ntohs(bound.sin_port));
  std::fflush(stdout);

  auto* q = new DecoderQueue;  // the decoder thread may outlive a timed-out join
  stopBridge = false;
  std::atomic<bool> stopDecoder{false};
  std::thread decoder([q, &stopDecoder] {
    std::printf("start thread\n");
    std::vector<uint8_t> slot;
    while (!stopDecoder && !stopBridge) {
      if (q->pop(&slot)) decodeSlot(slot);
      else usleep(1000);
    }
  });
  signal(SIGTERM, onTerm);

  FILE* source = std::fopen(devplat::devicePath("/tmp/AUDIO.G711").c_str(), "rbe");
  if (source != nullptr) {
    struct stat st {};
    fstat(fileno(source), &st);
    std::printf("fp : %x, %d\n", fileno(source), static_cast<int>(st.st_size));
  }
  Client c;
  bool encoding = false;
  for (long round = 0; !stopBridge; ++round) {
    pollfd p[3] = {{server, POLLIN, 0}, {c.fd, POLLIN, 0}, {encoding ? AudioEncoderFd() : -1, POLLIN, 0}};
    poll(p, 3, 1);
    if (p[0].revents & POLLIN) {
      int fd = accept4(server, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) {
        dropClient(&c);
        c.fd = fd;
        std::printf("connect[%d] ... \n", fd);
      }
    }
    if (c.fd >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR)) && !receive(&c, q, &encoding)) break;
    if (source != nullptr && round % 5 == 0) {
      uint8_t b[984];
      size_t n = std::fread(b, 1, sizeof b, source);
      if (n < sizeof b) std::rewind(source);
      if (n > 0) {
        q->push(b, n);
        std::printf("SEND %8d [%02X-%02X-%02X-%02X  %02X-%02X-%02X]\n", static_cast<int>(n), b[0], b[1], b[2], b[3],
                    b[4], b[5], b[6]);
      }
    }
    if (encoding && (p[2].revents & POLLIN)) {
      // Taken also without a client: an unread frame would keep the poll from ever waiting.
      std::vector<uint8_t> frame;
      if (AudioGetStream(&frame) != 0) {
        std::printf("%s: HI_MPI_AENC_GetStream(%d), failed with %#x!\n", "test_audio", 0, 0xFFFFFFFFu);
        break;
      }
      if (c.fd >= 0) sendFrame(&c, "ADNP", frame);
    }
    std::fflush(stdout);
  }
  stopDecoder = true;
  decoder.join();
  delete q;
  StopAudio();
  dropClient(&c);
  close(server);
  if (source != nullptr) std::fclose(source);
  std::printf("test_audio end\n");
  return 0;
}

}  // namespace mqt
