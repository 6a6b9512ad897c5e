#pragma once

#include <set>
#include <typeinfo>
#include <unordered_map>

#include "base/cancel.h"
#include "base/resource.h"
#include "sdf/obj.h"

struct pdf_document;

namespace corvex {

class AccessLock;
class ObjHandles;

// State that a layer keeps with a document (a cache, an index, its undo history): Document::Attached.
// It may hold Objs of its document, but no DocumentPtr to it.
class Attachment {
 public:
  virtual ~Attachment() = default;
  // Runs before the object with this number changes, appears or goes; 0 is the trailer.
  virtual void WillChange(int /*number*/) {}
  // Runs before objects are read in bulk (to draw, copy or save them), to write those that lag behind.
  virtual void Settle() {}
  // Runs at the start of every save, to finish work that was put off.
  virtual void BeforeSave() {}
};

using DocumentPtr = std::shared_ptr<Document>;

// As a static object, has a higher layer prepare every document for a save, before its attachments are.
struct SavePreparation {
  explicit SavePreparation(void (*prepare)(Document&));
};

// Dictionaries that a save writes in place of objects' own, by the object's number, while the document keeps
// its own (a save leaves the open document as it was).
using Substitutes = std::unordered_map<int, Obj>;

// As a static object, has a higher layer give the substitutes of every save: where the document's own object
// would make other readers read the file otherwise than this library does.
struct SaveSubstitution {
  explicit SaveSubstitution(void (*substitute)(Document&, Substitutes&));
};

// The objects of one PDF or FDF file, or of an object set.
//
// A DocumentPtr keeps it open. An Obj keeps only its memory, so a stray Obj is never dangerous and
// attachments that hold Objs make no cycle.
class Document final : public Resource {
 public:
  // With a catalog and no pages.
  static DocumentPtr Create();
  // Copies the bytes; sdf/open.h has the other ways.
  static DocumentPtr Open(ByteView file);
  // Takes over a reference to a document that MuPDF opened.
  static DocumentPtr Adopt(pdf_document* raw);
  // The document that holds `raw`, for what MuPDF calls back with; null while MuPDF opens it.
  static Document* Of(const pdf_document* raw);
  ~Document() override;

  void Hold() const override;
  void OnDestroy() override;
  void OnDestroying(bool destroying) override;
  // Set while its handle is being destroyed, for long work on the document to stop.
  CancelFlag DestroyingFlag() const { return CancelFlag(&m_destroying); }
  // For a document that did not come in through the call's arguments, and for threads of the engine's own.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(*m_mutex); }
  // An error once the document is closed.
  DocumentPtr Share();
  // While a viewer's document id holds the document, destroying its handle is refused.
  void SetPinned(bool pinned) { m_pinned = pinned; }

  pdf_document* raw() const { return m_raw; }
  // The same, after dropping what MuPDF cached of objects that have changed since.
  pdf_document* Synced();
  bool WasRepaired() const { return m_repaired; }
  bool IsClosed() const { return m_closed; }
  // Checks the place of every object, and keeps MuPDF from repairing the file later.
  void RepairNowOrNever();

  // Until the password has been given, every way to the objects is an error.
  bool NeedsPassword() const { return m_needsPassword; }
  void SetNeedsPassword(bool needs) { m_needsPassword = needs; }
  void RequireReadable() const;

  Obj Trailer();
  Obj Catalog() { return Trailer()["Root"]; }
  // One more than the highest object number.
  int XRefSize() const;
  // Missing for a number outside the table; null for a free one.
  Obj Object(int number);
  // The numbers of the objects that the file holds, in the order it holds them: an object of an object
  // stream where its stream is, by its place in that stream. Objects made since come last.
  std::vector<int> NumbersInFileOrder() const;

  Obj NewIndirect(const Value& value);
  Obj NewStream(ByteView data, const Dict& dict = {},
                Obj::Compression compression = Obj::Compression::kFlate);
  // An object that stands nowhere yet.
  Obj NewDirect(const Value& value);
  // Gives an indirect object a new content. A stream keeps its data.
  void Replace(int number, const Value& value);

  // The one gate: every change calls this first. Obj does, so others need to only when MuPDF edits for them.
  void WillChange(int number);
  // Grows with every change, and with every setting that alters how documents look; caches compare it.
  uint64_t revision() const;
  // Every object changed since the file was opened.
  const std::set<int>& changed() const { return m_changed; }
  bool IsModified() const { return m_revision != m_savedRevision; }
  // Brings lagging objects (font subsets) up to date. Synced, PrepareToSave and importers do so themselves.
  void Settle();
  void PrepareToSave();
  // Those of SaveSubstitution, once the document has been prepared.
  Substitutes SaveSubstitutes();
  void MarkSaved() { m_savedRevision = m_revision; }

  // This document's T, made on first use from the document or from nothing.
  template <std::derived_from<Attachment> T>
  T& Attached() {
    if (T* found = FindAttached<T>()) return *found;
    if constexpr (std::is_constructible_v<T, Document&>) {
      return static_cast<T&>(Attach(typeid(T), std::make_unique<T>(*this)));
    } else {
      return static_cast<T&>(Attach(typeid(T), std::make_unique<T>()));
    }
  }
  template <std::derived_from<Attachment> T>
  T* FindAttached() const {
    return static_cast<T*>(FindAttachment(typeid(T)));
  }

  AccessLock& access() { return *m_access; }
  ObjHandles& handles() { return *m_handles; }

 private:
  friend class Obj;

  explicit Document(pdf_document* raw);
  std::shared_ptr<Document> Memory() const { return m_memory.lock(); }
  void Close();
  Attachment* FindAttachment(const std::type_info& type) const;
  Attachment& Attach(const std::type_info& type, std::unique_ptr<Attachment> attachment);

  pdf_document* m_raw;
  std::weak_ptr<Document> m_memory;
  std::shared_ptr<std::recursive_mutex> m_mutex = std::make_shared<std::recursive_mutex>();
  std::unique_ptr<AccessLock> m_access;
  std::unique_ptr<ObjHandles> m_handles;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<Attachment>>> m_attachments;
  std::set<int> m_changed;
  uint64_t m_revision = 0, m_savedRevision = 0, m_syncedRevision = 0;
  bool m_repaired = false;
  bool m_needsPassword = false;
  bool m_closed = false;
  std::atomic<bool> m_pinned = false;
  bool m_destroying = false;  // Read through DestroyingFlag.
};

}  // namespace corvex
