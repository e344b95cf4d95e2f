#pragma once
// Model classification: a model name (as kept under cam_model in "/etc/cam_model.conf") decides
// the board's drivers, clock device and register set. Every function reads one table of models;
// comparisons are exact and case-sensitive, and an unknown name gets each function's default.

// The name used when "/etc/cam_model.conf" cannot be read.
extern const char* const CMODEL_DEFAULT_NAME;

int CMODEL_GetPlatform(const char* name);      // 2 for the second SoC platform, else 0
int CMODEL_GetChannelCount(const char* name);  // 4 or 1
int CMODEL_GetGroupCode(const char* name);     // 0..7
int CMODEL_GetTypeBit(const char* name);       // one bit; 1 by default
int CMODEL_GetSubtypeCode(const char* name);   // 0..3
int CMODEL_IsFamilyA(const char* name);
int CMODEL_IsFamilyB(const char* name);
int CMODEL_IsFamilyC(const char* name);
int CMODEL_IsFamilyD(const char* name);
int CMODEL_IsFamilyF(const char* name);
int CMODEL_IsNotFamilyE(const char* name);
int CMODEL_IsNotFamilyG(const char* name);
// With a device node: path (at least 17 bytes) receives it when given and the answer is 1.
int CMODEL_HasGpioSpi(const char* name, char* path);
int CMODEL_HasTW9910(const char* name, char* path);
int CMODEL_HasTW2864(const char* name, char* path);

// The model table itself, for tests and tools that list it.
struct CMODEL_Row {
  const char* name;
  bool platform2, four_inputs;
  signed char group;    // -1: not in the group list
  int type_bit;         // 0: not in the type list
  signed char subtype;  // 0: not in the subtype list
  unsigned flags;       // CMODEL_F_*
};
enum : unsigned {
  CMODEL_F_A = 1,
  CMODEL_F_B = 2,
  CMODEL_F_C = 4,
  CMODEL_F_D = 8,
  CMODEL_F_F = 16,
  CMODEL_F_NOT_E = 32,
  CMODEL_F_NOT_G = 64,
  CMODEL_F_GPIOSPI = 128,
  CMODEL_F_NO_TW9910 = 256
};
const CMODEL_Row* CMODEL_Table(int* count);
