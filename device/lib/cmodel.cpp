#include "device/lib/cmodel.h"

#include <cstring>

const char* const CMODEL_DEFAULT_NAME = "K73M";

namespace {

constexpr unsigned A = CMODEL_F_A, B = CMODEL_F_B, C = CMODEL_F_C, D = CMODEL_F_D, F = CMODEL_F_F;
constexpr unsigned NE = CMODEL_F_NOT_E, NG = CMODEL_F_NOT_G, SPI = CMODEL_F_GPIOSPI, NTW = CMODEL_F_NO_TW9910;

// name, second platform, four inputs, group, type bit, subtype, families and parts
constexpr CMODEL_Row kModels[] = {
    {"K73M", false, false, 1, 1, 0, 0},
    {"K73MW", false, false, -1, 2, 0, 0},
    {"QC1000", false, false, 0, 4, 0, 0},
    {"QC1000D", false, false, 0, 4, 0, 0},
    {"QC1010", false, false, 0, 8, 0, 0},
    {"QC1020", false, false, 0, 8, 0, 0},
    {"QC2100", false, false, 2, 64, 0, 0},
    {"QC2100D", false, false, 2, 64, 0, 0},
    {"QC2110", false, false, 2, 256, 0, 0},
    {"QC2110D", false, false, 2, 256, 0, 0},
    {"QC2120", false, false, 2, 512, 0, 0},
    {"QC3100", false, false, 3, 1024, 0, 0},
    {"QC3110", false, false, 4, 2048, 0, 0},
    {"QC3110D", false, false, 4, 2048, 0, 0},
    {"QS4000", false, true, 5, 4096, 0, 0},
    {"QS4000A", false, true, 5, 4096, 0, 0},
    {"QS4010", false, true, 5, 4096, 0, 0},
    {"QS4010A", false, true, 5, 4096, 0, 0},
    {"QS4100", true, true, 5, 16384, 0, 0},
    {"QS4100P", true, true, 5, 16384, 0, 0},
    {"QC5200", true, false, 6, 32768, 0, F},
    {"QC5200D", true, false, -1, 32768, 0, F},
    {"QC5300", true, false, 7, 262144, 0, F},
    {"QC5300H", true, false, -1, 262144, 0, NTW},
    {"QD6100", false, false, -1, 1, 1, D | NG | NTW},
    {"QD6100V", false, false, -1, 2, 1, D | NG | NTW},
    {"QD6110", false, false, -1, 4, 1, NTW},
    {"QD6120", false, false, -1, 8, 1, NTW},
    {"QD6200", false, false, -1, 64, 1, NTW},
    {"QD6200V", false, false, -1, 64, 1, NTW},
    {"QB7100", false, false, -1, 256, 1, NG},
    {"QB7100H", false, false, -1, 512, 1, NG},
    {"QB7110", false, false, -1, 1024, 1, NG},
    {"QB7200", false, false, -1, 2048, 2, NG},
    {"QB7210", false, false, -1, 4096, 3, NG},
    {"QB7300", false, false, -1, 16384, 3, NG},
    {"QZ8100", false, false, -1, 32768, 3, SPI},
    {"QZ8100S", false, false, -1, 0, 0, A | SPI},
    {"QZ8110", false, false, -1, 0, 0, A},
    {"QZ8200", false, false, -1, 0, 0, A},
    {"QZ8210", false, false, -1, 0, 0, A},
    {"QZ8300", false, false, -1, 0, 0, B},
    {"QF9100", false, false, -1, 0, 0, B | NG},
    {"QF9100W", false, false, -1, 0, 0, C},
    {"QF9110", false, false, -1, 0, 0, C | NG},
    {"QF9200", false, false, -1, 0, 0, C | NE | NG},
    {"QP1100", false, false, -1, 0, 0, D | NG},
    {"QP1110", false, false, -1, 0, 0, D | NG},
    {"QP1200", false, false, -1, 0, 0, D | NG},
    {"QP1210", false, false, -1, 0, 0, D | NG},
};

const CMODEL_Row* find(const char* name) {
  if (name == nullptr) return nullptr;
  for (const CMODEL_Row& r : kModels)
    if (std::strcmp(r.name, name) == 0) return &r;
  return nullptr;
}

bool has(const char* name, unsigned flag) {
  const CMODEL_Row* r = find(name);
  return r != nullptr && (r->flags & flag) != 0;
}

int withPath(bool yes, char* path, const char* node) {
  if (yes && path != nullptr) std::memcpy(path, node, std::strlen(node) + 1);
  return yes ? 1 : 0;
}

}  // namespace

const CMODEL_Row* CMODEL_Table(int* count) {
  if (count) *count = static_cast<int>(sizeof kModels / sizeof kModels[0]);
  return kModels;
}

int CMODEL_GetPlatform(const char* name) {
  const CMODEL_Row* r = find(name);
  return r && r->platform2 ? 2 : 0;
}

int CMODEL_GetChannelCount(const char* name) {
  const CMODEL_Row* r = find(name);
  return r && r->four_inputs ? 4 : 1;
}

int CMODEL_GetGroupCode(const char* name) {
  const CMODEL_Row* r = find(name);
  return r && r->group > 0 ? r->group : 0;
}

int CMODEL_GetTypeBit(const char* name) {
  const CMODEL_Row* r = find(name);
  return r && r->type_bit != 0 ? r->type_bit : 1;
}

int CMODEL_GetSubtypeCode(const char* name) {
  const CMODEL_Row* r = find(name);
  return r ? r->subtype : 0;
}

int CMODEL_IsFamilyA(const char* name) { return has(name, CMODEL_F_A); }
int CMODEL_IsFamilyB(const char* name) { return has(name, CMODEL_F_B); }
int CMODEL_IsFamilyC(const char* name) { return has(name, CMODEL_F_C); }
int CMODEL_IsFamilyD(const char* name) { return has(name, CMODEL_F_D); }
int CMODEL_IsFamilyF(const char* name) { return has(name, CMODEL_F_F); }
int CMODEL_IsNotFamilyE(const char* name) { return has(name, CMODEL_F_NOT_E) ? 0 : 1; }
int CMODEL_IsNotFamilyG(const char* name) { return has(name, CMODEL_F_NOT_G) ? 0 : 1; }

int CMODEL_HasGpioSpi(const char* name, char* path) {
  return withPath(has(name, CMODEL_F_GPIOSPI), path, "/dev/gpiospi");
}

int CMODEL_HasTW9910(const char* name, char* path) {
  return withPath(!has(name, CMODEL_F_NO_TW9910), path, "/dev/misc/tw9910");
}

int CMODEL_HasTW2864(const char* name, char* path) {
  const CMODEL_Row* r = find(name);
  return withPath(r && r->four_inputs, path, "/dev/misc/tw2864");
}
