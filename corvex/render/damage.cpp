// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_load_colorspace, pdf_load_image,
// pdf_load_inline_image, pdf_load_pattern, pdf_load_shading.
// MuPDF gives up the rest of a page at a resource that it cannot load, unless the error is of the minor
// kind. Its loaders are hooked here (base/muhooks.h), so that only one mark is lost.
#include <optional>

#include "base/muhooks.h"
#include "render/colormanager.h"

namespace corvex {
namespace {

// With `kIsImage` the colour spaces loaded meanwhile are an image's. That scope ends within the callback,
// since an error of MuPDF would jump over the end of one outside it.
template <bool kIsImage = false, class Load, class... Arguments>
auto LoadOrSkip(fz_context* context, Load load, Arguments... arguments) {
  return MuCallback(context, [&] {
    std::optional<ImageLoading> loading;
    if (kIsImage) loading.emplace();
    try {
      return Mu(load, arguments...);
    } catch (const MuError& error) {
      if (error.IsInterruption()) throw;
      throw MuError(error.what(), MuFault::kMinor);
    }
  });
}

fz_colorspace* LoadColorspace(fz_context* context, pdf_obj* space) {
  fz_colorspace* managed = MuCallback(context, [&] { return LoadManagedSpace(space); });
  return managed ? managed : LoadOrSkip(context, mu::pdf_load_colorspace.own, space);
}

const MuInstall kLoadColorspace(mu::pdf_load_colorspace, LoadColorspace);

fz_image* LoadImage(fz_context* context, pdf_document* document, pdf_obj* image) {
  return LoadOrSkip<true>(context, mu::pdf_load_image.own, document, image);
}

const MuInstall kLoadImage(mu::pdf_load_image, LoadImage);

fz_image* LoadInlineImage(fz_context* context, pdf_document* document, pdf_obj* resources, pdf_obj* dict,
                          fz_stream* file) {
  return MuCallback(context, [&] {
    const ImageLoading loading;
    return Mu(mu::pdf_load_inline_image.own, document, resources, dict, file);
  });
}

const MuInstall kLoadInlineImage(mu::pdf_load_inline_image, LoadInlineImage);

pdf_pattern* LoadPattern(fz_context* context, pdf_document* document, pdf_obj* pattern) {
  return LoadOrSkip(context, mu::pdf_load_pattern.own, document, pattern);
}

const MuInstall kLoadPattern(mu::pdf_load_pattern, LoadPattern);

fz_shade* LoadShading(fz_context* context, pdf_document* document, pdf_obj* shading) {
  return LoadOrSkip(context, mu::pdf_load_shading.own, document, shading);
}

const MuInstall kLoadShading(mu::pdf_load_shading, LoadShading);

}  // namespace
}  // namespace corvex
