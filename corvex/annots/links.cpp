/*
 * Finds the action for an event, pairs annotations with their pop-ups, and turns typed addresses
 * into URIs. NormalizedUrl trims the text, adds a scheme if there is none, lowers the case of
 * scheme and host, and escapes what is left.
 */
#include "annots/links.h"

#include <cctype>

namespace corvex {
namespace {

// Indexed by AnnotTrigger, so both must keep the same order.
constexpr const char* kTriggerKeys[] = {"A",  "E",  "X",  "D", "U", "Fo", "Bl", "PO",
                                        "PC", "PV", "PI", "K", "F", "V",  "C"};

// Undoes both ends of the link that `key` of `annot` stands for.
void Unlink(const Obj& annot, const char* key, const char* back_key) {
  // The other end is cleared only if it points back here; it may by now belong to a third
  // annotation.
  if (annot[key][back_key] == annot) annot[key].Erase(back_key);
  annot.Erase(key);
}

// "host:8080" has none, whereas "tel:8080" has.
bool HasScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == url.npos || !std::isalpha(static_cast<uint8_t>(url[0]))) return false;
  const std::string_view scheme = url.substr(0, colon);
  return url.substr(colon).starts_with("://") ||
         (scheme.find_first_of("./@ ") == scheme.npos && scheme != "localhost");
}

std::string WithScheme(std::string_view url) {
  if (HasScheme(url)) return std::string(url);
  if (url.starts_with("//")) return Concat("http:", url);
  // A path, fragment, query or dot at the start marks a relative address, which stays as it is.
  // "//host" was caught above, as it lacks only the scheme.
  if (url.find_first_of("/#?.") == 0) return std::string(url);
  const bool is_mail = url.find('@') != url.npos && url.find_first_of("/:") == url.npos;
  return Concat(is_mail ? "mailto:" : "http://", url);
}

// RFC 3986, 6.2.2.1.
void LowerSchemeAndHost(std::string& url) {
  const auto lower = [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
      url[i] = static_cast<char>(std::tolower(static_cast<uint8_t>(url[i])));
  };
  if (!HasScheme(url)) return;
  const size_t colon = url.find(':');
  lower(0, colon);
  if (url.compare(colon, 3, "://") != 0) return;
  const size_t end = std::min(url.find_first_of("/?#", colon + 3), url.size());
  // What stands before the "@" is a user name or password, where case matters, so only the host
  // after it is lowered.
  const size_t at = url.rfind('@', end);
  lower(at == url.npos ? colon : at, end);
}

}  // namespace

Action TriggerActionOf(const Annot& annot, AnnotTrigger trigger) {
  const Obj& dict = annot.obj();
  if (trigger == AnnotTrigger::kActivate) return Action::Of(dict);
  const char* key = kTriggerKeys[static_cast<int>(trigger)];
  Obj action = dict["AA"][key];
  // Keystroke, format, validate and calculate belong to the field, which may be a parent of the
  // widget. The comparison needs them to stay last in the enum.
  if (!action && trigger >= AnnotTrigger::kKeystroke) action = dict["Parent"].Inherited("AA")[key];
  return action.IsDict() ? Action(action) : Action();
}

void LinkPopup(const std::optional<Annot>& parent, const std::optional<Annot>& popup) {
  if (popup && popup->type() != AnnotType::kPopup) FailAnnotType(*popup, {AnnotType::kPopup});
  if (parent && popup) {
    Require(&parent->document() == &popup->document(), "The pop-up belongs to another document");
    Require(parent->type() != AnnotType::kPopup, "A pop-up cannot have a pop-up");
  }
  // All checks are done by now, so a refused pair keeps its old links. Both former partners are
  // released: if a pop-up moves from A to B, A loses its /Popup, and B's earlier pop-up its
  // /Parent.
  if (parent) Unlink(parent->obj(), "Popup", "Parent");
  if (popup) Unlink(popup->obj(), "Parent", "Popup");
  if (!parent || !popup) return;
  parent->obj().Put("Popup", *popup);
  popup->obj().Put("Parent", *parent);
}

std::string NormalizedUrl(std::string_view url) {
  constexpr std::string_view kSpaces = " \t\r\n", kUnsafe = "\"<>\\^`{|}", kDigits = "0123456789ABCDEF";
  // In text of nothing but spaces the search finds no position, and the minimum turns that into
  // the full length, which leaves an empty string.
  url.remove_prefix(std::min(url.find_first_not_of(kSpaces), url.size()));
  url = url.substr(0, url.find_last_not_of(kSpaces) + 1);
  if (url.empty()) return {};
  std::string whole = WithScheme(url), escaped;
  LowerSchemeAndHost(whole);
  for (const uint8_t code : whole) {
    // "%" counts as safe, so existing escapes are not escaped twice. A space, code 32, becomes
    // "%20".
    const bool safe = code > ' ' && code <= '~' && kUnsafe.find(code) == kUnsafe.npos;
    escaped += safe ? std::string(1, code) : Concat('%', kDigits[code >> 4], kDigits[code & 15]);
  }
  return escaped;
}

}  // namespace corvex
