/*
 * Turns a PDF function object into a closure once, so that evaluating it later reads nothing from
 * the object. Construction runs Read, which checks the domain, picks a reader by function type and
 * checks the output count that the reader leaves. The readers store in m_evaluate a closure that
 * owns its tables, bounds or program and captures no pointer to the Function. A stitching function
 * builds its parts through the private constructor, all drawing on one budget. Evaluate wraps the
 * closure: it fits and clips the input to the domain before, and the output to the range after.
 */
#include "graphics/function.h"

#include <cmath>

#include "base/error.h"
#include "graphics/calculator.h"
#include "graphics/samplereader.h"

namespace corvex {
namespace {

using Numbers = Function::Numbers;

// Depths 0 to 15 are accepted, which bounds the recursion itself.
constexpr int kMaxDepth = 16;
// Bounds the total across the whole tree, since a shallow tree with wide branches passes the depth
// check.
constexpr int kMaxFunctions = 20'000;
constexpr size_t kMaxValues = 32;
// Interpolation visits two samples along each input.
constexpr size_t kMaxSampledInputs = 16;

// Extrapolates when x lies outside its bounds, so callers clip where that matters. Equal x bounds
// give y_min instead of a division by zero. With x = 0.25 from 0..1 to -1..1 the result is -0.5.
double Interpolate(double x, double x_min, double x_max, double y_min, double y_max) {
  return x_max == x_min ? y_min : y_min + (x - x_min) * (y_max - y_min) / (x_max - x_min);
}

// Also for bounds in the wrong order and a value that is no number.
double Clip(double value, double low, double high) {
  // fmax and fmin return the other operand when one is NaN, so NaN becomes low. With low 5 and
  // high 2, the result is 2 for each value.
  return std::fmin(std::fmax(value, low), high);
}

// Bounds are low and high in pairs. Values without a pair stay as they are, so an absent /Range
// clips nothing.
void ClipAll(Numbers& values, const Numbers& bounds) {
  for (size_t i = 0; i < values.size() && 2 * i + 1 < bounds.size(); ++i) {
    values[i] = Clip(values[i], bounds[2 * i], bounds[2 * i + 1]);
  }
}

// An array shorter than the fallback is dropped whole, not merged with it; a longer one is kept at
// its length.
Numbers NumbersOr(const Obj& array, Numbers fallback) {
  Numbers given = array.AsNumbers();
  return given.size() >= fallback.size() ? given : fallback;
}

// 7.10.2.
struct SampleTable {
  Numbers operator()(const Numbers& input) const {
    const size_t outputs = decode.size() / 2;
    // The corners of the cell that holds the input, each with its weight.
    std::vector<std::pair<size_t, double>> corners{{0, 1}};
    // The outputs of one sample lie side by side and the first input varies fastest, so a step
    // along input i is the output count times the sizes before it.
    size_t stride = outputs;
    for (size_t i = 0; i < input.size(); stride *= sizes[i++]) {
      const double place =
          Clip(Interpolate(input[i], domain[2 * i], domain[2 * i + 1], encode[2 * i], encode[2 * i + 1]), 0,
               sizes[i] - 1);
      const double fraction = place - std::floor(place);
      // The count is taken before the loop, so corners appended for this input are not split again
      // by it.
      for (size_t k = 0, count = corners.size(); k < count; ++k) {
        corners[k].first += static_cast<size_t>(place) * stride;
        // The upper corner takes its share before the lower one's weight shrinks. At place 1.25
        // with one output, samples 1 and 2 get weights 0.75 and 0.25. A zero fraction adds no
        // corner, which also keeps the last sample from reaching past the table.
        if (fraction > 0) corners.emplace_back(corners[k].first + stride, corners[k].second * fraction);
        corners[k].second *= 1 - fraction;
      }
    }
    Numbers output(outputs);
    for (size_t j = 0; j < outputs; ++j) {
      for (const auto& [first, weight] : corners) output[j] += weight * SampleAt(*data, first + j, bits);
      output[j] = Interpolate(output[j], 0, std::exp2(bits) - 1, decode[2 * j], decode[2 * j + 1]);
    }
    return output;
  }

