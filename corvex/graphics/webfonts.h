// Fonts from the client's web server, for those that are neither embedded nor installed (docs/ocr.md).
#pragma once

#include "graphics/font.h"

namespace corvex::web_fonts {

// The empty address turns them off.
void SetAddress(const std::string& url);
// While downloads are off, only what was fetched before is used.
void SetDownloading(bool enabled);
// Fetches every font of the server on a thread of its own.
void PreCache();
void ClearCache();

// Null if the server's list has no such font, or it cannot be had.
FontProgramPtr Find(std::string_view name);

}  // namespace corvex::web_fonts
