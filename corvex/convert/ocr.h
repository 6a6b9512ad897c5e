// Recognizes the text of scans with Tesseract, and lays it over them unseen.
#pragma once

#include "sdf/document.h"
#include "sdf/options.h"

namespace corvex {

struct OcrWord {
  std::string text;
  // In points, from the lower left corner of the page as it is shown after OcrPage::turns.
  Rect box;
  int line = 0;
  double confidence = 100;
};

struct OcrPage {
  int number = 0;
  std::vector<OcrWord> words;
  // The clockwise quarter turns that set the text upright.
  int turns = 0;
};

using OcrResult = std::vector<OcrPage>;

bool IsOcrAvailable();
// Leaves out words where the page already has text.
OcrResult RecognizeDocument(Document& document, const Options& options);
// Also appends the image's pages to the document, without their text.
OcrResult RecognizeImage(Document& document, const std::string& path, const Options& options);
void ApplyOcr(Document& document, const OcrResult& result);

std::string OcrToJson(const OcrResult& result);
std::string OcrToXml(const OcrResult& result);
OcrResult OcrFromJson(std::string_view json);
OcrResult OcrFromXml(std::string_view xml);

}  // namespace corvex
