/*
 * Writes and reads whole ZIP archives in memory through libzip. Both directions wrap a byte buffer
 * as a libzip source, open an archive over it and pull the bytes out through one chunked loop.
 * When writing, closing the archive fills the source, which is then read back. Who owns a source
 * or an archive after each libzip call decides the order of the steps.
 */
#include "base/zip.h"

#include <zip.h>

#include <memory>

#include "base/error.h"

namespace corvex {
namespace {

// Counts the unpacked bytes of all entries together, since a small archive can unpack to about a
// thousand times its size.
constexpr size_t kMaxUnpackedBytes = 1 << 30;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// With `false` libzip does not take over the buffer, so the bytes must outlive the source.
Source SourceOver(ByteView bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), false, nullptr), zip_source_free);
  if (!source) throw std::bad_alloc();
  return source;
}

// A failed open leaves the reference with the caller, so the source is kept only after the check.
// zip_discard drops an archive without writing it, as is right when an error is thrown.
Archive OpenArchive(zip_source_t* source, int flags) {
  Archive archive(zip_open_from_source(source, flags, nullptr), zip_discard);
  Require(archive, "The data is not a ZIP archive");
  zip_source_keep(source);  // The archive took the caller's reference.
  return archive;
}

// `read` fills a buffer and gives the count, 0 at the end, or -1.
template <class Read>
Bytes Drain(size_t& room, Read read) {
  // `room` is a reference, so successive calls can draw on one allowance.
  Bytes bytes;
  char chunk[1 << 16];
  while (const zip_int64_t count = read(chunk, sizeof chunk)) {
    // Has to come before the cast: -1 as a size_t would be reported as too large.
    Require(count > 0, "The ZIP archive is damaged");
    Require(static_cast<size_t>(count) <= room, "The ZIP archive is too large");
    room -= count;
    bytes.append(chunk, count);
  }
  return bytes;
}

}  // namespace

Bytes WriteZip(const std::vector<ZipEntry>& entries, const std::string& password) {
  RequireNoNul(password, "The password");
  const Source target = SourceOver({});
  Archive archive = OpenArchive(target.get(), ZIP_TRUNCATE);
  for (const ZipEntry& entry : entries) {
    Source data = SourceOver(entry.data);
    // With ZIP_FL_OVERWRITE, a repeated name replaces the earlier entry instead of failing.
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), data.get(), ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    Require(index >= 0, "Cannot add ", entry.name, " to the ZIP archive");
    // libzip owns the source only once adding it has succeeded; released earlier, it would leak on
    // failure, and kept, it would be freed twice.
    data.release();
    zip_set_file_compression(archive.get(), index, entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 6);
    Require(password.empty() ||
                zip_file_set_encryption(archive.get(), index, ZIP_EM_AES_256, password.c_str()) == 0,
            "Cannot encrypt the ZIP archive");
  }
  // The entries' data is read only now, so it must still exist. Closing frees the archive only on
  // success, hence the release after the check.
  Require(zip_close(archive.get()) == 0, "Cannot write the ZIP archive");
  archive.release();

  // The target still exists because OpenArchive kept a reference to it.
  Require(zip_source_open(target.get()) == 0, "Cannot write the ZIP archive");
  size_t room = SIZE_MAX;
  return Drain(room, [&](char* chunk, size_t size) { return zip_source_read(target.get(), chunk, size); });
}

std::vector<ZipEntry> ReadZip(ByteView bytes) {
  // The temporary source goes at the end of this statement; the archive holds a reference of its
  // own.
  const Archive archive = OpenArchive(SourceOver(bytes).get(), ZIP_RDONLY);
  std::vector<ZipEntry> entries;
  size_t room = kMaxUnpackedBytes;
  for (zip_int64_t i = 0, count = zip_get_num_entries(archive.get(), 0); i < count; ++i) {
    const char* name = zip_get_name(archive.get(), i, 0);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), i, 0),
                                                                  zip_fclose);
    // No password is set, so an encrypted entry fails to open and ends up here.
    Require(name && file, "The ZIP archive is damaged or encrypted");
    // A name that ends in a slash is a directory and has no data to return.
    if (std::string_view(name).ends_with('/')) continue;
    entries.push_back(
        {name, Drain(room, [&](char* chunk, size_t size) { return zip_fread(file.get(), chunk, size); })});
  }
  return entries;
}

}  // namespace corvex
