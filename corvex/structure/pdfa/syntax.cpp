/*
 * Reads the raw bytes of a file and notes faults of syntax in the survey. ScanFile checks both
 * ends of the file, follows the chain of cross-reference sections, and then scans the objects by
 * their offsets. The helpers share one convention: a view is passed by reference and shrinks from
 * the front as bytes are taken, so the position is whatever remains. A check that fails midway
 * therefore leaves the view where it stopped, and the callers go on from there or give up.
 */
#include "structure/pdfa/syntax.h"

#include <charconv>
#include <cmath>

#include "content/inlineimage.h"
#include "sdf/inspect.h"

namespace corvex::pdfa {
namespace {

constexpr std::string_view kDigits = "0123456789";
// The length is given because the list begins with a zero byte, which would otherwise end it at
// once.
constexpr std::string_view kWordEnds{"\0\t\n\f\r ()<>[]{}/%", 16};
constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxSections = 10000;
constexpr size_t kMaxTrailerSize = 1 << 16;

bool IsLineEnd(char byte) {
  return byte == '\r' || byte == '\n';
}

// Each of these takes something off the front, and tells whether it was there.
bool Take(ByteView& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool TakeLineEnd(ByteView& text) {
  // The pair is tried first, or the line feed of "\r\n" would stay behind.
  return Take(text, "\r\n") || Take(text, "\n") || Take(text, "\r");
}

size_t TakeAll(ByteView& text, std::string_view bytes) {
  const size_t count = std::min(text.find_first_not_of(bytes), text.size());
  text.remove_prefix(count);
  return count;
}

std::optional<size_t> TakeInteger(ByteView& text) {
  size_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // A number too large for size_t is still taken off the text, though the result is empty. Without
  // any digits nothing is taken.
  text.remove_prefix(end - text.begin());
  return error == std::errc() ? std::optional(value) : std::nullopt;
}

std::optional<size_t> IntegerAfter(ByteView text, std::string_view word) {
  // The last occurrence counts. The view is a copy, so the caller's position does not move.
  const size_t at = text.rfind(word);
  if (at == text.npos) return std::nullopt;
  text.remove_prefix(at + word.size());
  TakeAll(text, kWhiteSpace);
  return TakeInteger(text);
}

// Returns the length of the string that it stands for.
size_t TakeLiteralString(ByteView& text) {
  size_t length = 0;
  for (size_t open = 1; !text.empty(); ++length) {
    if (Take(text, "\\")) {
      ByteView digits = text.substr(0, 3);
      if (TakeLineEnd(text)) {
        // An escaped line end stands for nothing, and this cancels the increment of the loop. At 0
        // the unsigned value wraps round and comes straight back.
        --length;
      } else if (!text.empty()) {
        // Takes up to three octal digits or else one byte, so an escaped parenthesis never reaches
        // the count of open ones.
        text.remove_prefix(std::max<size_t>(TakeAll(digits, "01234567"), 1));
      }
      continue;
    }
    open += (text[0] == '(') - (text[0] == ')');
    text.remove_prefix(1);
    if (open == 0) break;
  }
  return length;
}

ByteView TakeUntil(ByteView& text, std::string_view ends) {
  const ByteView taken = text.substr(0, text.find_first_of(ends));
  text.remove_prefix(taken.size());
  return taken;
}

bool IsNumberOutOfRange(ByteView word, int part) {
  const size_t point = word.find('.');
  // Five characters cannot break a limit: 99999 is a small integer, 9999. a small real, and .0001
  // is far above the least real.
  if (word.size() < 6) return false;
  // std::from_chars accepts a minus but no plus.
  Take(word, "+");
  double value = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), value, std::chars_format::fixed);
  if (end != word.end()) return false;
  if (error != std::errc()) return part > 1;
  // The point decides which limit applies. In part 1 the integer 32768 passes while 32768.0 does
  // not, and -2147483648 is the lowest integer allowed.
  if (point == word.npos) return value > kMaxInteger || value < -kMaxInteger - 1;
  value = std::abs(value);
  return part == 1 ? value > kMaxRealOfPart1 : value > 3.403e38 || (value > 0 && value < kMinReal);
}

void ScanEnds(Survey& survey, ByteView file) {
  const Obj trailer = survey.document().Trailer();
  ByteView rest = file;
  // ISO 19005-1 asks only for a header at the start; the later parts limit its version to 1.0 to 1.7.
  const std::string_view majors = survey.part() == 1 ? kDigits : "1";
  const std::string_view minors = survey.part() == 1 ? kDigits : "01234567";
  const bool has_version = Take(rest, "%PDF-") && TakeAll(rest, majors) == 1 && Take(rest, ".") &&
                           TakeAll(rest, minors) == 1 && (rest.empty() || IsLineEnd(rest[0]));
  if (!has_version) survey.Add(Role::kBadHeader, trailer);
  TakeUntil(rest, "\r\n");
  // The parameter is unsigned because a plain char above 127 may be negative.
  const auto is_high = [](unsigned char byte) { return byte > 127; };
  if (!TakeLineEnd(rest) || !Take(rest, "%") || std::ranges::count_if(rest.substr(0, 4), is_high) < 4)
    survey.Add(Role::kNoBinaryComment, trailer);

  // Without a marker this leaves an empty view, so the next step fails. One line end may follow
  // the marker: "%%EOF\r\n" passes, "%%EOF\n\n" does not.
  rest = file.substr(std::min(file.rfind("%%EOF"), file.size()));
  const bool has_end = Take(rest, "%%EOF");
  TakeLineEnd(rest);
  if (!has_end || !rest.empty()) survey.Add(Role::kDataAfterEnd, trailer);
}

// From behind the keyword "xref" to behind "trailer".
bool TakeXRefTable(ByteView& text) {
  if (!TakeLineEnd(text)) return false;
  do {
    if (!TakeInteger(text) || !Take(text, " ")) return false;
    const std::optional<size_t> count = TakeInteger(text);
    // An entry is 20 bytes long. The count is compared before it is multiplied, so the product can
    // neither overflow nor pass the end of the text.
    if (!count || !TakeAll(text, kWhiteSpace) || *count > text.size() / 20) return false;
    text.remove_prefix(20 * *count);
    TakeAll(text, kWhiteSpace);
  } while (!Take(text, "trailer"));
  return true;
}

ByteView IdIn(ByteView trailer) {
  trailer.remove_prefix(std::min(trailer.find("/ID"), trailer.size()));
  TakeUntil(trailer, "<(");
  // Gives the first of the two identifiers with its opening bracket, such as "<1f2e", or nothing
  // if there is no /ID.
  return TakeUntil(trailer, ">)");
}

void ScanSections(Survey& survey, ByteView file) {
  const Obj trailer = survey.document().Trailer();
  if (survey.document().WasRepaired()) survey.Add(Role::kBadXRef, trailer);
  std::set<size_t> seen;
  std::string first_page_id;
  std::optional<size_t> offset = IntegerAfter(file, "startxref");
  // The set of offsets seen stops a chain that leads back to itself, and the limit stops one that
  // is merely very long.
  while (offset && *offset < file.size() && seen.size() < kMaxSections && seen.insert(*offset).second) {
    ByteView rest = file.substr(*offset);
    TakeAll(rest, kWhiteSpace);
    const bool is_table = Take(rest, "xref");
    if (is_table && !TakeXRefTable(rest)) return void(survey.Add(Role::kBadXRef, trailer));
    rest = rest.substr(0, kMaxTrailerSize);
    const ByteView entries = rest.substr(0, rest.find(is_table ? "startxref" : "stream"));
    if (!is_table || IntegerAfter(entries, "/XRefStm")) survey.Add(Role::kXRefStream, trailer);
    // In lower case, as hexadecimal digits may be written either way.
    const std::string id = ToLower(IdIn(entries));
    if (!id.empty() && !first_page_id.empty() && id != first_page_id)
      survey.Add(Role::kDifferentIds, trailer);
    // Only the first section of a linearized file points forward.
    const std::optional<size_t> previous = IntegerAfter(entries, "/Prev");
    // An absent /Prev compares as less than any offset. So an identifier is kept just when the
    // first section points forward, and the next round compares its own with it.
    first_page_id = previous > offset && seen.size() == 1 ? id : "";
    offset = previous;
  }
}

// From behind the keyword "stream" to behind "endstream".
bool TakeStreamData(Survey& survey, ByteView& text, const Obj& stream) {
  // A carriage return alone is not enough after the keyword.
  if (!Take(text, "\r\n") && !Take(text, "\n")) return survey.Add(Role::kBadStreamFrame, stream), false;
  const int64_t length = stream["Length"].AsInt64(-1);
  // This must come before the removal below, which may not take more than there is.
  if (length < 0 || length > std::ssize(text)) return survey.Add(Role::kWrongLength, stream), false;
  text.remove_prefix(length);
  const bool has_line_end = TakeLineEnd(text);
  if (!Take(text, "endstream")) return survey.Add(Role::kWrongLength, stream), false;
  if (!has_line_end) survey.Add(Role::kBadStreamFrame, stream);
  return true;
}

void ScanObject(Survey& survey, ByteView file, size_t offset, const Obj& obj) {
  ByteView rest = file.substr(offset);
  // Looks one byte back, which is allowed because a view shorter than the file does not begin at
  // its start. This needs `rest` to reach to the end of `file`.
  const auto follows_line_end = [&] { return rest.size() < file.size() && IsLineEnd(rest.data()[-1]); };
  TakeAll(rest, kWhiteSpace);
  const bool begins_well = follows_line_end() && TakeAll(rest, kDigits) && TakeAll(rest, kWhiteSpace) == 1 &&
                           TakeAll(rest, kDigits) && TakeAll(rest, kWhiteSpace) == 1 && Take(rest, "obj") &&
                           TakeLineEnd(rest);
  // The tokens are read even if the frame began badly, from wherever that check stopped.
  rest.remove_prefix(ScanTokens(survey, rest, obj));
  if (Take(rest, "stream") && !TakeStreamData(survey, rest, obj)) return;
  TakeAll(rest, kWhiteSpace);
  if (!begins_well || !follows_line_end() || !Take(rest, "endobj") || !TakeLineEnd(rest))
    survey.Add(Role::kBadObjectFrame, obj);
}

}  // namespace

