// Calling by dispatch id: IDispatch, a compiled-in table of names, ids and argument types, and
// Invoke done from that table (argument count, coercion, property get and put).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "com/unknown.h"
#include "com/variant.h"

namespace com {

using DISPID = std::int32_t;
using LCID = std::uint32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr HRESULT DISP_E_NONAMEDARGS = hr(0x80020007);
inline constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009);

// Arguments in reverse order, as callers lay them out: rgvarg[cArgs - 1] is the first.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  unsigned cArgs = 0;
  unsigned cNamedArgs = 0;
};
struct EXCEPINFO;  // never filled in here

struct IDispatch : IUnknown {
  ZPT_INTERFACE("{00020400-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
  [[nodiscard]] virtual HRESULT GetIDsOfNames(REFIID iid, const OLECHAR* const* names, unsigned count, LCID lcid,
                                              DISPID* ids) = 0;
  [[nodiscard]] virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, std::uint16_t flags, DISPPARAMS* params,
                                       VARIANT* result, EXCEPINFO* exception, unsigned* argError) = 0;
};

enum class MemberKind { Method, Property };

struct DispatchMember {
  const char* name;
  DISPID id;
  MemberKind kind;
  VARTYPE type;                 // a method's result (VT_EMPTY: none) or the property's type
  std::vector<VARTYPE> params;  // a method's arguments in order; VT_BYREF | VT_I4 for out-integers
  bool readOnly = false;
};

class DispatchTable {
 public:
  explicit DispatchTable(std::vector<DispatchMember> members) : members_(std::move(members)) {}
  const DispatchMember* find(DISPID id) const;
  const DispatchMember* find(std::u16string_view name) const;  // case-insensitive, as callers expect
  const std::vector<DispatchMember>& members() const { return members_; }

 private:
  std::vector<DispatchMember> members_;
};

// What the object does once the table has checked and converted the arguments. `args` are in
// declared order; `result` is already empty and is converted to the member's type afterwards.
// A property put gets the new value as its single argument.
using DispatchHandler = std::function<HRESULT(const DispatchMember& member, std::uint16_t flags,
                                              std::vector<Variant>& args, VARIANT* result)>;

[[nodiscard]] HRESULT invokeFromTable(const DispatchTable& table, DISPID id, std::uint16_t flags, DISPPARAMS* params,
                                      VARIANT* result, unsigned* argError, const DispatchHandler& handler);
[[nodiscard]] HRESULT idsFromTable(const DispatchTable& table, const OLECHAR* const* names, unsigned count,
                                   DISPID* ids);

// The caller's side: invokes with arguments in natural order.
[[nodiscard]] HRESULT invokeDispatch(IDispatch* target, DISPID id, std::uint16_t flags,
                                     std::initializer_list<Variant> args, VARIANT* result = nullptr);

}  // namespace com
