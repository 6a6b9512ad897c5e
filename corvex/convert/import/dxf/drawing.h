// A DXF file in text form: pairs of a group code and a value, in which code 0 starts a record.
#pragma once

#include <map>
#include <vector>

#include "base/geometry.h"
#include "base/strings.h"

namespace corvex::dxf {

struct Group {
  // 0 for what is no number of a sensible size.
  double Number() const;

  int code;
  std::string_view value;
};

struct Record {
  // The first group with that code.
  std::string_view Text(int code, std::string_view fallback = {}) const;
  double Number(int code, double fallback = 0) const;
  int Int(int code, int fallback = 0) const;
  // The code of y is ten more than that of x.
  Point PointAt(int code) const { return {Number(code), Number(code + 10)}; }
  // Every group with that code.
  std::vector<double> Numbers(int code) const;
  std::vector<Point> Points(int code) const;
  bool HasFlag(int flag) const { return Int(70) & flag; }

  std::string_view type;
  std::vector<Group> groups;
  // A polyline's vertices, or a block's entities.
  std::vector<Record> parts;
};

class Drawing {
 public:
  explicit Drawing(std::string text);
  Drawing(const Drawing&) = delete;

  const std::vector<Record>& entities() const { return m_entities; }
  // A "LAYER", "LTYPE" or "BLOCK" by its name in any case. An empty record if there is none.
  const Record& Find(std::string_view type, std::string_view name) const;
  // A number of the header, such as "$LTSCALE".
  double Variable(std::string_view name, double fallback) const;

 private:
  std::string m_text;
  std::vector<Group> m_header;
  std::vector<Record> m_entities;
  std::map<std::pair<std::string_view, std::string>, Record> m_named;
};

// Without the codes for formatting, and with those for characters resolved.
std::string PlainText(std::string_view text, bool is_multiline);

}  // namespace corvex::dxf
