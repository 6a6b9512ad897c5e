#include "sdf/import.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/mupdf.h"
#include "sdf/document.h"
#include "sdf/rawobj.h"

namespace corvex {
namespace {

// Only a real beyond this can widen past the largest float.
constexpr float kNearLargest = 1e38f;

// A reference to object 0 is none: Obj takes it for a direct object, which reads as null.
bool IsReference(fz_context* context, pdf_obj* value) {
  return pdf_is_indirect(context, value) && pdf_to_num(context, value) != 0;
}

// What the copy of a direct value needs before it is built: the references that it holds, in the order that
// they are met, and what would keep it from being stored. It only reads, and so cannot fail.
struct Survey {
  enum class Fault { kNone, kTooLarge, kTooDeep };

  // For an item of an indirect object, which Put and Insert store no deeper than kMaxNesting.
  Fault OfItem(fz_context* context, pdf_obj* value) {
    too_large = false;
    depth = 0;
    Of(context, value, 1);
    return too_large ? Fault::kTooLarge : depth > kMaxNesting ? Fault::kTooDeep : Fault::kNone;
  }

  void Of(fz_context* context, pdf_obj* value, int level) {
    if (pdf_is_indirect(context, value)) {
      if (IsReference(context, value)) references.push_back(value);
      return;
    }
    depth = std::max(depth, level);
    if (pdf_is_array(context, value)) {
      for (int i = 0, count = pdf_array_len(context, value); i < count; ++i)
        Of(context, pdf_array_get(context, value, i), level + 1);
    } else if (pdf_is_dict(context, value)) {
      const int count = pdf_dict_len(context, value);
      is_plain = is_plain && count <= kSortedAbove;
      for (int i = 0; i < count; ++i) Of(context, pdf_dict_get_val(context, value, i), level + 1);
    } else if (foreign && pdf_is_real(context, value) &&
               std::abs(pdf_to_real(context, value)) > kNearLargest) {
      too_large = too_large || !IsStorable(ReadNumber(context, value, 0));
    }
  }

  // Into another document, whose scalars are made anew as Value makes them.
  bool foreign;
  std::vector<pdf_obj*> references;
  // Holds no dictionary that MuPDF keeps sorted.
  bool is_plain = true;
  bool too_large = false;
  int depth = 0;
};

// Builds copies of surveyed values in the target, as Value builds what Translate gave, in one frame: it makes
// raw MuPDF calls alone (MuBatch).
struct Builder {
  // A new reference to what stands for `value`, no reference itself: a scalar, or a container to fill. Within
  // one document a scalar is shared, as MuPDF's deep copy shares it; another document gets its own, whose
  // flags and cached text no thread of this one touches.
  pdf_obj* Start(pdf_obj* value) const {
    // A reference to object 0 reads as null.
    if (pdf_is_indirect(context, value)) return foreign ? nullptr : pdf_keep_obj(context, value);
    if (pdf_is_array(context, value)) return pdf_new_array(context, target, pdf_array_len(context, value));
    if (pdf_is_dict(context, value)) return pdf_new_dict(context, target, pdf_dict_len(context, value));
    if (!foreign) return pdf_keep_obj(context, value);
    if (pdf_is_number(context, value)) return NewNumber(context, ReadNumber(context, value, 0));
    if (pdf_is_name(context, value)) return pdf_new_name(context, pdf_to_name(context, value));
    if (pdf_is_string(context, value))
      return pdf_new_string(context, pdf_to_str_buf(context, value), pdf_to_str_len(context, value));
    // Null or a boolean.
    return value;
  }

  // Fills `copy`, as Start made it for `value`.
  void Fill(pdf_obj* copy, pdf_obj* value) {
    if (pdf_is_indirect(context, value)) return;
    if (pdf_is_array(context, copy)) {
      for (int i = 0, count = pdf_array_len(context, value); i < count; ++i)
        Add(copy, nullptr, pdf_array_get(context, value, i));
    } else if (pdf_is_dict(context, copy)) {
      for (int i = 0, count = pdf_dict_len(context, value); i < count; ++i)
        Add(copy, pdf_dict_get_key(context, value, i), pdf_dict_get_val(context, value, i));
    }
  }

  // Adds the copy of `value` to a container that is being built: under `key`, or at the end of an array.
  void Add(pdf_obj* container, pdf_obj* key, pdf_obj* value) {
    if (IsReference(context, value)) {
      pdf_obj* const copy = targets[next++];
      if (key && copy) {
        Put(container, key, copy);
      } else if (!key) {
        pdf_array_push(context, container, copy);
      }
      return;
    }
    pdf_obj* const copy = Start(value);
    if (!key) {
      pdf_array_push_drop(context, container, copy);
    } else if (foreign) {
      pdf_dict_puts_drop(context, container, pdf_to_name(context, key), copy);
    } else {
      pdf_dict_put_drop(context, container, key, copy);
    }
    Fill(copy, value);
  }

