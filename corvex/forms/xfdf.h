// FDF documents as XML (ISO 19444-1).
#pragma once

#include "forms/fdf.h"

namespace corvex {

class Action;
class Options;

struct XfdfOptions {
  // Artwork is what cannot be drawn again from the other entries: a custom stamp's, a turned one, and that
  // of what is no markup.
  enum class Appearances { kArtwork, kAll, kNone };

  static XfdfOptions From(const Options& options);

  bool fields = true;
  bool annotations = true;
  Appearances appearances = Appearances::kArtwork;
};

std::string WriteXfdf(const FdfDocument& fdf, const XfdfOptions& options = {});
// The `Action` element by which a link would carry it.
std::string WriteActionXfdf(const Action& action);
FdfDocument ReadXfdf(std::string_view xml);

// A text is UTF-8 already, whatever encoding its XML declaration names.
std::string_view WithoutDeclaration(std::string_view text);
// XML text as it stands, or else the content of the file that the text names.
std::string XmlOrFileContent(const std::string& text);

// Carries out the `add`, `modify` and `delete` elements of a command file. Given a user, it leaves alone
// the annotations of other authors.
void ApplyXfdfCommands(const FdfDocument& fdf, std::string_view xml, std::string_view permitted_user);

}  // namespace corvex
