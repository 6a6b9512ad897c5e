/*
 * Turns a page into pixels on a canvas, or into one plate of ink per colorant. Both ways get the
 * page's display list while the document's mutex is held, then paint it into a MuPDF pixmap. Draw
 * and Start share Render, which either paints before it returns or leaves the bands to other
 * threads that answer through `then`. Separate paints into a pixmap of its own, with spot channels
 * behind the process ones, and splits it by channel. The Complaints object made before the list is
 * fetched stays until the end, so warnings from painting on this thread are heard too.
 */
#include "render/rasterizer.h"

#include <cmath>
#include "base/log.h"

#include "base/bandpool.h"
#include "base/mufields.h"
#include "pdf/layers.h"
#include "render/painter.h"

namespace corvex {
namespace {

using MuSeparations = MuPtr<fz_separations, fz_drop_separations>;

// In the order of the channels of a CMYK pixmap, since EmptyPlate looks a name up by channel.
constexpr const char* kProcessColors[] = {"Cyan", "Magenta", "Yellow", "Black"};

// Alpha is no part of the colour space: the caller passes it to the pixmap separately. Formats not
// listed are drawn in gray.
fz_colorspace* SpaceOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::kRgba:
    case PixelFormat::kRgb: return Mu(fz_device_rgb);
    case PixelFormat::kBgra:
    case PixelFormat::kBgr: return Mu(fz_device_bgr);
    case PixelFormat::kCmyk:
    case PixelFormat::kCmykAlpha: return Mu(fz_device_cmyk);
    default: return Mu(fz_device_gray);
  }
}

// Separations are added in the order of the list's spots, so the spot at index i becomes channel 4
// + i of a pixmap that keeps them.
MuSeparations SeparationsOf(const DisplayList& list, fz_separation_behavior behavior) {
  MuSeparations separations(Mu(fz_new_separations, false));
  int index = 0;
  for (const SpotColor& spot : list.spots()) {
    Mu(fz_add_separation, separations.get(), spot.name.c_str(), spot.space.get(), spot.channel);
    Mu(fz_set_separation_behavior, separations.get(), index++, behavior);
  }
  return separations;
}

// The catalog is read only for kPdfXOnly, which is why this must run before the mutex is let go.
bool SimulatesOverprint(Overprint mode, Document& document) {
  if (mode != Overprint::kPdfXOnly) return mode == Overprint::kOn;
  return std::ranges::any_of(document.Catalog()["OutputIntents"].Items(),
                             [](const Obj& intent) { return intent["S"].IsName("GTS_PDFX"); });
}

// Gives the plate its name and its look in CMYK, but no ink yet. Channel 1 is Magenta with tints
// 0, 1, 0, 0, hence cmyk 0, 255, 0, 0; a spot tint of 0.5 becomes 127.5 and rounds to 128.
Plate EmptyPlate(int channel, fz_separations* spots) {
  float tints[4] = {};
  Plate plate;
  if (channel < 4) {
    plate.name = kProcessColors[channel];
    tints[channel] = 1;
  } else {
    plate.name = Mu(fz_separation_name, spots, channel - 4);
    Mu(fz_separation_equivalent, spots, channel - 4, Mu(fz_device_cmyk), tints, nullptr,
       fz_default_color_params);
  }
  std::ranges::transform(tints, plate.cmyk.begin(),
                         [](float tint) { return std::lround(255 * fz_clamp(tint, 0, 1)); });
  return plate;
}

// While it lives, what goes wrong on this thread reaches the rasterizer's `report`.
class Complaints {
 public:
  explicit Complaints(const Rasterizer& rasterizer) : m_rasterizer(rasterizer) {
    if (!rasterizer.report) return;
    // MuPDF keeps quiet about a warning that repeats its last.
    Mu(fz_flush_warnings);
    m_listener.emplace([this](LogLevel, std::string_view message) {
      if (++m_count <= kMaxCount) m_rasterizer.report(std::string(message));
    });
  }

  std::shared_ptr<const DisplayList> ListOf(const Page& page, CancelFlag cancel) const {
    ListOptions options = m_rasterizer.content;
    // A cached list would be handed out without interpreting the page, so its warnings would not
    // be heard again.
    options.caching &= !m_listener;
    return DisplayList::Of(page, options, cancel);
  }

 private:
  static constexpr int kMaxCount = 100;

  const Rasterizer& m_rasterizer;
  mutable int m_count = 0;
  std::optional<LogListener> m_listener;
};

}  // namespace

