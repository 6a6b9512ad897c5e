// MuPDF gives up the rest of a page at a resource that it cannot load, unless the error is of the minor
// kind. The linker sends its loaders here (WRAPPED in CMakeLists.txt), so that only one mark is lost.
#include <optional>

#include "render/colormanager.h"

extern "C" {
decltype(pdf_load_colorspace) __real_pdf_load_colorspace;
decltype(pdf_load_image) __real_pdf_load_image;
decltype(pdf_load_inline_image) __real_pdf_load_inline_image;
decltype(pdf_load_pattern) __real_pdf_load_pattern;
decltype(pdf_load_shading) __real_pdf_load_shading;
}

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

}  // namespace

extern "C" fz_colorspace* __wrap_pdf_load_colorspace(fz_context* context, pdf_obj* space) {
  static const corvex::MuHook hook(__func__);
  fz_colorspace* managed = MuCallback(context, [&] { return LoadManagedSpace(space); });
  return managed ? managed : LoadOrSkip(context, __real_pdf_load_colorspace, space);
}

extern "C" fz_image* __wrap_pdf_load_image(fz_context* context, pdf_document* document, pdf_obj* image) {
  static const corvex::MuHook hook(__func__);
  return LoadOrSkip<true>(context, __real_pdf_load_image, document, image);
}

extern "C" fz_image* __wrap_pdf_load_inline_image(fz_context* context, pdf_document* document,
                                                  pdf_obj* resources, pdf_obj* dict, fz_stream* file) {
  static const corvex::MuHook hook(__func__);
  return MuCallback(context, [&] {
    const ImageLoading loading;
    return Mu(__real_pdf_load_inline_image, document, resources, dict, file);
  });
}

extern "C" pdf_pattern* __wrap_pdf_load_pattern(fz_context* context, pdf_document* document,
                                                pdf_obj* pattern) {
  static const corvex::MuHook hook(__func__);
  return LoadOrSkip(context, __real_pdf_load_pattern, document, pattern);
}

extern "C" fz_shade* __wrap_pdf_load_shading(fz_context* context, pdf_document* document, pdf_obj* shading) {
  static const corvex::MuHook hook(__func__);
  return LoadOrSkip(context, __real_pdf_load_shading, document, shading);
}

}  // namespace corvex
