// Image files as pages of their own, and as watermarks.
#pragma once

#include "viewer/opendocument.h"

namespace velmora {

// A document of one page, from the arguments of "NewDoc". Its "value" is a path or an array buffer.
PDFDocHolder CreateImageDocument(const WorkerDictionary& data);

// `watermarks` is undefined, or has an image under "default" and others, or null, under pages' indices.
void AddWatermarks(VLM_PDFDoc doc, const WorkerVar& watermarks);

}  // namespace velmora
