// Documents that are read from a web server while they are in use.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Downloader);

// They are called on the downloader's threads, and must not wait for it or for its document.
typedef struct VLM_DownloaderCallbacks {
  // These three come once each, and only after VLM_DownloaderStart.
  void (*page_downloaded)(uint32_t page_number, void* user_data);
  void (*bookmarks_updated)(void* user_data);
  void (*document_complete)(void* user_data);
  // A part of the file could not be fetched. This one must not call the downloader at all.
  void (*error)(const char* message, void* user_data);
  // A page that was requested will not come unless it is requested again. The others are not affected.
  void (*page_failed)(uint32_t page_number, const char* message, void* user_data);
  void* user_data;
} VLM_DownloaderCallbacks;

// With `minimum`, it fetches only what is requested or read.
VLM_Exception VLM_DownloaderCreate(VLM_UString url, size_t size, VLM_Bool minimum,
                                   const VLM_DownloaderCallbacks* callbacks, VLM_Downloader* result);
// No callback comes after this. The document stays open, and reading what it lacks is an error.
VLM_Exception VLM_DownloaderDestroy(VLM_Downloader downloader);

// The steps of opening, in their order. A password is given after the first.
VLM_Exception VLM_PDFDocCreateFromDownloader(VLM_Downloader downloader, VLM_PDFDoc* result);
VLM_Exception VLM_DownloaderFetchPageTree(VLM_Downloader downloader, int32_t* page_count);
VLM_Exception VLM_DownloaderStart(VLM_Downloader downloader, int32_t page_count);

// None of these waits for the document or the server.
VLM_Exception VLM_DownloaderSetHeaders(VLM_Downloader downloader, VLM_TextList names, VLM_TextList values);
// The first comes first. A number without a page is ignored.
VLM_Exception VLM_DownloaderRequestPages(VLM_Downloader downloader, VLM_IntList page_numbers);
VLM_Exception VLM_DownloaderSetCurrentPage(VLM_Downloader downloader, int32_t page_number);
VLM_Exception VLM_DownloaderTriggerFullDownload(VLM_Downloader downloader);
VLM_Exception VLM_DownloaderIsLinearizationValid(VLM_Downloader downloader, VLM_Bool* result);
// Fetches nothing more, and ends every wait for bytes with an error.
VLM_Exception VLM_DownloaderStop(VLM_Downloader downloader);

// From now on this thread's waits for bytes, and its saves, end with an error while the flag is set.
void VLM_DownloaderWatchCancelFlag(const VLM_Bool* cancel);
// Grows whenever a call of this thread fails because bytes did not come, which tells that from damage.
size_t VLM_DownloaderGetFailedReadCount(void);

// Both are 0 for a document that is not remote.
VLM_Exception VLM_PDFDocGetDownloadedByteCount(VLM_PDFDoc doc, size_t* result);
VLM_Exception VLM_PDFDocGetTotalRemoteByteCount(VLM_PDFDoc doc, size_t* result);

VLM_END_DECLS