void Rasterizer::Hold() const {
  if (content.layers) content.layers->Hold();
}

void Rasterizer::Draw(const Page& page, const Canvas& canvas, const View& view, bool demultiply,
                      CancelFlag cancel) const {
  Render(page, canvas, view, demultiply, cancel, nullptr);
}

void Rasterizer::Start(const Page& page, const Canvas& canvas, const View& view, bool demultiply,
                       CancelFlag cancel, std::function<void(std::exception_ptr)> then) const {
  Render(page, canvas, view, demultiply, cancel, &then);
}

void Rasterizer::Render(const Page& page, const Canvas& canvas, const View& view, bool demultiply,
                        CancelFlag cancel, std::function<void(std::exception_ptr)>* then) const {
  const Rect region = (view.region ? *view.region : page.CropBox()).Normalized();
  const Complaints complaints(*this);
  const auto list = complaints.ListOf(page, cancel);
  // Given separations, even none, MuPDF draws with inks and converts the result.
  const MuSeparations inks = list->overprints() && SimulatesOverprint(overprint, page.document())
                                 ? SeparationsOf(*list, FZ_SEPARATION_COMPOSITE)
                                 : nullptr;
  // The pixmap wraps the canvas's own memory, so painting writes straight to it and nothing is
  // copied back.
  MuPixmap pixmap(Mu(fz_new_pixmap_with_data, SpaceOf(canvas.format), canvas.width, canvas.height, inks.get(),
                     canvas.HasAlpha(), canvas.stride, canvas.pixels));
  // Each band's ground is laid, and its colours finished, by the thread that paints it.
  const BandWork work{
      .before = [canvas](int top, int bottom) { canvas.Rows(top, bottom).LayGround(); },
      .after = [canvas, toning = toning, demultiply](
                   int top, int bottom) { canvas.Rows(top, bottom).Finish(toning, demultiply); },
  };
  if (then) {
    // A call that fails must not have begun to paint, or `then` would answer it a second time.
    Call::RequireUnspoiled();
    // What the bands log would reach nobody once the call has ended. The call keeps the document's mutex,
    // which it would otherwise wait to take again only to let go of it.
    if (!report && StartPaint(list, pixmap, view.matrix, region, paint, cancel, work, *then)) return;
  }
  {
    // Reached without `then`, with a `report`, or when StartPaint declines. The block ends before
    // `then` is called, so the mutex is held again by that time.
    const Call::Unlocked unlocked;
    Paint(*list, pixmap.get(), view.matrix, region, paint, cancel, work);
  }
  if (!then) return;
  // A spoiled call throws here instead of calling `then`, so the caller gets one answer and not
  // two.
  Call::RequireUnspoiled();
  (*then)(nullptr);
}

std::vector<Plate> Rasterizer::Separate(const Page& page, int width, int height, const View& view,
                                        CancelFlag cancel) const {
  RequireCanvasSize(width, height);
  const Rect region = (view.region ? *view.region : page.CropBox()).Normalized();
  const Complaints complaints(*this);
  const auto list = complaints.ListOf(page, cancel);
  const Call::Unlocked unlocked;
  // The leading size_t keeps the product from overflowing int. At 20000 by 20000 pixels, four
  // channels make 1.6 billion samples and pass, while six make 2.4 billion and are refused.
  const size_t pixels = size_t{1} * width * height, channels = 4 + list->spots().size();
  Require(pixels * channels <= INT32_MAX, "The separations would be too large");
  const MuSeparations spots = SeparationsOf(*list, FZ_SEPARATION_SPOT);
  const MuPixmap pixmap(Mu(fz_new_pixmap, Mu(fz_device_cmyk), width, height, spots.get(), false));
  uint8_t* const samples = MuShapeOf(pixmap.get()).samples;
  // Zero is no ink, in the spot channels as well.
  std::fill_n(samples, pixels * channels, 0);
  Paint(*list, pixmap.get(), view.matrix, region, paint, cancel);

  std::vector<Plate> plates;
  for (size_t channel = 0; channel < channels; ++channel) {
    Bytes& ink = plates.emplace_back(EmptyPlate(channel, spots.get())).ink;
    ink.resize(pixels);
    // Samples are interleaved by pixel: with six channels, channel 5 of pixel 10 is sample 65.
    for (size_t pixel = 0; pixel < pixels; ++pixel) ink[pixel] = samples[pixel * channels + channel];
  }
  return plates;
}

}  // namespace corvex
