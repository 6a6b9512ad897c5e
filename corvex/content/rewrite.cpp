/*
 * Copies content element by element through an editor, going down into forms by recursion. A
 * change inside a form counts as a change of everything around it, and the page is replaced only
 * if there was one.
 */
#include "content/rewrite.h"

namespace corvex {
namespace {

bool Rewrite(ElementReader& reader, ElementWriter& writer, const Editor& editor);

bool RewriteForm(ElementReader& reader, Element& form, const Editor& editor) {
  reader.EnterForm();
  ElementWriter writer(form.object.document());
  writer.SetInitialState(reader.source().initialState);
  const bool changed = Rewrite(reader, writer, editor);
  reader.Leave();
  if (changed) {
    // The caller has yet to write this element, so it will name the copy instead of the shared
    // original.
    form.object = Duplicate(form.object);
    writer.content().ReplaceStream(form.object);
  }
  return changed;
}

bool Rewrite(ElementReader& reader, ElementWriter& writer, const Editor& editor) {
  bool changed = false;
  while (Element* element = reader.Next()) {
    const Edit edit = editor(*element, writer);
    if (edit != Edit::kKeep && edit != Edit::kKeepWhole) changed = true;
    const bool enters = edit == Edit::kKeep || edit == Edit::kChangeAndEnter;
    // This has to come before Write, because RewriteForm may exchange the object of the form.
    if (enters && element->type == ElementType::kForm && RewriteForm(reader, *element, editor))
      changed = true;
    if (edit != Edit::kRemove) writer.Write(*element);
  }
  return changed;
}

}  // namespace

bool RewritePage(const Page& page, const Editor& editor) {
  ElementReader reader(page);
  ElementWriter writer(page.document());
  if (!Rewrite(reader, writer, editor)) return false;
  writer.content().PlaceOnPage(page.obj(), Placement::kReplace);
  return true;
}

}  // namespace corvex