  std::vector<size_t> sizes;
  int bits;
  Numbers domain, encode, decode;
  // Shared, so that copying the closure does not copy the samples.
  std::shared_ptr<const Bytes> data;
};

}  // namespace

Function::Function(Obj obj) : ObjView(std::move(obj)) {
  int budget = kMaxFunctions;
  Read(0, budget);
}

Function::Function(Obj obj, int depth, int& budget) : ObjView(std::move(obj)) {
  Read(depth, budget);
}

void Function::Read(int depth, int& budget) {
  Require(depth < kMaxDepth && --budget > 0, "The function is nested too deeply");
  Require(obj()["FunctionType"].IsNumber(), "The object is not a function");
  m_type = static_cast<Type>(obj()["FunctionType"].AsInt());
  m_domain = obj()["Domain"].AsNumbers();
  m_range = obj()["Range"].AsNumbers();
  // Provisional: the exponential and stitching readers replace it, as /Range is optional for them.
  m_outputs = m_range.size() / 2;
  Require(inputs() >= 1 && inputs() <= kMaxValues, "The function's /Domain is malformed");
  if (m_type == Type::kSampled) {
    ReadSampled();
  } else if (m_type == Type::kExponential) {
    ReadExponential();
  } else if (m_type == Type::kStitching) {
    ReadStitching(depth, budget);
  } else {
    Require(m_type == Type::kPostScript, "There is no function type ", static_cast<int>(m_type));
    m_evaluate = [program = Calculator(obj().StreamData()), count = m_outputs](const Numbers& input) {
      return program.Run(input, count);
    };
  }
  // Checked after the reader, which may have set the count. A sampled or PostScript function
  // without /Range has 0 outputs and is refused here.
  Require(m_outputs >= 1 && m_outputs <= kMaxValues, "The function has ", m_outputs, " outputs");
}

void Function::ReadSampled() {
  SampleTable table{.bits = obj()["BitsPerSample"].AsInt(), .domain = m_domain};
  const Numbers sizes = obj()["Size"].AsNumbers();
  Require(sizes.size() >= inputs() && inputs() <= kMaxSampledInputs && table.bits >= 1 && table.bits <= 32,
          "The sampled function is malformed");
  // A double, so that the product cannot wrap before it is compared with the limit. It starts at 1
  // or more, so that the sizes are still checked when there are no outputs.
  double count = std::max<size_t>(m_outputs, 1);
  for (size_t i = 0; i < inputs(); ++i) {
    Require(sizes[i] >= 1 && (count *= sizes[i]) < 1e9, "The sampled function's /Size is impossible");
    table.sizes.push_back(sizes[i]);
    // The default /Encode maps each input onto the whole run of its samples, 0 to size - 1.
    table.encode.insert(table.encode.end(), {0, table.sizes[i] - 1.0});
  }
  table.encode = NumbersOr(obj()["Encode"], table.encode);
  table.decode = NumbersOr(obj()["Decode"], m_range);
  // The table derives its output count from the length of decode, so a longer /Decode is cut here.
  table.decode.resize(2 * m_outputs);
  table.data = std::make_shared<Bytes>(obj().StreamData());
  m_evaluate = std::move(table);
}

// 7.10.3.
void Function::ReadExponential() {
  Numbers start = NumbersOr(obj()["C0"], {0}), end = NumbersOr(obj()["C1"], {1});
  m_outputs = std::max(start.size(), end.size());
  start.resize(m_outputs, 0);
  end.resize(m_outputs, 1);
  m_evaluate = [start, end, exponent = obj()["N"].AsNumber(1)](const Numbers& input) {
    // Zero to a negative power is infinite; the output then stays at C0. With C0 = 0, C1 = 1 and N
    // = 2, the input 0.5 gives 0.25.
    const double power = std::pow(input[0], exponent);
    Numbers output = start;
    for (size_t i = 0; std::isfinite(power) && i < output.size(); ++i)
      output[i] += power * (end[i] - start[i]);
    return output;
  };
}

// 7.10.4.
void Function::ReadStitching(int depth, int& budget) {
  std::vector<Function> parts;
  for (const Obj& part : obj()["Functions"].Items()) parts.push_back(Function(part, depth + 1, budget));
  Numbers bounds = obj()["Bounds"].AsNumbers();
  const Numbers encode = obj()["Encode"].AsNumbers();
  Require(!parts.empty() && bounds.size() + 1 >= parts.size() && encode.size() >= 2 * parts.size(),
          "The stitching function is malformed");
  m_outputs = parts[0].outputs();
  // Surplus bounds go, then the ends of the domain are put around the rest, so that part i covers
  // bounds[i] to bounds[i + 1].
  bounds.resize(parts.size() - 1);
  bounds.insert(bounds.begin(), m_domain[0]);
  bounds.push_back(m_domain[1]);
  m_evaluate = [parts = std::move(parts), bounds, encode](const Numbers& input) {
    // An input equal to a bound belongs to the part after it: with domain 0..1 and bound 0.5, 0.5
    // goes to part 1. The start of the domain stays with part 0 even if the first bound equals it.
    size_t i = 0;
    while (i + 1 < parts.size() && input[0] >= bounds[i + 1] && input[0] > bounds[0]) ++i;
    return parts[i].Evaluate(
        {Interpolate(input[0], bounds[i], bounds[i + 1], encode[2 * i], encode[2 * i + 1])});
  };
}

Numbers Function::Evaluate(Numbers input) const {
  // Surplus inputs are dropped. Padding comes before clipping, so a missing input counts as 0
  // moved into the domain.
  input.resize(inputs());
  ClipAll(input, m_domain);
  Numbers output = m_evaluate(input);
  // Parts of a stitching function may differ in output count; the first part's count holds for
  // all.
  output.resize(m_outputs);
  ClipAll(output, m_range);
  return output;
}

}  // namespace corvex
