// Annotations as reflowed text knows them: by the characters that they mark, not by where they lie.
#pragma once

#include "pdf/page.h"
#include "text/pagetext.h"

namespace corvex {

struct ReflowAnnot {
  std::string id, type, color, contents, author;
  // Of a text markup.
  std::vector<Span> chars;
};

// The markup annotations that are shown.
std::vector<ReflowAnnot> ReflowAnnotsOf(const Page& page, const PageText& text);

// As JSON (docs/export.md).
std::string GetReflowAnnot(const Page& page, std::string_view id);
// Makes, changes or deletes one, and answers what it is then.
std::string SetReflowAnnot(const Page& page, std::string_view json);

}  // namespace corvex
