#pragma once

#include "layout/node.h"
#include "pdf/page.h"
#include "sdf/document.h"

namespace corvex::flow {

class FlowDocument final : public Resource {
 public:
  // Its children are paragraphs, lists and tables.
  Node& body() const { return *m_body; }

  // A side of 0 is that of US Letter.
  void SetPageSize(double width, double height);
  void SetMargins(double left, double top, double right, double bottom);

  // A new document of at least one page.
  DocumentPtr Paginate() const;

 private:
  struct Margins {
    double left = 72, top = 72, right = 72, bottom = 72;
  };

  Inventory m_inventory;
  std::shared_ptr<Node> m_body = std::make_shared<Node>(m_inventory);
  Rect m_page = kDefaultMediaBox;
  Margins m_margins;
};

}  // namespace corvex::flow
