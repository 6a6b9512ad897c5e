// The reader of each format that convert/topdf.h takes.
#pragma once

#include "convert/import/pagesource.h"

namespace corvex {

// Other programs are sent here for whatever an input would have them fetch. Nothing listens on it.
constexpr const char* kDeadProxyHost = "127.0.0.1";
constexpr int kDeadProxyPort = 1;

// These two need LibreOffice.
DocumentPtr ConvertOffice(const InputFile& input, const Options& options);
DocumentPtr ConvertMetafile(ByteView file);

PageSourcePtr OpenText(ByteView file, const Options& options, Warnings& warnings);
// A page of the picture's size that has no place yet. `fallback_dpi` is for a file that names no resolution,
// and a `chosen_dpi` other than 0 overrides both.
Page PageOfImage(Document& target, ByteView file, int index, double chosen_dpi, double fallback_dpi);
PageSourcePtr OpenImage(Bytes file, const Options& options);
bool IsDicomAvailable();
PageSourcePtr OpenDicom(ByteView file, const Options& options);
PageSourcePtr OpenXps(ByteView file, Warnings& warnings);
DocumentPtr ConvertSvg(ByteView file, const Options& options, Warnings& warnings);
DocumentPtr ConvertDxf(ByteView file, const Options& options, Warnings& warnings);

}  // namespace corvex
