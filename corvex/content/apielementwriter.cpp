#include "content/clientreader.h"
#include "content/clientwriter.h"
#include "corvex/elementwriter.h"

using namespace corvex;

namespace {

template <void (ElementWriter::*kWrite)(const Element&)>
void Write(ClientWriter& client, const Element& element) {
  (client.WriterFor(element).*kWrite)(element);
}

}  // namespace

VLM_Exception VLM_ElementWriterCreate(VLM_ElementWriter* result) {
  return Serve(result, Make<ClientWriter>);
}

VLM_Exception VLM_ElementWriterDestroy(VLM_ElementWriter w) {
  return ServeDestroy<ClientWriter>(w);
}

VLM_Exception VLM_ElementWriterBeginOnPage(VLM_ElementWriter w, VLM_Page page, int32_t placement,
                                           VLM_Bool page_coord_sys, VLM_Bool compress, VLM_Obj resources) {
  return Serve(&ClientWriter::BeginOnPage, w, page, placement, page_coord_sys, compress, resources);
}

VLM_Exception VLM_ElementWriterBegin(VLM_ElementWriter w, VLM_PDFDoc doc, VLM_Bool compress) {
  return Serve(&ClientWriter::Begin, w, doc, compress);
}

VLM_Exception VLM_ElementWriterBeginOnObj(VLM_ElementWriter w, VLM_Obj stream_obj_to_update,
                                          VLM_Bool compress, VLM_Obj resources) {
  return Serve(&ClientWriter::BeginOnStream, w, stream_obj_to_update, compress, resources);
}

VLM_Exception VLM_ElementWriterEnd(VLM_ElementWriter w, VLM_Obj* result) {
  return Serve(result, &ClientWriter::End, w);
}

VLM_Exception VLM_ElementWriterWriteElement(VLM_ElementWriter w, VLM_Element element) {
  return Serve(Write<&ElementWriter::Write>, w, element);
}

VLM_Exception VLM_ElementWriterWritePlacedElement(VLM_ElementWriter w, VLM_Element element) {
  return Serve(Write<&ElementWriter::WritePlaced>, w, element);
}

VLM_Exception VLM_ElementWriterWriteGStateChanges(VLM_ElementWriter w, VLM_Element element) {
  return Serve(Write<&ElementWriter::WriteState>, w, element);
}

VLM_Exception VLM_ElementWriterWriteBuffer(VLM_ElementWriter w, VLM_Bytes data_buf) {
  return Serve([](ClientWriter& client, ByteView content) { client.writer().WriteRaw(content); }, w,
               data_buf);
}

VLM_Exception VLM_ElementWriterWriteString(VLM_ElementWriter w, const char* str) {
  return Serve(
      [](ClientWriter& client, const std::string& content) { client.writer().WriteRaw(content + '\n'); }, w,
      str);
}

VLM_Exception VLM_ElementWriterFlush(VLM_ElementWriter w) {
  return Serve([](ClientWriter& client) { client.writer().content(); }, w);
}

VLM_Exception VLM_ElementWriterSetDefaultGState(VLM_ElementWriter w, VLM_ElementReader reader) {
  return Serve(
      [](ClientWriter& client, const ClientReader& source) {
        client.SetInitialState(source.reader().source().initialState);
      },
      w, reader);
}
