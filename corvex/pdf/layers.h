// Optional content (ISO 32000-1, 8.11).
#pragma once

#include <map>

#include "sdf/document.h"
#include "sdf/entry.h"

namespace corvex {

// An optional content group.
class Layer : public ObjView {
 public:
  using ObjView::ObjView;
  static constexpr TextEntry kName{"Name"};

  // Enters the new group in the document's list, and in the default configuration's order.
  static Layer Create(Document& document, std::string_view name);
  static std::vector<Layer> All(Document& document);

  bool IsValid() const;
  // Enters a group that was made otherwise in the lists that Create enters a new one in.
  void Enlist() const;
};

// A membership dictionary.
class LayerMembership : public ObjView {
 public:
  using ObjView::ObjView;
  enum class Policy { kAllOn, kAnyOn, kAnyOff, kAllOff, kLast = kAllOff };
  static constexpr EnumEntry<Policy, 4> kPolicy{"P", {"AllOn", "AnyOn", "AnyOff", "AllOff"}, Policy::kAnyOn};

  // `layers` is a group, an array of groups, or nothing.
  static LayerMembership Create(Document& document, const std::optional<Obj>& layers, Policy policy);

  bool IsValid() const { return obj()["Type"].IsName("OCMD"); }
};

// A configuration: the states that the layers start with, and how a viewer lists them.
class LayerConfig : public ObjView {
 public:
  using ObjView::ObjView;
  static constexpr NameEntry kBaseState{"BaseState", "ON"};

  // A view of nothing if the document has none.
  static LayerConfig DefaultOf(Document& document);
  // Replaces the default configuration, or joins the alternate ones.
  static LayerConfig Create(Document& document, bool is_default);

  bool InitialState(const Layer& layer) const;
  void SetInitialState(const Layer& layer, bool on) const;
  bool IsLocked(const Layer& layer) const;
  void SetLocked(const Layer& layer, bool locked) const;
  // "ON", "OFF" or "Unchanged"; nothing erases the entry.
  void SetBaseState(const std::optional<std::string>& state) const;
};

// A working set of states. Changing it changes neither the document nor another context.
class LayerContext final : public Resource {
 public:
  // Decides which of a configuration's automatic states (/AS) apply.
  enum class Use { kView, kPrint, kExport };
  // Which optional content is shown: what the states say, all of it, or none.
  enum class Mode { kVisible, kAll, kNone, kLast = kNone };

  // With the states of the default configuration.
  explicit LayerContext(Document& document, Use use = Use::kView);
  explicit LayerContext(const LayerConfig& config, Use use = Use::kView);

  void Hold() const override { m_trailer.Hold(); }
  Document& document() const { return m_trailer.document(); }
  // Equal contexts show the same content, so a copy serves as the key of a cache.
  bool operator==(const LayerContext& other) const;

  // Whether content under this group or membership dictionary (an /OC entry, or the properties of an /OC
  // marked sequence) is shown. True for a missing object.
  bool IsVisible(const Obj& optional_content) const;
  // The same by the states alone, whatever the mode.
  bool Evaluate(const Obj& optional_content) const;
  // Whether content under no /OC at all is shown.
  bool ShowsOtherContent() const { return m_showsOtherContent; }
  void SetShowsOtherContent(bool shown) { m_showsOtherContent = shown; }
  Mode mode() const { return m_mode; }
  void SetMode(Mode mode) { m_mode = mode; }

  bool State(const Layer& layer) const;
  void SetState(const Layer& layer, bool on);
  void ResetStates(bool all_on);

 private:
  void Apply(const Obj& config);
  void ApplyUsage(const Obj& config, Use use);
  // Nothing for what has no say in visibility: a missing group, or one of another intent.
  std::optional<bool> Vote(const Obj& group) const;
  std::optional<bool> EvaluateExpression(const Obj& expression, int depth, int& budget) const;

  Obj m_trailer;
  std::map<uintptr_t, bool> m_states;  // By the group's identity.
  bool m_baseState = true;
  std::vector<std::string> m_intents;
  Mode m_mode = Mode::kVisible;
  bool m_showsOtherContent = true;
};

}  // namespace corvex
