#include "topqm/topq_pppoe_settings.h"

#include "topqm/topq_constants.h"

namespace topq {
namespace {

bool readCut(ByteReader& in, std::string& out, std::size_t max) {
  if (!in.text(out)) return false;
  if (out.size() > max) out.resize(max);
  return true;
}

std::string_view cut(const std::string& s, std::size_t max) { return std::string_view(s).substr(0, max); }

}  // namespace

bool readPppoeSettings(ByteReader& in, TopqPppoeSettings& out) {
  return readCut(in, out.text1, TopqPppoeSettings::kText1Max) && readCut(in, out.text2, TopqPppoeSettings::kText2Max) &&
         readCut(in, out.text3, TopqPppoeSettings::kText3Max) && in.u32le(out.value1) && in.u8(out.value2) &&
         in.u32le(out.value3);
}

bool skipPppoeSettings(ByteReader& in) {
  return in.skipText() && in.skipText() && in.skipText() && in.skip(kPppoeValuesSize);
}

void writePppoeSettings(ByteWriter& out, const TopqPppoeSettings& s) {
  out.text(cut(s.text1, TopqPppoeSettings::kText1Max));
  out.text(cut(s.text2, TopqPppoeSettings::kText2Max));
  out.text(cut(s.text3, TopqPppoeSettings::kText3Max));
  out.u32le(s.value1);
  out.u8(s.value2);
  out.u32le(s.value3);
}

}  // namespace topq
