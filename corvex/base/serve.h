// The body of every flat function:
//
//   VLM_Exception VLM_ObjIsEqual(VLM_Obj o, VLM_Obj to, VLM_Bool* result) {
//     return Serve(result, &Obj::IsEqual, o, to);
//   }
//
// Serve converts each argument to the type that the function declares (base/marshal.h), which resolves
// and checks the handles and locks their documents. It then calls the function, stores the result, and
// turns an exception into an error handle.
#pragma once

#include <tuple>

#include "base/marshal.h"

// Fixed in size, so that reporting a failure cannot fail and failures cannot pile up.
struct VLM_Exception_ {
  char message[2048];
};

namespace corvex {

VLM_Exception MakeException(std::string_view message) noexcept;
VLM_Exception CurrentException() noexcept;

// After termination every flat function that does work fails, until the library is started again.
void SetTerminated(bool terminated);
void RequireRunning();

// Only the error trap, for a flat function that needs nothing else of Serve.
template <class Body>
VLM_Exception Trap(Body&& body) noexcept {
  try {
    body();
    return nullptr;
  } catch (...) {
    return CurrentException();
  }
}

namespace detail {

template <class... Params>
struct ParamList {};

template <class R, class... P>
ParamList<P...> ParamsOf(R (*)(P...));
template <class R, class T, class... P>
ParamList<T&, P...> ParamsOf(R (T::*)(P...));
template <class R, class T, class... P>
ParamList<const T&, P...> ParamsOf(R (T::*)(P...) const);
template <class R, class T, class... P>
ParamList<P...> ParamsOfLambda(R (T::*)(P...) const);
template <class Lambda>
decltype(ParamsOfLambda(&Lambda::operator())) ParamsOf(const Lambda&);

// One converted argument. A record taken by non-const reference is written back after the call.
template <class Param, class C>
struct Argument {
  using Plain = std::remove_cvref_t<Param>;
  static constexpr bool kInOut = std::same_as<Param, Plain&> && !FlatHandle<C> && std::is_pointer_v<C> &&
                                 !std::is_const_v<std::remove_pointer_t<C>>;

  explicit Argument(C given) : flat(given), value(FromFlat<Plain>(flat)) {}

  void WriteBack() {
    if constexpr (kInOut) ToFlat(*flat, value);
  }

  C flat;
  decltype(FromFlat<Plain>(flat)) value;
};

template <class Function, class First, class... Rest>
decltype(auto) Invoke(Function& function, First& first,
                      Rest&... rest) requires std::is_member_pointer_v<Function> {
  return (first.*function)(rest...);
}

template <class Function, class... All>
decltype(auto) Invoke(Function& function, All&... all) requires(!std::is_member_pointer_v<Function>) {
  return function(all...);
}

template <class C, class Value>
void Store(C* result, Value&& value) {
  *result = {};
  ToFlat(*result, std::forward<Value>(value));
}

template <class... C, class Values>
void Store(std::tuple<C*...> results, Values&& values) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (Store(std::get<I>(results), std::get<I>(std::forward<Values>(values))), ...);
  }
  (std::index_sequence_for<C...>{});
}

template <class Result, class Function, class... Arguments>
void Run(Result result, Function& function, Arguments&&... arguments) {
  if constexpr (std::is_null_pointer_v<Result>) {
    Invoke(function, arguments.value...);
  } else {
    Store(result, Invoke(function, arguments.value...));
  }
  (arguments.WriteBack(), ...);
}

template <class Result, class Function, class... Params, class... C>
VLM_Exception ServeWith(Result result, Function function, ParamList<Params...>, C... flat) noexcept {
  static_assert(sizeof...(Params) == sizeof...(C), "The function takes another number of arguments");
  try {
    RequireRunning();
    Call call;
    Run(result, function, Argument<Params, C>(flat)...);
    Call::RequireUnspoiled();
    return nullptr;
  } catch (...) {
    return CurrentException();
  }
}

}  // namespace detail

// A free function, a member function (its object is the first argument) or a lambda with plain types.
template <class Function>
concept Servable = requires(Function function) {
  detail::ParamsOf(function);
};

// `result` is a pointer, or a std::tuple of pointers for a function that returns a tuple, pair or array.
template <class Result, Servable Function, class... C>
VLM_Exception Serve(Result result, Function function, C... flat) {
  return detail::ServeWith(result, function, decltype(detail::ParamsOf(function)){}, flat...);
}

template <Servable Function, class... C>
VLM_Exception Serve(Function function, C... flat) {
  return Serve(nullptr, function, flat...);
}

// For `isValid` and its like, which answer false for the null handle.
template <Servable Function, FlatHandle C>
VLM_Exception ServeTest(VLM_Bool* result, Function function, C handle) {
  *result = false;
  return handle ? Serve(result, function, handle) : nullptr;
}

// Makes a resource for the client: Serve(result, Make<Stamper, int, double>, type, size).
template <class T, class... Params>
std::shared_ptr<T> Make(Params... params) {
  return std::make_shared<T>(params...);
}

// Null does nothing. Neither does a lent handle, which stays with its owner.
template <class T>
VLM_Exception ServeDestroy(AnyHandle handle) {
  return Trap([&] {
    if (!handle.id) return;
    // Work that still holds the resource, without its lock for a while, goes on seeing it destroyed.
    struct Destroying {
      explicit Destroying(std::shared_ptr<Resource> found) : resource(std::move(found)) {
        if (resource) resource->OnDestroying(true);
      }
      ~Destroying() {
        if (resource && !done) resource->OnDestroying(false);
      }
      const std::shared_ptr<Resource> resource;
      bool done = false;
    } destroying(IsGiven(handle.id) ? FindResource(handle.id) : nullptr);
    Call call;
    Resource& resource = Resolve<std::conditional_t<std::derived_from<T, Resource>, T, Boxed<T>>>(handle);
    if (!IsGiven(handle.id)) return;
    resource.OnDestroy();
    resource.Revoke();
    destroying.done = true;
  });
}

}  // namespace corvex
