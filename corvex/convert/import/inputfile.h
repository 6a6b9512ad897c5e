#pragma once

#include "base/strings.h"

namespace corvex {

enum class InputFormat {
  kUnknown,
  kPdf,
  kOffice,
  kText,
  kHtml,
  kImage,
  kDicom,
  kMetafile,  // EMF or WMF.
  kXps,
  kSvg,
  kDxf,
  kClosedCad,  // DWG or DGN.
};

// What is to be converted. Its content tells its format; its name only tells kinds of text apart.
struct InputFile {
  explicit InputFile(Bytes content, std::string_view name = {});
  static InputFile Read(const std::string& path);

  // For the commands that take one format. `what` names it in the error: "an XPS document".
  const InputFile& Expect(InputFormat expected, std::string_view what) const;

  Bytes bytes;
  InputFormat format = InputFormat::kUnknown;
  // LibreOffice's name for the format of an Office file.
  std::string office_filter;
};

// UTF-16 or UTF-8 by its byte order mark, otherwise UTF-8 if it is well-formed, otherwise Windows-1252.
std::string DecodeText(ByteView file);
bool IsPlainText(ByteView file);

}  // namespace corvex
