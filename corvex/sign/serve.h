// Functions for Serve that read or write one member of a plain structure.
#pragma once

#include "base/serve.h"

namespace corvex {

// `Owner` is what the handle holds, which may derive from the member's own structure.
template <class Owner, auto kMember>
auto Read(const Owner& owner) {
  return owner.*kMember;
}

template <class Owner, auto kMember>
bool Has(const Owner& owner) {
  return static_cast<bool>(owner.*kMember);
}

template <class Owner, class Member>
constexpr auto WriterOf(Member Owner::*member) {
  return [member](Owner& owner, const Member& value) { owner.*member = value; };
}

template <auto kMember>
constexpr auto Write = WriterOf(kMember);

}  // namespace corvex
