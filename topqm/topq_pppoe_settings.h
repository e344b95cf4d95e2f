#pragma once
// TopqPppoeSettings: three texts and three values that a device reports and takes back unchanged.
#include <cstdint>
#include <string>

#include "topqm/byte_reader.h"
#include "topqm/byte_writer.h"

namespace topq {

struct TopqPppoeSettings {
  // The management tool keeps the texts in fields of 32, 32 and 64 bytes.
  static constexpr std::size_t kText1Max = 31, kText2Max = 31, kText3Max = 63;
  std::string text1, text2, text3;
  std::uint32_t value1 = 0;
  std::uint8_t value2 = 0;
  std::uint32_t value3 = 0;
};

// Reads the group and cuts each text to its field. False when the group runs past the data;
// texts read before that point are kept.
bool readPppoeSettings(ByteReader& in, TopqPppoeSettings& out);

// Skips the group (three texts and 9 bytes); false when it runs past the data.
bool skipPppoeSettings(ByteReader& in);

void writePppoeSettings(ByteWriter& out, const TopqPppoeSettings& s);

}  // namespace topq
