#include "corvex/filespec.h"
#include "pdf/filespec.h"
#include "sdf/filter.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

FilterPtr FileData(const FileSpec& file) {
  const Obj stream = file.EmbeddedStream();
  return stream ? Filter::FromBytes(stream.StreamData()) : nullptr;
}

}  // namespace

VLM_Exception VLM_FileSpecCreate(VLM_PDFDoc doc, VLM_UString path, VLM_Bool embed, VLM_FileSpec* result) {
  return Serve(result, &FileSpec::Create, doc, path, embed);
}

VLM_Exception VLM_FileSpecCreateURL(VLM_PDFDoc doc, const char* url, VLM_FileSpec* result) {
  return Serve(result, &FileSpec::CreateUrl, doc, url);
}

VLM_Exception VLM_FileSpecCreateFromObj(VLM_Obj f, VLM_FileSpec* result) {
  return ServeCast(result, f);
}

VLM_Exception VLM_FileSpecCopy(VLM_FileSpec d, VLM_FileSpec* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_FileSpecGetSDFObj(VLM_FileSpec fs, VLM_Obj* result) {
  return ServeCast(result, fs);
}

VLM_Exception VLM_FileSpecCompare(VLM_FileSpec fs, VLM_FileSpec d, VLM_Bool* result) {
  return Serve(result, &IsSameObj, fs, d);
}

VLM_Exception VLM_FileSpecIsValid(VLM_FileSpec fs, VLM_Bool* result) {
  return ServeTest(result, &FileSpec::IsValid, fs);
}

VLM_Exception VLM_FileSpecGetFilePath(VLM_FileSpec fs, VLM_UString* result) {
  return Serve(result, &FileSpec::Path, fs);
}

VLM_Exception VLM_FileSpecSetDesc(VLM_FileSpec fs, VLM_UString desc) {
  return Serve(&FileSpec::SetDescription, fs, desc);
}

VLM_Exception VLM_FileSpecExport(VLM_FileSpec fs, VLM_UString save_as, VLM_Bool* result) {
  return Serve(result, &FileSpec::Export, fs, save_as);
}

VLM_Exception VLM_FileSpecGetFileData(VLM_FileSpec fs, VLM_Filter* result) {
  return Serve(result, &FileData, fs);
}

VLM_Exception VLM_PDFDocAddFileAttachment(VLM_PDFDoc doc, VLM_UString file_key, VLM_FileSpec embedded_file) {
  return Serve(&AttachFile, doc, file_key, embedded_file);
}
