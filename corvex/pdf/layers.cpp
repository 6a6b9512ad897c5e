/*
 * Reads and edits the layers of a document, and decides whether content that belongs to them is
 * shown. Layer, LayerMembership and LayerConfig are views that write to the document itself. A
 * LayerContext copies the starting states out of the configurations and is changed on its own.
 * IsVisible looks at the mode first, then Evaluate collects the votes of the groups, by expression
 * or by policy. A group without a vote counts neither for nor against.
 */
#include "pdf/layers.h"

#include "sdf/walk.h"

namespace corvex {
namespace {

constexpr int kMaxExpressionDepth = 64;
// The budget is shared by the whole expression. The depth alone would not do, since an array that
// contains itself several times multiplies its terms at each level.
constexpr int kMaxExpressionTerms = 10000;

Obj Properties(Document& document) {
  return document.Catalog()["OCProperties"];
}

// With the two entries that the standard requires.
Obj EnsureProperties(Document& document) {
  const Obj properties = document.Catalog().EnsureDict("OCProperties");
  properties.EnsureArray("OCGs");
  // The order starts as a copy of the groups listed so far, so that layers which are already there
  // appear in it.
  if (!properties["D"].IsDict())
    properties.Put("D", document.NewIndirect(Dict{{"Order", properties["OCGs"].Clone()}}));
  return properties;
}

std::vector<std::string> IntentsOf(const Obj& owner) {
  std::vector<std::string> intents;
  for (const Obj& intent : OneOrMany(owner["Intent"])) intents.push_back(intent.AsName());
  // Only a missing entry means "View". An empty array gives no intents at all, and Vote then
  // leaves such a group out.
  if (!owner["Intent"]) intents.push_back("View");
  return intents;
}

void RequireLayerOf(Document& document, const Layer& layer) {
  Require(layer.IsValid(), "The object is not an optional content group");
  Require(&layer.document() == &document, "The layer belongs to another document");
}

// Erases every occurrence before adding one, so repeated calls do not pile up entries: listing A
// in [A B A] gives [B A], and unlisting it gives [B].
void SetListed(const Obj& config, Key key, const Layer& layer, bool listed) {
  RequireLayerOf(config.document(), layer);
  while (const auto index = config[key].IndexOf(layer.obj())) config[key].EraseAt(*index);
  if (listed) config.EnsureArray(key).PushBack(layer);
}

}  // namespace

Layer Layer::Create(Document& document, std::string_view name) {
  const Layer layer(document.NewIndirect(Dict{{"Type", Name("OCG")}, {"Name", Text(name)}}));
  layer.Enlist();
  return layer;
}

void Layer::Enlist() const {
  const Obj properties = EnsureProperties(document());
  properties["OCGs"].PushBack(obj());
  const Obj order = properties["D"].EnsureArray("Order");
  if (!order.IndexOf(obj())) order.PushBack(obj());
}

std::vector<Layer> Layer::All(Document& document) {
  std::vector<Layer> layers;
  for (const Obj& group : Properties(document)["OCGs"].Items()) {
    if (Layer(group).IsValid()) layers.emplace_back(group);
  }
  return layers;
}

bool Layer::IsValid() const {
  const Obj type = obj()["Type"];
  // A group without a Type is accepted if it has a name and is indirect. One with a Type must say
  // OCG.
  return type ? type.IsName("OCG") : obj().IsIndirect() && obj()["Name"].IsString();
}

LayerMembership LayerMembership::Create(Document& document, const std::optional<Obj>& layers, Policy policy) {
  const Obj groups = layers.value_or(Obj());
  for (const Obj& group : OneOrMany(groups)) RequireLayerOf(document, Layer(group));
  return LayerMembership(
      document.NewIndirect(Dict{{"Type", Name("OCMD")}, {"OCGs", groups}, {"P", kPolicy.Write(policy)}}));
}

LayerConfig LayerConfig::DefaultOf(Document& document) {
  const Obj config = Properties(document)["D"];
  return config.IsDict() ? LayerConfig(config) : LayerConfig();
}

LayerConfig LayerConfig::Create(Document& document, bool is_default) {
  const Obj properties = EnsureProperties(document);
  const LayerConfig config(document.NewIndirect(Dict{}));
  is_default ? properties.Put("D", config) : properties.EnsureArray("Configs").PushBack(config);
  return config;
}

bool LayerConfig::InitialState(const Layer& layer) const {
  RequireLayerOf(document(), layer);
  // OFF is looked at first, so a layer in both lists is off. Apply gets the same result by writing
  // the OFF states last.
  if (obj()["OFF"].IndexOf(layer.obj())) return false;
  if (obj()["ON"].IndexOf(layer.obj())) return true;
  const LayerConfig fallback = DefaultOf(document());
  const std::string base = kBaseState.Get(obj());
  // "Unchanged" defers to the default configuration. If this is the default itself, the comparison
  // prevents endless recursion, and the layer counts as on.
  if (base == "Unchanged" && fallback.obj() && fallback != *this) return fallback.InitialState(layer);
  return base != "OFF";
}

void LayerConfig::SetInitialState(const Layer& layer, bool on) const {
  // The layer is listed even where it agrees with the base state, so a later change of that state
  // does not affect it.
  SetListed(obj(), "ON", layer, on);
  SetListed(obj(), "OFF", layer, !on);
}

bool LayerConfig::IsLocked(const Layer& layer) const {
  RequireLayerOf(document(), layer);
  return obj()["Locked"].IndexOf(layer.obj()).has_value();
}

void LayerConfig::SetLocked(const Layer& layer, bool locked) const {
  SetListed(obj(), "Locked", layer, locked);
}

void LayerConfig::SetBaseState(const std::optional<std::string>& state) const {
  if (!state) return kBaseState.path.Erase(obj());
  Require(state == "ON" || state == "OFF" || state == "Unchanged",
          "The base state must be ON, OFF or Unchanged");
  kBaseState.Set(obj(), *state);
}

LayerContext::LayerContext(Document& document, Use use) : m_trailer(document.Trailer()) {
  const Obj config = LayerConfig::DefaultOf(document).obj();
  Apply(config);
  ApplyUsage(config, use);
}

LayerContext::LayerContext(const LayerConfig& config, Use use) : m_trailer(config.document().Trailer()) {
  Require(config.obj().IsDict(), "The object is not a configuration of layers");
  // The default comes first because a configuration whose base state is "Unchanged" builds on the
  // states already there.
  Apply(LayerConfig::DefaultOf(document()).obj());
  Apply(config.obj());
  ApplyUsage(config.obj(), use);
}

void LayerContext::Apply(const Obj& config) {
  const std::string base = LayerConfig::kBaseState.Get(config);
  // "Unchanged" keeps the earlier states. If the default turned A off and this configuration only
  // lists B under ON, A stays off; with a base state of ON, A would be on again. The intents are
  // replaced in either case.
  if (base != "Unchanged") ResetStates(base != "OFF");
  for (const Obj& group : config["ON"].Items()) m_states[group.Identity()] = true;
  for (const Obj& group : config["OFF"].Items()) m_states[group.Identity()] = false;
  m_intents = IntentsOf(config);
}

// Of the categories of 8.11.4.4, only View, Print and Export do not depend on who looks and how closely.
void LayerContext::ApplyUsage(const Obj& config, Use use) {
  // In the order of Use, whose value is the index.
  constexpr const char* kEvents[] = {"View", "Print", "Export"};
  for (const Obj& application : config["AS"].Items()) {
    if (!application["Event"].IsName(kEvents[static_cast<int>(use)])) continue;
    for (const Obj& group : application["OCGs"].Items()) {
      std::optional<bool> on;
      for (const Obj& category : OneOrMany(application["Category"])) {
        const Obj state = group["Usage"][category.AsName()][category.AsName() + "State"];
        // For the category Print this reads Usage, Print, PrintState. One OFF outweighs the other
        // categories: ON for View and OFF for Export give off. If no category has a state, the
        // group keeps the one it had.
        if (state) on = on.value_or(true) && !state.IsName("OFF");
      }
      if (on) m_states[group.Identity()] = *on;
    }
  }
}

// A new member that affects visibility must be compared here too. Unequal contexts may still show
// the same, as when one holds an explicit "on" over a base state of on.
bool LayerContext::operator==(const LayerContext& other) const {
  return m_trailer == other.m_trailer && m_states == other.m_states && m_baseState == other.m_baseState &&
         m_intents == other.m_intents && m_mode == other.m_mode &&
         m_showsOtherContent == other.m_showsOtherContent;
}

bool LayerContext::State(const Layer& layer) const {
  RequireLayerOf(document(), layer);
  const auto found = m_states.find(layer.obj().Identity());
  return found == m_states.end() ? m_baseState : found->second;
}

void LayerContext::SetState(const Layer& layer, bool on) {
  RequireLayerOf(document(), layer);
  m_states[layer.obj().Identity()] = on;
}

void LayerContext::ResetStates(bool all_on) {
  // Without states of their own, all layers follow the base state.
  m_states.clear();
  m_baseState = all_on;
}

std::optional<bool> LayerContext::Vote(const Obj& group) const {
  // A context says nothing about another document's layers.
  if (!Layer(group).IsValid() || &group.document() != &document()) return std::nullopt;
  const auto is_wanted = [&](const std::string& intent) {
    return std::ranges::any_of(m_intents, [&](const std::string& wanted) {
      return wanted == intent || wanted == "All" || intent == "All";
    });
  };
  // One common intent is enough. A group meant only for "Design" has no vote where the
  // configuration wants "View".
  if (std::ranges::none_of(IntentsOf(group), is_wanted)) return std::nullopt;
  return State(Layer(group));
}

std::optional<bool> LayerContext::EvaluateExpression(const Obj& expression, int depth, int& budget) const {
  if (!expression.IsArray()) return Vote(expression);
  const std::string operation = expression.At(0).AsName();
  // Stays empty until an operand has a vote, so an And of groups without votes has none itself.
  // With A on and B off, [And A [Not B]] gives true from A and true from the Not, hence true.
  std::optional<bool> result;
  // Once a limit is reached, further operands are ignored and the result so far stands.
  for (size_t i = 1; i < expression.size() && depth < kMaxExpressionDepth && budget-- > 0; ++i) {
    const std::optional<bool> operand = EvaluateExpression(expression.At(i), depth + 1, budget);
    if (!operand) continue;
    if (operation == "Not") return !*operand;
    if (operation == "And") result = result.value_or(true) && *operand;
    if (operation == "Or") result = result.value_or(false) || *operand;
  }
  return result;
}

bool LayerContext::Evaluate(const Obj& optional_content) const {
  if (!LayerMembership(optional_content).IsValid()) return Vote(optional_content).value_or(true);
  int budget = kMaxExpressionTerms;
  // A verdict here overrides OCGs and P. A missing VE is no array and no valid group, so it gives
  // no vote and the policy decides.
  if (const auto verdict = EvaluateExpression(optional_content["VE"], 0, budget)) return *verdict;

  int on = 0, off = 0;
  for (const Obj& group : OneOrMany(optional_content["OCGs"])) {
    if (const auto vote = Vote(group)) ++(*vote ? on : off);
  }
  // Without this, content whose groups have no vote would be hidden under AnyOn, which needs at
  // least one that is on.
  if (on + off == 0) return true;
  // With two groups on and one off, AnyOn and AnyOff show the content, while AllOn and AllOff hide
  // it.
  switch (LayerMembership::kPolicy.Get(optional_content)) {
    case LayerMembership::Policy::kAllOn: return off == 0;
    case LayerMembership::Policy::kAnyOff: return off > 0;
    case LayerMembership::Policy::kAllOff: return on == 0;
    default: return on > 0;
  }
}

bool LayerContext::IsVisible(const Obj& optional_content) const {
  // This comes before the mode, so content without a usable group or membership is shown even
  // under kNone.
  if (!optional_content.HasKeys()) return true;
  return m_mode == Mode::kVisible ? Evaluate(optional_content) : m_mode == Mode::kAll;
}

}  // namespace corvex
