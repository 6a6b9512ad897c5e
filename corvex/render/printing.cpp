/*
 * Lays pages out on the sheets of a new PDF and hands a finished file to the lp command.
 * LayOutForPrinting draws each page as a form, scaled and placed on its sheet, with the chosen
 * annotations on top, then carries over the layer states for print and saves to bytes.
 * SendToPrinter takes such bytes and passes on what is left to the printer, such as copies and
 * duplex. Both read the paper from the mode, so they need the same one.
 */
#include "render/printing.h"

#include <numbers>

#include "annots/appearance.h"
#include "base/subprocess.h"
#include "content/contentwriter.h"
#include "pdf/layers.h"
#include "pdf/pagetree.h"
#include "sdf/save.h"

namespace corvex {
namespace {

bool IsWide(Point size) {
  return size.x > size.y;
}

Point Turned(Point size) {
  return {size.y, size.x};
}

// Turns the paper only if an orientation is set and the paper lies the other way: Letter, 612 by
// 792, becomes 792 by 612 for landscape. Without a paper, the page's own size is turned.
Point SheetSize(Point page, const PrinterMode& mode) {
  const Point paper = mode.paper ? mode.paper->size : page;
  const bool turns =
      mode.orientation && IsWide(paper) != (mode.orientation == PrinterMode::Orientation::kLandscape);
  return turns ? Turned(paper) : paper;
}

// Expects the page as already turned by PlaceOnSheet. A page of 306 by 396 on a Letter sheet has a
// fitting scale of 2: kFit doubles it, while kShrink leaves it at 1.
double ScaleOf(Point page, Point sheet, const PrinterMode& mode) {
  const double fitting = std::min(sheet.x / page.x, sheet.y / page.y);
  switch (mode.scaling) {
    case PrinterMode::Scaling::kCustom: return mode.scale;
    case PrinterMode::Scaling::kNone: return 1;
    case PrinterMode::Scaling::kFit: return fitting;
    default: return std::min(fitting, 1.0);
  }
}

// From the page as it is shown to the sheet, where it lies in the middle or at the upper left.
Matrix PlaceOnSheet(Point page, Point sheet, const PrinterMode& mode) {
  Matrix turn;
  // The product is negative only if one is wide and the other tall, so a square page or sheet
  // causes no turn. The quarter turn swings the page to the left of the origin, and the shift by
  // its old height brings it back.
  if (mode.auto_rotate && (page.x - page.y) * (sheet.x - sheet.y) < 0) {
    turn = Matrix::Rotation(std::numbers::pi / 2) * Matrix::Translation(page.y, 0);
    page = Turned(page);
  }
  const double scale = ScaleOf(page, sheet, mode);
  const Point spare = sheet - page * scale;
  // Since y grows upwards, all the spare height goes below the page to put it at the top. Spare
  // room is negative when a custom scale overflows the sheet; centring then cuts off both sides
  // equally.
  const Point corner = mode.auto_center ? spare * 0.5 : Point{0, spare.y};
  return turn * Matrix::Scaling(scale, scale) * Matrix::Translation(corner.x, corner.y);
}

// Form fields are printed even with kPages, subject to their flags. kAllAnnotations accepts an
// annotation if either call of FlagsShow does.
bool IsPrinted(const Annot& annot, PrinterMode::Content content) {
  if (content == PrinterMode::Content::kPages && annot.type() != AnnotType::kWidget) return false;
  return FlagsShow(annot, true) ||
         (content == PrinterMode::Content::kAllAnnotations && FlagsShow(annot, false));
}

// Readers forgive an appearance what they do not forgive a form in a page's content.
Obj ImportAsForm(Document& sheets, const Obj& appearance) {
  const Obj imported = ImportResource(sheets, appearance);
  if (imported["Subtype"].IsName("Form") && imported["Resources"]) return imported;
  // After a change to an imported object, fonts and layers would be imported a second time.
  const Obj form = Duplicate(imported);
  form.Put("Subtype", Name("Form"));
  if (!form["Resources"])
    form.Put("Resources", ImportResource(sheets, appearance.document().Catalog()["AcroForm"]["DR"]));
  return form;
}

void DrawAnnotations(ContentWriter& content, const Page& page, const PrinterMode& mode,
                     const LayerContext& layers) {
  for (const Annot& annot : AnnotsOf(page)) {
    // Once drawn, an annotation is plain content without its own OC entry, so its layer is judged
    // here, by the states for print.
    if (!IsPrinted(annot, mode.content) || !layers.IsVisible(annot.obj()["OC"])) continue;
    if (const auto placed = AppearanceToDraw(annot, page))
      content.DrawXObject(ImportAsForm(content.document(), placed->form), placed->matrix);
  }
}

void AddSheet(Document& sheets, const Page& page, const PrinterMode& mode, const LayerContext& layers) {
  // The new sheet gets no user unit, so the unit goes into both the size and the matrix: 612 by
  // 792 with a unit of 2 takes 1224 by 1584 points.
  const double unit = page.UserUnit();
  const Point size = Point{page.Width(), page.Height()} * unit, paper = SheetSize(size, mode);
  ContentWriter content(sheets);
  content.Transform(Matrix::Scaling(unit, unit) * PlaceOnSheet(size, paper, mode));
  content.DrawXObject(FormOfPage(page, sheets));
  // The page's form is placed as shown, but annotations use the page's own coordinates, so this
  // matrix must come after the form. The clip keeps annotations from spilling over the crop box
  // onto the sheet.
  content.Transform(page.DefaultMatrix()).Clip(Path::Of(page.CropBox()));
  DrawAnnotations(content, page, mode, layers);

  const Page sheet = Page::Create(sheets, {0, 0, paper.x, paper.y});
  content.PlaceOnPage(sheet.obj(), Placement::kReplace);
  PagesOf(sheets).PushBack(sheet);
}

// The copied layers start as they do on a screen.
void ShowLayersAsPrinted(Document& sheets, const LayerContext& printed) {
  const LayerContext viewed(printed.document());
  for (const Layer& layer : Layer::All(printed.document())) {
    if (printed.State(layer) == viewed.State(layer)) continue;
    const Layer copy(ImportResource(sheets, layer.obj()));
    LayerConfig::DefaultOf(sheets).SetInitialState(copy, printed.State(layer));
  }
}

// The options of IPP (RFC 8011, 5.2) that the mode does not leave to the printer.
std::vector<std::string> JobOptions(const PrinterMode& mode) {
  // Indexed by the enumerations' values, so the order must match theirs. A null adds no option,
  // which is also the case for kColor.
  constexpr const char* kSides[] = {nullptr, "one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  constexpr const char* kColors[] = {nullptr, "monochrome", "bi-level"};
  constexpr const char* kQualities[] = {nullptr, "3", "4", "5"};
  std::vector<std::string> options;
  const auto add = [&](const char* name, const char* value) {
    if (value) options.push_back(Concat(name, '=', value));
  };
  add("sides", kSides[static_cast<int>(mode.duplex)]);
  add("print-color-mode", kColors[static_cast<int>(mode.color)]);
  add("print-quality", kQualities[static_cast<int>(mode.quality)]);
  if (mode.collate) add("collate", *mode.collate ? "true" : "false");
  if (mode.dpi) add("printer-resolution", Concat(mode.dpi, "dpi").c_str());
  if (mode.paper) {
    add("media", mode.paper->name);
    // The sheets already have the paper's size and the wanted scale, and a second scaling by the
    // printer would spoil it.
    add("print-scaling", "none");
  }
  return options;
}

}  // namespace

Bytes LayOutForPrinting(const std::vector<Page>& pages, const PrinterMode& mode, CancelFlag cancel) {
  Require(!pages.empty(), "There are no pages to print");
  // The layer states come from the first page's document and are applied to every page.
  const LayerContext layers(pages[0].document(), LayerContext::Use::kPrint);
  const DocumentPtr sheets = Document::Create();
  for (const Page& page : pages) {
    Require(!cancel.IsSet(), "The print job was cancelled");
    AddSheet(*sheets, page, mode, layers);
  }
  ShowLayersAsPrinted(*sheets, layers);
  Call::RequireUnspoiled();
  return SaveToBytes(*sheets, {.drop_unused = true});
}

void SendToPrinter(ByteView file, const std::string& printer, const std::string& job_name,
                   const PrinterMode& mode, CancelFlag cancel) {
  const TempFolder folder;
  const std::string path = folder / "document.pdf";
  WriteFile(path, file);
  std::vector<std::string> arguments{"-n", Concat(mode.copies)};
  // With no name, lp picks its default printer.
  if (!printer.empty()) arguments.insert(arguments.end(), {"-d", printer});
  if (!job_name.empty()) arguments.insert(arguments.end(), {"-t", job_name});
  for (const std::string& option : JobOptions(mode)) arguments.insert(arguments.end(), {"-o", option});
  arguments.push_back(path);
  // The user's default printer is named in the home folder.
  const ProcessOptions options{.private_home = false, .cancelled = [cancel] { return cancel.IsSet(); }};
  Subprocess({"lp", "cups-client"}, arguments, folder, options).Finish();
}

}  // namespace corvex