size_t ScanTokens(Survey& survey, ByteView text, const Obj& owner, const Obj& context) {
  const size_t size = text.size(), max_string = survey.part() == 1 ? 65535 : 32767;
  const auto note_if = [&](bool found, Role role) {
    if (found) survey.Add(role, owner, context);
  };
  while (TakeAll(text, kWhiteSpace), !text.empty()) {
    // Has to come before the test for "<", or a dictionary would be read as a hexadecimal string.
    if (Take(text, "<<")) continue;
    if (Take(text, "%")) {
      TakeUntil(text, "\r\n");
    } else if (Take(text, "(")) {
      note_if(TakeLiteralString(text) > max_string, Role::kLongString);
    } else if (Take(text, "<")) {
      const ByteView string = TakeUntil(text, ">");
      const size_t digits = std::ranges::count_if(string, [](unsigned char c) { return std::isxdigit(c); });
      const size_t spaces =
          std::ranges::count_if(string, [](char c) { return kWhiteSpace.find(c) != ByteView::npos; });
      // "<48 65 6>" has five digits and is noted, as is a string with a byte that is neither a
      // digit nor white space.
      note_if(digits % 2 || digits + spaces < string.size(), Role::kBadHexString);
      note_if(digits / 2 > max_string, Role::kLongString);
    } else if (Take(text, "/")) {
      const ByteView name = TakeUntil(text, kWordEnds);
      // An escape such as #20 takes three bytes for one, so each # allows two more: 129 bytes with
      // one escape are still 127 characters.
      note_if(name.size() > kMaxNameLength + 2 * std::ranges::count(name, '#'), Role::kLongName);
    } else if (text.starts_with("stream") || text.starts_with("endobj")) {
      break;
    } else if (const ByteView word = TakeUntil(text, kWordEnds); word.empty()) {
      // A lone delimiter, such as a bracket or the ">" that a hexadecimal string leaves behind.
      // Dropping it keeps the loop moving.
      text.remove_prefix(1);
    } else {
      note_if(IsNumberOutOfRange(word, survey.part()), Role::kBadNumber);
    }
  }
  return size - text.size();
}

void ScanFile(Survey& survey) {
  const ByteView file = survey.file();
  ScanEnds(survey, file);
  ScanSections(survey, file);
  Document& document = survey.document();
  std::map<size_t, Obj> objects;
  for (int number = 1; number < document.XRefSize(); ++number) {
    const Obj obj = document.Object(number);
    // The map sorts the objects by their place in the file, whatever their numbers.
    if (const size_t offset = FileOffset(obj); offset > 0 && offset < file.size()) objects[offset] = obj;
  }
  // An object that never ends must not be read to the end of the file, over and over.
  size_t end = file.size();
  // Going backwards, each object's view ends one byte into the one after it. That byte matters
  // when an offset points at the line end before an object, which also closes the "endobj" ahead
  // of it.
  for (auto each = objects.rbegin(); each != objects.rend(); end = each++->first + 1) {
    const auto& [offset, obj] = *each;
    ScanObject(survey, file.substr(0, end), offset, obj);
    // What stands inside an object stream is noted as the fault of that stream.
    if (obj["Type"].IsName("ObjStm")) ScanTokens(survey, DataOrNothing(obj), obj);
  }
}

}  // namespace corvex::pdfa
