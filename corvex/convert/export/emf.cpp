// The Enhanced Metafile Format; the names of records are those of [MS-EMF].
#include <bit>
#include <cmath>

#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "graphics/imagefile.h"

namespace corvex {
namespace {

// The file speaks of a device with 100 pixels to the millimetre, so its frame and bounds are alike.
constexpr double kUnitsPerPoint = 2540.0 / 72;
// The header gives this size together with 100 times as many pixels, 20000, which is the
// resolution that kUnitsPerPoint counts on.
constexpr int kDeviceMillimetres = 200;

enum Record {
  kHeader = 1,
  kPolyBezierTo = 5,
  kEndOfFile = 14,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kMoveTo = 27,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSelectObject = 37,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kLineTo = 54,
  kSetMiterLimit = 58,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokePath = 64,
  kSelectClipPath = 67,
  kStretchDiBits = 81,
  kCreatePen = 95,
  kAlphaBlend = 114,
};
// Stock objects have the high bit set and need no creation. The file uses a single slot for its
// own objects, so each pen or brush must be deleted before the next one is created.
constexpr int64_t kNullBrush = 0x80000005, kNullPen = 0x80000008, kOwnObject = 1;
constexpr int64_t kBitmapHeaderSize = 40;

// As 32-bit numbers, low byte first.
Bytes Longs(std::initializer_list<int64_t> numbers) {
  // Taking 64-bit numbers lets both -1 and 0x80000005 through; only the low 32 bits are written.
  // 258 becomes the bytes 02 01 00 00.
  Bytes bytes;
  for (const int64_t number : numbers) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
  }
  return bytes;
}

// 72 points make 2540 units. Rounded holds the input within a million points, so the result, about
// 35 million at most, fits 32 bits.
int64_t Units(double points) {
  return std::llround(Rounded(points, 3) * kUnitsPerPoint);
}

Bytes Pair(Point point) {
  return Longs({Units(point.x), Units(point.y)});
}

Bytes Corners(const Rect& box) {
  return Pair({box.x1, box.y1}) + Pair({box.x2, box.y2});
}

// Red goes into the lowest byte: the colour FF8000 becomes 0x0080FF.
int64_t ColorOf(const SceneMark& mark) {
  return mark.rgb[0] | mark.rgb[1] << 8 | mark.rgb[2] << 16;
}

// A device-independent bitmap: its header, and rows of BGR or premultiplied BGRA from the bottom.
Bytes DibOf(Bitmap bitmap) {
  bitmap.Premultiply();
  const int channels = bitmap.channels();
  Bytes rows;
  for (int y = bitmap.height; y-- > 0;) {
    for (uint8_t *pixel = bitmap.Row(y), *end = bitmap.Row(y + 1); pixel != end; pixel += channels)
      std::swap(pixel[0], pixel[2]);
    // Rows of a bitmap must fill whole groups of 4 bytes, so a stride of 15 gets 1 byte of
    // padding.
    rows.append(bitmap.samples, y * bitmap.stride(), bitmap.stride()).append(-bitmap.stride() % 4, '\0');
  }
  // The fourth number packs two 16-bit fields: one plane, and the bits per pixel. Shifting by 19
  // multiplies by 8 and moves to the upper half, so 3 channels give 24 bits.
  return Longs({kBitmapHeaderSize, bitmap.width, bitmap.height, 1 | channels << 19, 0, std::ssize(rows), 0, 0,
                0, 0}) +
         rows;
}

class EmfWriter {
 public:
  explicit EmfWriter(const Scene& scene) : m_scene(scene) {}

