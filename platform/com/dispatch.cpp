#include "com/dispatch.h"

#include <algorithm>
#include <cwctype>

namespace com {

const DispatchMember* DispatchTable::find(DISPID id) const {
  for (const auto& m : members_)
    if (m.id == id) return &m;
  return nullptr;
}

const DispatchMember* DispatchTable::find(std::u16string_view name) const {
  for (const auto& m : members_) {
    std::u16string_view mine = u"";
    std::u16string wide = toUtf16(m.name);
    mine = wide;
    if (mine.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::towlower(wint_t(mine[i])) == std::towlower(wint_t(name[i]));
    if (same) return &m;
  }
  return nullptr;
}

HRESULT idsFromTable(const DispatchTable& table, const OLECHAR* const* names, unsigned count, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  HRESULT h = S_OK;
  for (unsigned i = 0; i < count; ++i) {
    const DispatchMember* m = (i == 0 && names[0]) ? table.find(std::u16string_view(names[0])) : nullptr;
    ids[i] = m ? m->id : DISPID_UNKNOWN;
    if (!m) h = DISP_E_UNKNOWNNAME;  // named arguments are not offered
  }
  return h;
}

namespace {
HRESULT convertArg(const VARIANT& in, VARTYPE want, Variant* out) {
  if (want & VT_BYREF) {
    // An out-integer must come by reference, to an integer of the declared size.
    if (in.vt != want || !in.plVal) return DISP_E_TYPEMISMATCH;
    return VariantCopy(out, &in);
  }
  return VariantChangeType(out, &in, 0, want);
}
}  // namespace

HRESULT invokeFromTable(const DispatchTable& table, DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result,
                        unsigned* argError, const DispatchHandler& handler) {
  const DispatchMember* m = table.find(id);
  if (!m) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none;
  if (!params) params = &none;
  if (params->cArgs && !params->rgvarg) return E_POINTER;
  std::vector<Variant> args;
  std::uint16_t used = 0;
  if (m->kind == MemberKind::Property && (flags & DISPATCH_PROPERTYPUT)) {
    if (m->readOnly) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (params->cNamedArgs != 1 || !params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
    args.emplace_back();
    HRESULT h = convertArg(params->rgvarg[0], m->type, &args.back());
    if (FAILED(h)) {
      if (argError) *argError = 0;
      return h;
    }
    used = DISPATCH_PROPERTYPUT;
  } else if ((m->kind == MemberKind::Property && (flags & DISPATCH_PROPERTYGET)) ||
             (m->kind == MemberKind::Method && (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))) {
    if (params->cNamedArgs) return DISP_E_NONAMEDARGS;
    std::size_t want = m->kind == MemberKind::Method ? m->params.size() : 0;
    if (params->cArgs != want) return DISP_E_BADPARAMCOUNT;
    for (std::size_t i = 0; i < want; ++i) {
      args.emplace_back();
      unsigned slot = unsigned(want - 1 - i);
      HRESULT h = convertArg(params->rgvarg[slot], m->params[i], &args.back());
      if (FAILED(h)) {
        if (argError) *argError = slot;
        return h;
      }
    }
    used = m->kind == MemberKind::Method ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
  } else {
    return DISP_E_MEMBERNOTFOUND;
  }
  Variant value;
  HRESULT h = handler(*m, used, args, &value);
  if (FAILED(h)) return h;
  if (result && used != DISPATCH_PROPERTYPUT && m->type != VT_EMPTY) {
    HRESULT c = value.vt == m->type ? VariantCopy(result, &value) : VariantChangeType(result, &value, 0, m->type);
    if (FAILED(c)) return c;
  }
  return h;
}

HRESULT invokeDispatch(IDispatch* target, DISPID id, std::uint16_t flags, std::initializer_list<Variant> args,
                       VARIANT* result) {
  if (!target) return E_POINTER;
  std::vector<Variant> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS p;
  p.cArgs = unsigned(reversed.size());
  p.rgvarg = reversed.empty() ? nullptr : reversed.data();
  DISPID put = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {
    p.cNamedArgs = 1;
    p.rgdispidNamedArgs = &put;
  }
  unsigned argError = 0;
  return target->Invoke(id, GUID_NULL, 0, flags, &p, result, nullptr, &argError);
}

}  // namespace com
