// Handles that the client owns of things that are otherwise lent. What a getter gives has the same handle
// each time and ends with its document; what a creator gives is new, and ends when it is destroyed.
#pragma once

#include "sdf/objhandles.h"
#include "sdf/serve.h"

namespace corvex {

template <class T>
struct Owned {
  T value;
};

template <class T>
Owned<T> Own(const Obj& obj) {
  return {T(obj)};
}

template <class T>
struct Marshal<Owned<T>> {
  template <FlatHandle C>
  static void To(C& out, const Owned<T>& owned) {
    if constexpr (std::derived_from<T, ObjView>) {
      out = reinterpret_cast<C>(std::make_shared<ObjHandle>(owned.value.obj(), typeid(C))->Give());
    } else {
      out = reinterpret_cast<C>(std::make_shared<Boxed<T>>(owned.value)->Give());
    }
  }
};

// Accepts a lent handle too, and leaves it alone. `T` is the class of what is no view of an object.
template <class T = ObjHandle, FlatHandle C>
VLM_Exception ServeDisown(C handle) {
  const auto view = std::dynamic_pointer_cast<ObjHandle>(FindResource(IdOf(handle)));
  if (!view) return ServeDestroy<T>(handle);
  return *view->kind == typeid(C) ? ServeDestroy<ObjHandle>(handle) : Trap([&] { FailHandle(handle); });
}

}  // namespace corvex
