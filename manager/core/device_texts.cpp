#include "device_texts.h"

#include "system_settings_model.h"

#include <algorithm>

namespace mgr {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, std::uint8_t b) {
  out += kDigits[b >> 4];
  out += kDigits[b & 0xF];
}

}  // namespace

std::string TimeSyncText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  const unsigned year = static_cast<unsigned>(tm.tm_year + 1900);
  std::string out;
  for (unsigned v : {year & 0xFF, year >> 8, unsigned(tm.tm_mon + 1), unsigned(tm.tm_mday), unsigned(tm.tm_hour),
                     unsigned(tm.tm_min), unsigned(tm.tm_sec)})
    AppendHex(out, static_cast<std::uint8_t>(v));
  return out;
}

std::string OutputText(int index, bool on) {
  if (index < 0 || index > 17) return {};
  const std::uint16_t mask = index >= 16 ? 0xFFFF : static_cast<std::uint16_t>(1u << index);
  std::string out = on ? "0102" : "0103";
  AppendHex(out, static_cast<std::uint8_t>(mask & 0xFF));
  AppendHex(out, static_cast<std::uint8_t>(mask >> 8));
  return out + "FF";
}

std::uint32_t BaudOfIndex(int index) {
  return index >= 0 && index < static_cast<int>(kBaudRates.size()) ? kBaudRates[static_cast<std::size_t>(index)] : 9600;
}

RemoteSerialSettings RemoteSerial(int portIndex, int baudIndex, int byteSizeIndex, int parity, int stopBits) {
  RemoteSerialSettings s;
  s.portNumber = (portIndex >= 0 && portIndex <= 10 ? portIndex : 0) + 1;
  s.line.baudRate = BaudOfIndex(baudIndex);
  s.line.byteSize = byteSizeIndex >= 0 && byteSizeIndex < 4 ? kByteSizes[static_cast<std::size_t>(byteSizeIndex)] : 8;
  s.line.parity = static_cast<std::uint8_t>(parity >= 0 && parity <= win::SPACEPARITY ? parity : win::NOPARITY);
  s.line.stopBits = static_cast<std::uint8_t>(stopBits >= 0 && stopBits <= win::TWOSTOPBITS ? stopBits : 0);
  return s;
}

std::vector<SerialPiece> SerialPieces(const std::uint8_t* bytes, std::size_t count) {
  constexpr std::size_t kMaxValue = 255;
  std::vector<SerialPiece> out;
  for (std::size_t at = 0; bytes != nullptr && at < count; at += kMaxValue) {
    SerialPiece p;
    const std::size_t n = std::min(kMaxValue, count - at);
    for (std::size_t i = 0; i < n; ++i) AppendHex(p.hex, bytes[at + i]);
    p.size = static_cast<int>(n);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace mgr
