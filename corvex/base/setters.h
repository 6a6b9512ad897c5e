// Setters for Serve, of objects that are plain records of settings: Serve(Assign<&Proxy::host>, proxy, host).
#pragma once

#include "base/error.h"

namespace corvex {

template <auto Member>
inline constexpr auto Assign = nullptr;

template <class Object, class T, T Object::*Member>
inline constexpr auto Assign<Member> = [](Object& object, const T& value) { object.*Member = value; };

template <auto Member, int kLeast, int kMost>
inline constexpr auto AssignWithin = nullptr;

template <class Object, class T, T Object::*Member, int kLeast, int kMost>
inline constexpr auto AssignWithin<Member, kLeast, kMost> = [](Object& object, T value) {
  Require(value >= kLeast && value <= kMost, "The value must lie between ", kLeast, " and ", kMost);
  object.*Member = value;
};

// The matching getter.
template <auto Member>
inline constexpr auto ValueOf = nullptr;

template <class Object, class T, T Object::*Member>
inline constexpr auto ValueOf<Member> = [](const Object& object) { return object.*Member; };

// Only checks the handle. The documentation says of each such setter why it has no effect.
template <class Object, class T>
void WithoutEffect(Object&, T) {}

}  // namespace corvex