  Bytes Write() {
    Put(kSetBkMode, Longs({1}));
    Put(kSelectObject, Longs({kNullPen}));
    // A clip can only be narrowed, so each one is opened on a saved state and left by restoring
    // the latest, which -1 stands for.
    ClipNesting nesting([&](const Shape& shape) { OpenClip(shape); }, [&] { Put(kRestoreDc, Longs({-1})); });
    for (const SceneMark& mark : m_scene.marks) {
      nesting.Enter(mark.clip);
      std::visit([&](const auto& content) { Add(content, mark); }, mark.content);
    }
    // Closes the clips that are still open, so that saves and restores balance.
    nesting.Enter(nullptr);
    Put(kEndOfFile, Longs({0, 16, 20}));
    constexpr int64_t kSize = 88, kPixels = 100 * kDeviceMillimetres;
    Require(m_records.size() < INT32_MAX, "The page is too large for an EMF file");
    // The header is built last because it states the total size and the number of records, itself
    // included. The object count is one more than kOwnObject as slot 0 is reserved. The fields add
    // up to kSize: 8 + 16 + 16 + 4 + 44 = 88.
    return Longs({kHeader, kSize}) + Corners(m_scene.box) + Corners(m_scene.box) + " EMF" +
           Longs({0x10000, kSize + std::ssize(m_records), m_count + 1, kOwnObject + 1, 0, 0, 0, kPixels,
                  kPixels, kDeviceMillimetres, kDeviceMillimetres}) +
           m_records;
  }

 private:
  // The size includes the 8 bytes of type and size. Data must come in multiples of 4 bytes, which
  // the 32-bit numbers and the padded bitmap rows ensure.
  void Put(Record type, ByteView data = {}) {
    m_records.append(Longs({type, 8 + std::ssize(data)})).append(data);
    ++m_count;
  }

  void PutPath(const Path& path) {
    Put(kBeginPath);
    Bytes curves;
    // Consecutive curves share one record, which must go out before any other segment to keep the
    // path in order. A point takes 8 bytes, so two curves, 48 bytes, give a count of 6.
    const auto flush = [&] {
      if (!curves.empty()) Put(kPolyBezierTo, Longs({0, 0, -1, -1, std::ssize(curves) / 8}) + curves);
      curves.clear();
    };
    path.ForEach([&](Segment segment, const Point* points) {
      if (segment == Segment::kCurve)
        return void(curves += Pair(points[0]) + Pair(points[1]) + Pair(points[2]));
      flush();
      if (segment == Segment::kClose) return Put(kCloseFigure);
      Put(segment == Segment::kMove ? kMoveTo : kLineTo, Pair(points[0]));
    });
    flush();
    Put(kEndPath);
  }

  void PutShape(const Shape& shape) {
    // 1 is the even-odd rule, 2 the nonzero winding rule.
    Put(kSetPolyFillMode, Longs({shape.even_odd ? 1 : 2}));
    PutPath(shape.path);
  }

  void OpenClip(const Shape& shape) {
    Put(kSaveDc);
    PutShape(shape);
    // 1 intersects the path with the clip in force, so that inner clips stay within outer ones.
    Put(kSelectClipPath, Longs({1}));
  }

  // The stock object is selected first, because an object must not be deleted while it is in use.
  void Release(int64_t stock_object) {
    Put(kSelectObject, Longs({stock_object}));
    Put(kDeleteObject, Longs({kOwnObject}));
  }

  void Fill(std::span<const Shape> shapes, const SceneMark& mark) {
    Put(kCreateBrush, Longs({kOwnObject, 0, ColorOf(mark), 0}));
    Put(kSelectObject, Longs({kOwnObject}));
    // Filling uses up the current path, so each shape brings its own path and fill mode.
    for (const Shape& shape : shapes) {
      PutShape(shape);
      Put(kFillPath, Corners(mark.box));
    }
    Release(kNullBrush);
  }

  void Add(const Shape& shape, const SceneMark& mark) { Fill({&shape, 1}, mark); }

  // Glyphs are filled as outlines, so the file needs no fonts. Those with an empty outline, such
  // as spaces, are left out.
  void Add(const SceneText& run, const SceneMark& mark) {
    std::vector<Shape> shapes;
    for (const auto& [outline, origin, text] : run.glyphs) {
      const Path& path = m_scene.outlines[outline].path;
      if (!path.empty())
        shapes.push_back({path.Transformed(Matrix::Translation(origin.x, origin.y) * run.matrix)});
    }
    Fill(shapes, mark);
  }

