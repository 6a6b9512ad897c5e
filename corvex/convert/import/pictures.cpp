// Image files and DICOM files: a page for each picture, of the picture's size.
#include <unistd.h>

#include "base/mupdf.h"
#include "base/subprocess.h"
#include "content/contentwriter.h"
#include "convert/import/formats.h"
#include "graphics/image.h"

namespace corvex {
namespace {

// The limits apply to the user's choice and to what a file says of itself.
constexpr double kDefaultDpi = 96, kMinDpi = 10, kMaxDpi = 9600;

// 0 where the file is to decide.
double ChosenDpi(const Options& options) {
  const double dpi = options["DPI"].Number();
  Require(dpi == 0 || (dpi >= kMinDpi && dpi <= kMaxDpi), "The resolution must lie between 10 and 9600");
  return dpi;
}

// Maps the unit square onto itself, so that a photograph stands as its Exif data says.
Matrix Orientation(ByteView file) {
  // Other kinds of image keep the identity matrix.
  if (RecognizeImageFile(file) != ImageFileType::kJpeg) return {};
  const MuImage image(Mu(fz_new_image_from_buffer, CopyToBuffer(file).get()));
  // MuPDF counts y downwards and PDF upwards. This turns y into 1 - y and undoes itself when
  // applied twice, so having it on both sides carries the matrix over.
  const Matrix flip{1, 0, 0, -1, 0, 1};
  return flip * FromMu(Mu(fz_image_orientation_matrix, image.get())) * flip;
}

class ImagePages final : public CountedPages {
 public:
  ImagePages(Bytes file, double dpi) : m_file(std::move(file)), m_dpi(dpi) {
    SetCount(CountImagePages(m_file));
  }

 private:
  Page Make(Document& target, int index) override {
    return PageOfImage(target, m_file, index, m_dpi, kDefaultDpi);
  }

  Bytes m_file;
  double m_dpi;
};

Program DicomReader(const char* name = "dcmj2pnm") {
  return {name, "dcmtk"};
}

// All frames are written as PNG files when the object is made, and Make reads them one by one. The
// folder must therefore live as long as the object.
class DicomPages final : public CountedPages {
 public:
  DicomPages(ByteView file, double dpi) : m_dpi(dpi) {
    WriteFile(m_folder / "input", file);
    WriteFrames();
    int count = 0;
    while (access(FramePath(count).c_str(), F_OK) == 0) ++count;
    // Counting ends at the first number without a file; with no frame at all, this fails.
    SetCount(count);
  }

 private:
  // Through the file's own window if it has one, and otherwise from its darkest value to its lightest.
  // JPEG-LS has a reader of its own.
  void WriteFrames() const {
    // Up to four runs are tried, and the first to succeed ends the search. If none does, the first
    // reader's first error is reported, not that of a fallback.
    std::string first_failure;
    for (const char* reader : {"dcmj2pnm", "dcml2pnm"}) {
      for (std::vector<std::string> arguments :
           {std::vector<std::string>{"--use-window", "1"}, std::vector<std::string>{"--min-max-window"}}) {
        arguments.insert(arguments.end(), {"--all-frames", "--write-png", "input", "frame"});
        try {
          return void(Subprocess(DicomReader(reader), arguments, m_folder).Finish());
        } catch (const Error& error) {
          if (first_failure.empty()) first_failure = error.what();
        }
      }
    }
    Fail("The DICOM file could not be read. ", first_failure);
  }

  std::string FramePath(int index) const { return m_folder / Concat("frame.", index, ".png"); }
  Page Make(Document& target, int index) override {
    // Each PNG holds one picture, so the index within the file is 0.
    return PageOfImage(target, ReadFile(FramePath(index)), 0, m_dpi, kDefaultDpi);
  }

  TempFolder m_folder;
  double m_dpi;
};

}  // namespace

Page PageOfImage(Document& target, ByteView file, int index, double chosen_dpi, double fallback_dpi) {
  const ImageFileInfo info = DescribeImageFile(file, index);
  const auto is_sound = [](double dpi) { return dpi >= kMinDpi && dpi <= kMaxDpi; };
  // A resolution in the file outside 10 to 9600, such as 0 or 1, counts as not given.
  const double x_dpi = chosen_dpi ? chosen_dpi : is_sound(info.x_dpi) ? info.x_dpi : fallback_dpi;
  // The pixels of a fax are not square.
  const double y_dpi = is_sound(info.x_dpi) && is_sound(info.y_dpi) ? x_dpi * info.y_dpi / info.x_dpi : x_dpi;
  // The ratio of the file's resolutions is kept even when one is chosen. For 1020 by 490 pixels at
  // 204 by 98, a choice of 102 gives 102 and 49, and so a box of 720 by 720 points.
  Rect box{0, 0, info.width * 72 / x_dpi, info.height * 72 / y_dpi};
  const Matrix orientation = Orientation(file);
  // In a quarter turn x no longer depends on x, so `a` is 0 and the sides change places. This must
  // precede the drawing, which turns the unit square and then stretches it to the box.
  if (orientation.a == 0) std::swap(box.x2, box.y2);
  const Image image = Image::FromFile(target, file, {}, index);
  const Page page = Page::Create(target, box);
  ContentWriter(target)
      .DrawXObject(image.obj(), orientation * Matrix::Scaling(box.x2, box.y2))
      .PlaceOnPage(page.obj(), Placement::kReplace);
  return page;
}

PageSourcePtr OpenImage(Bytes file, const Options& options) {
  return std::make_unique<ImagePages>(std::move(file), ChosenDpi(options));
}

bool IsDicomAvailable() {
  // This asks for dcmj2pnm alone, the reader that WriteFrames tries first.
  return DicomReader().IsAvailable();
}

PageSourcePtr OpenDicom(ByteView file, const Options& options) {
  return std::make_unique<DicomPages>(file, ChosenDpi(options));
}

}  // namespace corvex
