// The container of XPS and Office files: the Open Packaging Conventions of ECMA-376, part 2.
#pragma once

#include <map>

#include "base/zip.h"
#include "convert/export/picture.h"

namespace corvex {

// Parts go by their absolute names: "/word/document.xml".
class Package {
 public:
  void Add(std::string name, std::string_view content_type, Bytes data);
  void AddXml(std::string name, std::string_view content_type, std::string_view root);
  // Returns its name. A picture that is added again is stored once.
  std::string AddPicture(std::string_view folder, const Picture& picture);
  // Returns the relationship's id. The source "/" is the package, and a target that is no part is external.
  std::string Relate(const std::string& source, std::string_view type, std::string_view target);
  void SetTitle(std::string_view title);
  Bytes Finish();

 private:
  std::vector<ZipEntry> m_parts;
  std::string m_types;
  std::map<std::string, std::vector<std::string>> m_relationships;
  std::map<Bytes, std::string> m_picturesByDigest;
};

}  // namespace corvex
