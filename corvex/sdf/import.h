#pragma once

#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "sdf/obj.h"

namespace corvex {

class Resource;

// Copies objects, with all that they refer to, into a document. One importer copies each indirect object
// once, so what was shared stays shared and cycles end. The copies need nothing of their source, which may be
// any number of documents, the target among them.
class Importer {
 public:
  explicit Importer(Document& target) : m_target(target) {}

  // References to the indirect object `source` become references to `copy`, and it is not copied.
  void Map(const Obj& source, const Obj& copy);
  // A reference to it is left out of a dictionary, and becomes null in an array.
  void Exclude(const Obj& source) { Map(source, {}); }
  // The same for each indirect object, not mapped or copied yet, for which `test` is true.
  void ExcludeIf(std::function<bool(const Obj&)> test) { m_excludes = std::move(test); }
  // Within one document: each indirect object, not mapped or copied yet, for which `test` is true is
  // referred to as it is.
  void ShareIf(std::function<bool(const Obj&)> test) { m_shares = std::move(test); }
  // `copier` is asked first for each indirect object that is to be copied. It gives a copy, or a missing Obj.
  void Delegate(std::function<Obj(const Obj&)> copier) { m_delegate = std::move(copier); }
  // Missing unless `source` has been copied or mapped.
  Obj Find(const Obj& source) const;

  // Indirect for an indirect source; otherwise a direct object that stands nowhere yet.
  // Missing for a source that is missing or excluded.
  Obj Import(const Obj& source);

 private:
  struct Pair {
    Obj source, copy;
  };

  const Obj* Mapped(const Obj& source) const;
  // A direct object, copied in one go where it can be.
  Obj Copy(const Obj& source);
  // What a copy holds in place of each of the first `count` references of `source`, in order, as Translate
  // gives it: a reference of the target's, or null where it is left out. It stops at the first failure, and
  // hands that back.
  std::exception_ptr Decide(Document& source, const std::vector<pdf_obj*>& references, size_t count,
                            std::vector<pdf_obj*>& targets);
  Value Translate(const Obj& source);
  Obj Reserve(const Obj& source);
  void Fill(const Obj& source, const Obj& copy);
  void FillEach(const Obj& source, const Obj& copy);
  void FillReserved();

  Document& m_target;
  std::function<bool(const Obj&)> m_excludes, m_shares;
  std::function<Obj(const Obj&)> m_delegate;
  // By document and object number. A source that is closed does not stay in memory for this.
  std::map<std::weak_ptr<Resource>, std::map<int, Obj>, std::owner_less<>> m_copies;
  // Reserved and still empty. Chains of references are followed from here, not by recursion.
  std::vector<Pair> m_unfilled;
};

// The object itself if it belongs to the document or is missing, and otherwise a copy there.
Obj InDocument(Document& document, const Obj& obj);

}  // namespace corvex
