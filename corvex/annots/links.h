// What ties an annotation to actions, addresses and other annotations.
#pragma once

#include "annots/annot.h"
#include "pdf/action.h"

namespace corvex {

// Activation, then the events of ISO 32000-1, tables 194 and 196.
enum class AnnotTrigger {
  kActivate,
  kEnter,
  kExit,
  kDown,
  kUp,
  kFocus,
  kBlur,
  kPageOpen,
  kPageClose,
  kPageVisible,
  kPageInvisible,
  kKeystroke,
  kFormat,
  kValidate,
  kCalculate,
  kLast = kCalculate
};

// A view of nothing if there is none.
Action TriggerActionOf(const Annot& annot, AnnotTrigger trigger);

// Makes each name the other. Either may be missing, which leaves the other on its own.
void LinkPopup(const std::optional<Annot>& parent, const std::optional<Annot>& popup);

// An address as people write it, made fit for a URI action.
std::string NormalizedUrl(std::string_view url);

}  // namespace corvex
