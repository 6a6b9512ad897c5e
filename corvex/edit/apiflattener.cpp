/*
 * Exposes the Flattener through the C interface: a handle is created, adjusted by setters that
 * store into its fields, used on a document or a page, and destroyed. The processing calls take
 * only a mode, so other settings have to be made before them.
 */
#include "base/setters.h"
#include "corvex/flattener.h"
#include "edit/flattener.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_FlattenerCreate(VLM_Flattener* result) {
  return Serve(result, Make<Flattener>);
}

VLM_Exception VLM_FlattenerDestroy(VLM_Flattener flattener) {
  return ServeDestroy<Flattener>(flattener);
}

// The bounds are part of the template arguments: 1 to 9600, so 0 is out of range.
VLM_Exception VLM_FlattenerSetDPI(VLM_Flattener flattener, uint32_t dpi) {
  return Serve(AssignWithin<&Flattener::dpi, 1, 9600>, flattener, dpi);
}

// Unlike the resolution and the quality, the threshold is assigned without bounds.
VLM_Exception VLM_FlattenerSetThreshold(VLM_Flattener flattener, int32_t threshold) {
  return Serve(Assign<&Flattener::threshold>, flattener, threshold);
}

VLM_Exception VLM_FlattenerSetMaximumImagePixels(VLM_Flattener flattener, uint32_t max_pixels) {
  return Serve(Assign<&Flattener::max_pixels>, flattener, max_pixels);
}

VLM_Exception VLM_FlattenerSetPreferJPG(VLM_Flattener flattener, VLM_Bool jpg) {
  return Serve(Assign<&Flattener::prefer_jpeg>, flattener, jpg);
}

VLM_Exception VLM_FlattenerSetJPGQuality(VLM_Flattener flattener, uint32_t quality) {
  return Serve(AssignWithin<&Flattener::jpeg_quality, 0, 100>, flattener, quality);
}

VLM_Exception VLM_FlattenerSetPathHinting(VLM_Flattener flattener, VLM_Bool hinting) {
  return Serve(Assign<&Flattener::path_hinting>, flattener, hinting);
}

VLM_Exception VLM_FlattenerProcess(VLM_Flattener flattener, VLM_PDFDoc doc, int32_t mode) {
  return Serve(&Flattener::Process, flattener, doc, mode);
}

VLM_Exception VLM_FlattenerProcessPage(VLM_Flattener flattener, VLM_Page page, int32_t mode) {
  return Serve(&Flattener::ProcessPage, flattener, page, mode);
}