  // Puts `value` under `key`, a name of the source's: in another document, under a name of its own.
  void Put(pdf_obj* dict, pdf_obj* key, pdf_obj* value) const {
    if (foreign) {
      pdf_dict_puts(context, dict, pdf_to_name(context, key), value);
    } else {
      pdf_dict_put(context, dict, key, value);
    }
  }

  // A new reference to the copy of a direct value, standing nowhere.
  pdf_obj* Build(pdf_obj* value) {
    pending = Start(value);
    Fill(pending, value);
    return std::exchange(pending, nullptr);
  }

  // Stores the copy of an item of an indirect object into the copy of that object, as Put and Insert do.
  void Place(pdf_obj* into, int owner, pdf_obj* key, pdf_obj* value) {
    if (IsReference(context, value)) {
      pdf_obj* const copy = targets[next++];
      if (copy || !key) Store(into, key, copy);
      return;
    }
    pending = Build(value);
    pdf_set_obj_parent(context, pending, owner);
    Store(into, key, pending);
    pdf_drop_obj(context, std::exchange(pending, nullptr));
  }

  void Store(pdf_obj* into, pdf_obj* key, pdf_obj* value) const {
    if (key) {
      Put(into, key, value);
    } else {
      pdf_array_insert(context, into, value, pdf_array_len(context, into));
    }
  }

