// Resource dictionaries (ISO 32000-1, 7.8.3).
#pragma once

#include <map>

#include "pdf/resourceimport.h"
#include "sdf/obj.h"

namespace corvex {

// The same for two references to one object, and for two direct objects that are alike.
std::string ResourceKey(const Obj& resource);

// Whether it holds no references, which cannot stand in a content stream (7.8.2).
bool IsSelfContained(const Obj& obj);

// A new indirect object like this dictionary or stream, which shares what that refers to.
Obj Duplicate(const Obj& resource);

// A form or a Type 3 font that has no resources uses those of the content around it. This gives a copy in
// `target` that has what it needs of `around`, or the same object if it needs nothing.
Obj WithOwnResources(Document& target, const Obj& user, const Obj& around);

// A direct copy that can be added to without touching the pages that share the original, which may be
// missing.
Obj CopyOfResources(Document& document, const Obj& resources);
// Only the resources that take effect without being named in the content (8.6.5.6).
Obj DefaultColorSpacesOf(Document& document, const Obj& resources);

// Keeps open the documents that something draws from.
class DocumentSet {
 public:
  void Add(const Obj& obj);
  void Hold() const;

 private:
  std::vector<std::shared_ptr<Document>> m_documents;
};

// Adds to a resource dictionary that nothing else shares.
class ResourceNamer {
 public:
  explicit ResourceNamer(Obj resources) : m_resources(std::move(resources)) {}

  // Adds the entries of another resource dictionary, where their names are free.
  void Include(const Obj& resources);
  // The name that the resource already has, or else a new one.
  std::string Enter(const char* category, const Obj& resource);

 private:
  struct Category {
    Obj entries;
    std::map<std::string, std::string> names;
    size_t lastNumber = 0;
  };

  Obj OwnEntries(Key category) const;

  Obj m_resources;
  std::map<std::string, Category> m_categories;
};

}  // namespace corvex
