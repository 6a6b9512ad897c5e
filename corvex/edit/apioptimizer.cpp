/*
 * Translates the flat settings records of the C interface into an Optimizer and runs it on a
 * document, and saves documents for viewers to a file or a buffer. Color and gray images share one
 * translation, which adds a quality to what they have in common with mono images.
 */
#include "base/files.h"
#include "corvex/optimizer.h"
#include "edit/optimizer.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

using Method = ImageEncoding::Method;

// The settings give these as numbers, so their order is part of the interface.
enum class Downsampling { kWhereAsked, kAlways, kNever, kLast = kNever };

// `default_dpi` is what kAlways brings an image down to where the settings name no resolution.
template <class Settings>
ImageOptimizer ToOptimizer(const Settings& settings, std::initializer_list<Method> methods,
                           double default_dpi) {
  ImageOptimizer optimizer{.force_recompression = settings.m_force_recompression,
                           .force_changes = settings.m_force_changes};
  // The caller's number is a position in `methods`: for color, 2 means kJpeg.
  optimizer.encoding.method =
      methods.begin()[CheckedIndex(settings.m_compression_mode, methods.size(), "Compression mode")];
  const auto mode = FromFlat<Downsampling>(settings.m_downsample_mode);
  if (mode == Downsampling::kNever) return optimizer;

  const double limit = RequireFinite(settings.m_max_dpi), target = RequireFinite(settings.m_resample_dpi);
  Require(limit >= 0 && target >= 0, "A resolution must not be negative");
  optimizer.max_pixels = settings.m_max_pixels;
  // The first resolution that is given wins. With neither given, kAlways and a default of 150
  // yield a target of 150 and a limit of 225; kWhereAsked yields 0 for both.
  optimizer.resample_dpi = target > 0                      ? target
                           : limit > 0                     ? limit
                           : mode == Downsampling::kAlways ? default_dpi
                                                           : 0;
  optimizer.max_dpi = limit > 0 ? limit : 1.5 * optimizer.resample_dpi;
  return optimizer;
}

ImageOptimizer ForContinuousTone(const VLM_OptimizerImageSettings& settings) {
  ImageOptimizer optimizer = ToOptimizer(
      settings, {Method::kAuto, Method::kFlate, Method::kJpeg, Method::kJpeg2000, Method::kNone}, 150);
  const uint32_t quality = settings.m_quality;
  Require(quality <= 100, "The quality must lie between 0 and 100");
  // 0 means the default, and 1 to 10 are a coarse scale that runs from 32 to 95. From 11 on the
  // value is taken as it is.
  optimizer.encoding.quality = quality == 0 ? 75 : quality <= 10 ? 25 + 7 * quality : quality;
  return optimizer;
}

}  // namespace

VLM_Exception VLM_OptimizerOptimize(VLM_PDFDoc doc, const VLM_OptimizerImageSettings* color,
                                    const VLM_OptimizerImageSettings* gray,
                                    const VLM_OptimizerMonoImageSettings* mono,
                                    const VLM_OptimizerTextSettings* text, VLM_Bool remove_custom) {
  // The records are checked inside the lambda, so that Serve reports a failure. Braced members are
  // initialized in order, so `text` is checked before it is dereferenced.
  const auto optimize = [&](Document& document) {
    const Optimizer optimizer{
        .color = ForContinuousTone(RequireRecord(color)),
        .gray = ForContinuousTone(RequireRecord(gray)),
        .mono = ToOptimizer(RequireRecord(mono), {Method::kCcitt, Method::kFlate, Method::kNone}, 300),
        .subset_fonts = RequireRecord(text).m_subset_fonts,
        .embed_fonts = text->m_embed_fonts,
        .remove_private_data = remove_custom};
    optimizer.Optimize(document);
  };
  return Serve(optimize, doc);
}

VLM_Exception VLM_PDFDocSaveViewerOptimized(VLM_PDFDoc doc, VLM_UString path, VLM_Obj opts) {
  const auto save = [](Document& document, const std::string& file, const Options& options) {
    // The bytes are complete before the file is written, so a failed conversion does not touch it.
    WriteFile(file, SaveForViewers(document, options));
  };
  return Serve(save, doc, path, opts);
}

VLM_Exception VLM_PDFDocSaveViewerOptimizedBuffer(VLM_PDFDoc doc, VLM_Obj opts, VLM_Bytes* result) {
  return Serve(result, SaveForViewers, doc, opts);
}