  fz_context* context;
  pdf_document* target;
  bool foreign;
  // In place of each reference, in order: one of the target's, or null where it is left out.
  pdf_obj* const* targets;
  size_t next = 0;
  // What is being built and belongs to nothing yet, for the caller to drop after a MuError.
  pdf_obj* pending = nullptr;
};

}  // namespace

void Importer::Map(const Obj& source, const Obj& copy) {
  if (source.IsIndirect()) m_copies[source.document().weak_from_this()][source.number()] = copy;
}

const Obj* Importer::Mapped(const Obj& source) const {
  const auto copies = m_copies.find(source.document().weak_from_this());
  if (copies == m_copies.end()) return nullptr;
  const auto found = copies->second.find(source.number());
  return found == copies->second.end() ? nullptr : &found->second;
}

Obj Importer::Find(const Obj& source) const {
  const Obj* copy = source.IsIndirect() ? Mapped(source) : nullptr;
  return copy ? *copy : Obj();
}

Obj Importer::Import(const Obj& source) {
  if (!source.Exists()) return {};
  source.document().Settle();
  const Obj copy = source.IsIndirect() ? Reserve(source) : Copy(source);
  FillReserved();
  return copy;
}

Obj Importer::Copy(const Obj& source) {
  fz_context* context = MuContext();
  Document& from = source.document();
  pdf_obj* const value = source.raw();
  Survey survey{&from != &m_target};
  survey.Of(context, value, 0);
  if (!survey.is_plain) return m_target.NewDirect(Translate(source));
  std::vector<pdf_obj*> targets;
  if (const std::exception_ptr failure = Decide(from, survey.references, survey.references.size(), targets))
    std::rethrow_exception(failure);
  Require(!survey.too_large, kTooLarge);
  Builder builder{context, m_target.raw(), survey.foreign, targets.data()};
  pdf_obj* built = nullptr;
  auto build = [&] { built = builder.Build(value); };
  try {
    MuBatch(context, build);
  } catch (const MuError&) {
    pdf_drop_obj(context, builder.pending);
    throw;
  }
  const MuObj copy(built);
  // As Document::NewDirect marks what stands nowhere.
  if (!pdf_is_indirect(context, built)) pdf_dirty_obj(context, built);
  return Obj(m_target, built);
}

std::exception_ptr Importer::Decide(Document& source, const std::vector<pdf_obj*>& references, size_t count,
                                    std::vector<pdf_obj*>& targets) {
  fz_context* context = MuContext();
  const bool foreign = &source != &m_target;
  targets.clear();
  targets.reserve(count);
  // Reading another document makes no object here, so its objects can be read at once. Within one, a copy
  // made for one reference may be what a broken one further on finds.
  std::vector<pdf_obj*> resolved(foreign ? count : 0);
  size_t readable = count;
  std::exception_ptr failure;
  if (foreign) {
    pdf_obj* const* const in = references.data();
    pdf_obj** const out = resolved.data();
    size_t done = 0;
    auto read = [&] {
      for (; done < count; ++done) out[done] = pdf_resolve_indirect_chain(context, in[done]);
    };
    try {
      MuBatch(context, read);
    } catch (const MuError&) {
      failure = std::current_exception();
      readable = done;
    }
  }
  std::map<int, Obj>& copies = m_copies[source.weak_from_this()];
  try {
    for (size_t i = 0; i < readable; ++i) {
      pdf_obj* const reference = references[i];
      // A reference to nothing is null (7.3.10), and needs no object.
      if (!(foreign ? resolved[i] : Mu(pdf_resolve_indirect_chain, reference))) {
        targets.push_back(nullptr);
        continue;
      }
      if (const auto found = copies.find(pdf_to_num(context, reference)); found != copies.end()) {
        targets.push_back(found->second.Exists() ? found->second.raw() : nullptr);
        continue;
      }
      // What it gives is mapped, or is the reference itself, and so outlives the copy.
      const Obj copy = Reserve(Obj(source, reference));
      targets.push_back(copy.Exists() ? copy.raw() : nullptr);
    }
  } catch (...) {
    return std::current_exception();
  }
  return failure;
}

Value Importer::Translate(const Obj& source) {
  // A reference to nothing is null (7.3.10), and needs no object.
  if (source.IsIndirect()) return source ? Reserve(source) : Obj();
  if (source.IsArray()) {
    Array array;
    for (const Obj& item : source.Items()) array.items.push_back(Translate(item));
    return array;
  }
  if (!source.HasKeys()) return source;
  Dict dict;
  for (const auto& [key, value] : source.Entries()) dict.entries.emplace_back(key, Translate(value));
  return dict;
}

Obj Importer::Reserve(const Obj& source) {
  if (const Obj* copy = Mapped(source)) return *copy;
  if (m_shares && &source.document() == &m_target && m_shares(source)) return source;
  if (m_excludes && m_excludes(source)) return {};
  if (const Obj copy = m_delegate ? m_delegate(source) : Obj()) {
    Map(source, copy);
    return copy;
  }
  source.document().Settle();
  const bool is_dict = source.HasKeys(), is_array = source.IsArray();
  const Obj copy = m_target.NewIndirect(is_dict ? Dict{} : is_array ? Array{} : Value(source.Clone()));
  Map(source, copy);
  if (is_dict || is_array) m_unfilled.push_back({source, copy});
  return copy;
}

void Importer::Fill(const Obj& source, const Obj& copy) {
  fz_context* context = MuContext();
  Document& from = source.document();
  const bool is_stream = source.IsStream();
  const MuObj content(pdf_keep_obj(context, Mu(pdf_resolve_indirect_chain, source.raw())));
  struct Item {
    pdf_obj* key;  // Null in an array.
    pdf_obj* value;
    size_t references_end;
    Survey::Fault fault;
  };
  std::vector<Item> items;
  Survey survey{&from != &m_target};
  const auto add = [&](pdf_obj* key, pdf_obj* value) {
    const Survey::Fault fault = survey.OfItem(context, value);
    items.push_back({key, value, survey.references.size(), fault});
  };
  for (int i = 0, count = pdf_array_len(context, content.get()); i < count; ++i)
    add(nullptr, pdf_array_get(context, content.get(), i));
  for (int i = 0, count = pdf_dict_len(context, content.get()); i < count; ++i) {
    pdf_obj* const key = pdf_dict_get_key(context, content.get(), i);
    if (!is_stream || !pdf_name_eq(context, key, PDF_NAME(Length)))
      add(key, pdf_dict_get_val(context, content.get(), i));
  }
  if (!survey.is_plain) return FillEach(source, copy);

  // Each item was translated and then put in turn: what comes before a failure is copied.
  const auto faulty =
      std::ranges::find_if(items, [](const Item& item) { return item.fault != Survey::Fault::kNone; });
  size_t count = faulty - items.begin();
  std::vector<pdf_obj*> targets;
  const std::exception_ptr failure =
      Decide(from, survey.references,
             faulty == items.end() ? survey.references.size() : faulty->references_end, targets);
  if (failure)
    count = std::min<size_t>(
        count, std::ranges::upper_bound(items, targets.size(), {}, &Item::references_end) - items.begin());
  if (count > 0) {
    const int owner = copy.number();
    pdf_obj* const into = Mu(pdf_resolve_indirect_chain, copy.raw());
    m_target.WillChange(owner);
    Builder builder{context, m_target.raw(), survey.foreign, targets.data()};
    auto place = [&] {
      for (size_t i = 0; i < count; ++i) builder.Place(into, owner, items[i].key, items[i].value);
    };
    try {
      MuBatch(context, place);
    } catch (const MuError&) {
      pdf_drop_obj(context, builder.pending);
      throw;
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (faulty != items.end()) Fail(faulty->fault == Survey::Fault::kTooLarge ? kTooLarge : kTooDeeply);
  if (is_stream) {
    Bytes scratch;
    copy.SetRawStreamData(source.RawStreamView(scratch));
  }
}

// Item by item through Value, for an object that holds a dictionary that MuPDF keeps sorted.
void Importer::FillEach(const Obj& source, const Obj& copy) {
  for (const Obj& item : source.Items()) copy.PushBack(Translate(item));
  const bool is_stream = source.IsStream();
  for (const auto& [key, value] : source.Entries()) {
    if (!is_stream || key != "Length") copy.Put(key, Translate(value));
  }
  if (is_stream) {
    Bytes scratch;
    copy.SetRawStreamData(source.RawStreamView(scratch));
  }
}

void Importer::FillReserved() {
  while (!m_unfilled.empty()) {
    for (const Pair& pair : std::exchange(m_unfilled, {})) Fill(pair.source, pair.copy);
  }
}

Obj InDocument(Document& document, const Obj& obj) {
  if (!obj) return {};
  return &obj.document() == &document ? obj : Importer(document).Import(obj);
}

}  // namespace corvex
