// Serve, for flat functions that deal in objects, their views and their described entries.
#pragma once

#include "base/serve.h"
#include "sdf/document.h"

namespace corvex {

Obj& ResolveObj(AnyHandle handle, const std::type_info& kind);
// The null handle for a missing object.
HandleId InternObj(const Obj& obj, const std::type_info& kind);

// A handle has the kind of its flat type, so a page's handle does not serve as an object's or an action's.
template <>
struct Marshal<Obj> {
  template <FlatHandle C>
  static Obj& From(C handle) {
    return ResolveObj(handle, typeid(C));
  }

  template <FlatHandle C>
  static void To(C& out, const Obj& obj) {
    out = reinterpret_cast<C>(InternObj(obj, typeid(C)));
  }
};

// A view is made from its object anew for each call, so its constructor is the place to refuse a wrong one.
template <std::derived_from<ObjView> T>
struct Marshal<T> {
  template <FlatHandle C>
  static T From(C handle) {
    return T(Marshal<Obj>::From(handle));
  }

  template <FlatHandle C>
  static void To(C& out, const T& view) {
    Marshal<Obj>::To(out, view.obj());
  }
};

// A view of the object, or the null handle for none: the body of every `createFromObj`.
template <FlatHandle To, FlatHandle From>
VLM_Exception ServeCast(To* result, From handle) {
  return Serve(
      result, [](const std::optional<Obj>& obj) { return obj; }, handle);
}

// The body of every `compare`; it accepts the null handle.
inline bool IsSameObj(const std::optional<Obj>& a, const std::optional<Obj>& b) {
  return a == b;
}

// The getter and the setter of an entry of sdf/entry.h. A `View` may check the object first.
template <class View = ObjView, class Result, class Described, class C>
VLM_Exception ServeGet(Result* result, const Described& entry, C owner) {
  return Serve(
      result, [&](const View& view) { return entry.Get(view.obj()); }, owner);
}

template <class View = ObjView, class Described, class C, class NewValue>
VLM_Exception ServeSet(const Described& entry, C owner, NewValue value) {
  using Type = typename Described::Type;
  return Serve([&](const View& view, const Type& converted) { entry.Set(view.obj(), converted); }, owner,
               value);
}

}  // namespace corvex
