// Keeps a document's form (ISO 32000-1, 12.7) in step with the pages that come and go.
#pragma once

#include "pdf/page.h"

namespace corvex {

// The catalog's /AcroForm, made if there is none.
Obj EnsureForm(Document& document);
std::vector<Obj> WidgetsOf(const Page& page);
// The widget and the fields above it, its root field last. A /Parent that is a page, a node of the page tree
// or the catalog, as in a damaged form, is no field, and ends them.
std::vector<Obj> FieldsOf(const Obj& widget);

// Enters the fields of the page's widgets in the form. Groups of fields with one name are merged; a field
// whose name is taken gets a suffix ("name_2"), so that both keep their values.
void AttachFields(const Page& page);

// Takes the page's widgets out of the form, and the fields that are left with none. They keep their
// /Parent, by which AttachFields finds the way back.
void DetachFields(const Page& page);

}  // namespace corvex
