#pragma once

#include "edit/area.h"
#include "graphics/image.h"

namespace corvex {

// A copy of the image and its masks in which the pixels that `to_page` puts into the area are blank. The
// other pixels keep their exact values. An error if the image cannot be decoded.
Image RedactedImage(const Image& image, const Matrix& to_page, const Area& area);

}  // namespace corvex
