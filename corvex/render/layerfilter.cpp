// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_is_ocg_hidden.
#include "render/layerfilter.h"

#include "base/mufields.h"
#include "base/muhooks.h"

namespace corvex {
namespace {

// In bytes. A longer text is not replaced, and its sequence goes on to MuPDF as it stands.
constexpr size_t kMaxActualText = 1 << 14;

// The innermost filter of this thread. The replaced operators and the hook below capture nothing,
// so this is how they find it.
thread_local LayerFilter* t_filter = nullptr;
// MuPDF asks about an XObject's /OC just before it draws it.
thread_local bool t_askedAboutLayer = false;

// MuPDF gathers the glyphs of a text object, and would show or hide them all by the layer of the last.
// Being told that the content ends makes it draw those that it has, and changes nothing else.
void FlushText(fz_context* context, pdf_processor* processor) {
  MuEndContent(context, processor);
}

}  // namespace

// Filters nest: each keeps the one that it displaces and puts it back at its end, so they must end
// in the reverse order of their making.
LayerFilter::LayerFilter(const LayerContext& layers, ActualTexts& actual_texts)
    : m_layers(layers), m_actualTexts(actual_texts), m_outer(std::exchange(t_filter, this)) {}

LayerFilter::~LayerFilter() {
  t_filter = m_outer;
}

bool LayerFilter::Admits() const {
  return m_layers.ShowsOtherContent() || m_open.back().optional;
}

void LayerFilter::Enter(fz_context* context, bool optional, bool replaced) {
  std::vector<Sequence>& open = t_filter->m_open;
  // Optional content passes its flag on: a plain BMC inside an OC sequence is pushed as optional
  // too, so Admits still holds there.
  MuCallback(context, [&] { open.push_back({optional || open.back().optional, replaced}); });
}

void LayerFilter::Leave() {
  // The first entry stands for the interpreter's whole content and stays, so that an EMC too many
  // leaves back() valid.
  if (t_filter->m_open.size() > 1) t_filter->m_open.pop_back();
}

bool LayerFilter::BeginReplaced(pdf_processor* processor, pdf_obj* properties) {
  pdf_obj* text = Mu(pdf_dict_gets, properties, "ActualText");
  if (!Mu(pdf_is_string, text) || Mu(pdf_to_str_len, text) > kMaxActualText) return false;
  const std::optional<std::string> name = m_actualTexts.Add(Mu(pdf_to_text_string, text));
  if (!name) return false;
  // The glyphs gathered so far come before the sequence and must not be drawn inside it.
  Mu(FlushText, processor);
  Mu(m_original.op_BMC, processor, name->c_str());
  return true;
}

void LayerFilter::Follow(pdf_processor& processor, bool optional) {
  m_open = {{optional}};
  t_askedAboutLayer = false;
  // Copied before any operator is replaced; copied later, the replacements would call themselves.
  m_original = processor;
  processor.op_BMC = [](fz_context* context, auto... operands) {
    t_filter->m_original.op_BMC(context, operands...);
    Enter(context, false);
  };
  processor.op_BDC = [](fz_context* context, pdf_processor* self, const char* tag, pdf_obj* raw,
                        pdf_obj* properties) {
    const bool is_layer = std::string_view(tag) == "OC";
    if (is_layer) FlushText(context, self);
    const bool replaced = MuCallback(context, [&] { return t_filter->BeginReplaced(self, properties); });
    if (!replaced) t_filter->m_original.op_BDC(context, self, tag, raw, properties);
    Enter(context, is_layer, replaced);
  };
  processor.op_EMC = [](fz_context* context, pdf_processor* self) {
    // The flags belong to the sequence that ends, so they are read, and its glyphs drawn, before
    // Leave drops them.
    if (t_filter->m_open.back().optional || t_filter->m_open.back().replaced) FlushText(context, self);
    t_filter->m_original.op_EMC(context, self);
    Leave();
  };
  processor.op_Do_form = [](fz_context* context, auto... operands) {
    // Read before the form runs, since its own content may ask about other layers and change the
    // flag.
    Enter(context, t_askedAboutLayer);
    t_filter->m_original.op_Do_form(context, operands...);
    Leave();
  };
  processor.op_Do_image = [](fz_context* context, auto... operands) {
    Enter(context, t_askedAboutLayer);
    t_filter->m_original.op_Do_image(context, operands...);
    Leave();
  };
}

namespace {

// MuPDF's calls are hooked here (base/muhooks.h).
int IsLayerHidden(fz_context* context, pdf_document* document, pdf_obj* resources, const char* usage,
                  pdf_obj* layer) {
  if (!t_filter || t_filter->layers().document().raw() != document)
    return mu::pdf_is_ocg_hidden.own(context, document, resources, usage, layer);
  if (pdf_is_name(context, layer))
    layer = pdf_dict_get(context, pdf_dict_gets(context, resources, "Properties"), layer);
  // A name that /Properties lacks leaves null here, which counts as no layer and hides nothing.
  t_askedAboutLayer = layer != nullptr;
  const LayerContext& layers = t_filter->layers();
  return layer && MuCallback(context, [&] { return !layers.IsVisible(Obj(layers.document(), layer)); });
}

const MuInstall kIsLayerHidden(mu::pdf_is_ocg_hidden, IsLayerHidden);

}  // namespace

}  // namespace corvex
