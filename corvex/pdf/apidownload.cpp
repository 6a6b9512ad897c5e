#include "pdf/downloader.h"
#include "sdf/serve.h"

using namespace corvex;

using Texts = std::vector<std::string>;

static void SetHeaders(Downloader& downloader, const Texts& names, const Texts& values) {
  Require(names.size() == values.size(), "Each header needs a name and a value");
  RemoteFile::Headers headers;
  for (size_t i = 0; i < names.size(); ++i) headers[names[i]] = values[i];
  downloader.file().SetHeaders(headers);
}

template <size_t (RemoteFile::*Count)() const>
static size_t ByteCount(Document& document) {
  const RemoteOrigin* origin = document.FindAttached<RemoteOrigin>();
  return origin ? (origin->file().*Count)() : 0;
}

VLM_Exception VLM_DownloaderCreate(VLM_UString url, size_t size, VLM_Bool minimum,
                                   const VLM_DownloaderCallbacks* callbacks, VLM_Downloader* result) {
  const auto create = [&](const std::string& address) {
    return std::make_shared<Downloader>(address, size, minimum, RequireRecord(callbacks));
  };
  return Serve(result, create, url);
}

VLM_Exception VLM_DownloaderDestroy(VLM_Downloader downloader) {
  return ServeDestroy<Downloader>(downloader);
}

VLM_Exception VLM_PDFDocCreateFromDownloader(VLM_Downloader downloader, VLM_PDFDoc* result) {
  return Serve(result, &Downloader::Open, downloader);
}

VLM_Exception VLM_DownloaderFetchPageTree(VLM_Downloader downloader, int32_t* page_count) {
  return Serve(page_count, &Downloader::FetchPageTree, downloader);
}

VLM_Exception VLM_DownloaderStart(VLM_Downloader downloader, int32_t page_count) {
  return Serve(&Downloader::Start, downloader, page_count);
}

VLM_Exception VLM_DownloaderSetHeaders(VLM_Downloader downloader, VLM_TextList names, VLM_TextList values) {
  return Serve(SetHeaders, downloader, names, values);
}

VLM_Exception VLM_DownloaderRequestPages(VLM_Downloader downloader, VLM_IntList page_numbers) {
  return Serve(&Downloader::RequestPages, downloader, page_numbers);
}

VLM_Exception VLM_DownloaderSetCurrentPage(VLM_Downloader downloader, int32_t page_number) {
  return Serve(&Downloader::SetCurrentPage, downloader, page_number);
}

VLM_Exception VLM_DownloaderTriggerFullDownload(VLM_Downloader downloader) {
  return Serve(&Downloader::RequestAll, downloader);
}

VLM_Exception VLM_DownloaderIsLinearizationValid(VLM_Downloader downloader, VLM_Bool* result) {
  return Serve(result, &Downloader::IsLinearized, downloader);
}

// This also works after termination.
VLM_Exception VLM_DownloaderStop(VLM_Downloader downloader) {
  return Trap([&] { ResolveUnlocked<Downloader>(downloader)->file().Interrupt(); });
}

void VLM_DownloaderWatchCancelFlag(const VLM_Bool* cancel) {
  CancelFlag::OfThread() = cancel;
}

size_t VLM_DownloaderGetFailedReadCount(void) {
  return FailedRemoteReads();
}

VLM_Exception VLM_PDFDocGetDownloadedByteCount(VLM_PDFDoc doc, size_t* result) {
  return Serve(result, ByteCount<&RemoteFile::arrived>, doc);
}

VLM_Exception VLM_PDFDocGetTotalRemoteByteCount(VLM_PDFDoc doc, size_t* result) {
  return Serve(result, ByteCount<&RemoteFile::size>, doc);
}