  void Add(const StrokedShape& stroke, const SceneMark& mark) {
    // Indexed by the PDF numbers for caps (butt, round, square) and joins (miter, round, bevel).
    // Only a geometric pen honours them.
    constexpr int kGeometric = 0x10000, kOwnDashes = 7, kCaps[] = {0x200, 0, 0x100},
                  kJoins[] = {0x2000, 0, 0x1000};
    const int style =
        kGeometric | kCaps[stroke.cap] | kJoins[stroke.join] | (stroke.dashes.empty() ? 0 : kOwnDashes);
    // The number of dashes ends the fixed part; their lengths must follow it directly.
    Bytes pen = Longs(
        {kOwnObject, 0, 0, 0, 0, style, Units(stroke.width), 0, ColorOf(mark), 0, std::ssize(stroke.dashes)});
    for (const double dash : stroke.dashes) pen += Longs({Units(dash)});
    Put(kCreatePen, pen);
    Put(kSelectObject, Longs({kOwnObject}));
    Put(kSetMiterLimit, Longs({std::llround(Rounded(stroke.miter_limit))}));
    PutPath(stroke.path);
    Put(kStrokePath, Corners(mark.box));
    Release(kNullPen);
  }

  void Add(const Picture& picture, const SceneMark& mark) {
    constexpr int64_t kCopy = 0x00CC0020, kPixelAlpha = 1 << 24, kOne = std::bit_cast<int32_t>(1.0f);
    const Bitmap bitmap = DecodeImageFile(picture.file);
    const Bytes dib =
        DibOf(bitmap.Converted(bitmap.HasAlpha() ? Bitmap::Format::kRgba : Bitmap::Format::kRgb));
    const Bytes corner = Pair({mark.box.x1, mark.box.y1}), size = Pair({mark.box.Width(), mark.box.Height()});
    const Bytes pixels = Longs({bitmap.width, bitmap.height});
    // `start` is where the bitmap begins, counted from the start of the record. For kAlphaBlend, 8
    // bytes of type and size and 100 of fields make 108; for kStretchDiBits, 8 and 72 make 80. A
    // field added to either record shifts its number.
    const auto offsets = [&](int64_t start) {
      return Longs(
          {start, kBitmapHeaderSize, start + kBitmapHeaderSize, std::ssize(dib) - kBitmapHeaderSize});
    };
    if (bitmap.HasAlpha()) {
      // The constant alpha of 255 leaves transparency to the pixels alone, which DibOf has
      // premultiplied as this record expects. The six numbers from the first kOne on are the
      // identity matrix.
      Put(kAlphaBlend, Corners(mark.box) + corner + size +
                           Longs({kPixelAlpha | 255 << 16, 0, 0, kOne, 0, 0, kOne, 0, 0, 0, 0}) +
                           offsets(108) + pixels + dib);
    } else {
      Put(kStretchDiBits,
          Corners(mark.box) + corner + Longs({0, 0}) + pixels + offsets(80) + Longs({0, kCopy}) + size + dib);
    }
  }

  const Scene& m_scene;
  Bytes m_records;
  int64_t m_count = 0;
};

}  // namespace

Bytes WriteEmf(const Page& page, const Options& options) {
  const PictureOptions pictures = PictureOptions::From(options);
  const ShownPage shown(page, true);
  Scene scene = Scene::Of(shown, pictures);
  // The test selects translucent and blended marks, since the fills and strokes of EmfWriter write
  // neither alpha nor blend mode.
  scene.Patch(shown, pictures,
              [](const SceneMark& mark) { return mark.alpha < 1 || !mark.blend_mode.empty(); });
  return EmfWriter(scene).Write();
}

}  // namespace corvex
