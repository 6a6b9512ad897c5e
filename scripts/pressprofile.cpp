// Builds the press characterization that gives DeviceCMYK its meaning by default, from the measurements of a
// printed target (a CGATS file of CMYK patches with their XYZ under D50), and writes it as a C++ source file
// that holds the bytes of an ICC profile.
//
//   pressprofile MEASUREMENTS.ti3 OUT.cpp [--report]
//
// The patches do not lie on a grid, so the table is the grid of Lab values that best fits them when read back by
// interpolation, with a penalty on its curvature: where the target has no patches the table runs smooth and
// straight. The fit is solved by conjugate gradients on the normal equations.
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Per axis. Finer grids fit the patches closer, but predict left-out patches no better.
constexpr int kNodes = 9;
constexpr int kAxes = 4;
constexpr int kCells = kNodes * kNodes * kNodes * kNodes;
constexpr double kStiffness = 0.02;
constexpr int kIterations = 4000;
constexpr std::array<double, 3> kD50{96.42, 100, 82.49};

struct Patch {
  std::array<double, kAxes> ink;  // 0 to 1
  std::array<double, 3> lab;
};

std::vector<Patch> ReadPatches(const char* path, std::array<double, 3>& paper) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<std::string> fields;
  std::vector<std::array<double, 7>> rows;
  std::string line;
  bool in_format = false, in_data = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "BEGIN_DATA_FORMAT") in_format = true;
    else if (first == "END_DATA_FORMAT") in_format = false;
    else if (first == "BEGIN_DATA") in_data = true;
    else if (first == "END_DATA") in_data = false;
    else if (in_format) {
      for (std::string field = first; !field.empty(); field.clear(), words >> field) fields.push_back(field);
    } else if (in_data) {
      std::vector<std::string> values{first};
      for (std::string value; words >> value;) values.push_back(value);
      if (values.size() != fields.size()) throw std::runtime_error("a row does not match the data format");
      const char* wanted[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X", "XYZ_Y", "XYZ_Z"};
      std::array<double, 7> row;
      for (size_t i = 0; i < row.size(); ++i) {
        const auto at = std::ranges::find(fields, wanted[i]);
        if (at == fields.end()) throw std::runtime_error(std::string("no field ") + wanted[i]);
        row[i] = std::stod(values[at - fields.begin()]);
      }
      rows.push_back(row);
    }
  }
  // Media-relative colorimetry: the paper is white, and each patch is scaled as the paper is.
  paper = {};
  int blanks = 0;
  for (const auto& row : rows) {
    if (row[0] + row[1] + row[2] + row[3] != 0) continue;
    for (int i = 0; i < 3; ++i) paper[i] += row[4 + i];
    ++blanks;
  }
  if (blanks == 0) throw std::runtime_error("the target has no blank patch");
  for (double& value : paper) value /= blanks;
  // Black point compensation is built in, as Little CMS cannot find the black of a profile that only reads
  // colours: the darkest patch becomes black, and the rest are scaled towards it as the eye adapts.
  double darkest = 1;
  for (const auto& row : rows) darkest = std::min(darkest, row[5] / paper[1]);
  std::vector<Patch> patches;
  for (const auto& row : rows) {
    double relative[3];
    for (int i = 0; i < 3; ++i) relative[i] = (row[4 + i] / paper[i] - darkest) / (1 - darkest) * kD50[i] / 100;
    const cmsCIEXYZ xyz{relative[0], relative[1], relative[2]};
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    patches.push_back({{row[0] / 100, row[1] / 100, row[2] / 100, row[3] / 100}, {lab.L, lab.a, lab.b}});
  }
  return patches;
}

int Index(const std::array<int, kAxes>& node) {
  return ((node[0] * kNodes + node[1]) * kNodes + node[2]) * kNodes + node[3];
}

// The corners of the cell that holds a patch, with their multilinear weights.
struct Stencil {
  std::array<int, 16> nodes;
  std::array<double, 16> weights;
};

Stencil StencilOf(const Patch& patch) {
  std::array<int, kAxes> low;
  std::array<double, kAxes> fraction;
  for (int axis = 0; axis < kAxes; ++axis) {
    const double at = std::clamp(patch.ink[axis], 0.0, 1.0) * (kNodes - 1);
    low[axis] = std::min(static_cast<int>(at), kNodes - 2);
    fraction[axis] = at - low[axis];
  }
  Stencil stencil;
  for (int corner = 0; corner < 16; ++corner) {
    std::array<int, kAxes> node;
    double weight = 1;
    for (int axis = 0; axis < kAxes; ++axis) {
      const bool high = corner >> axis & 1;
      node[axis] = low[axis] + high;
      weight *= high ? fraction[axis] : 1 - fraction[axis];
    }
    stencil.nodes[corner] = Index(node);
    stencil.weights[corner] = weight;
  }
  return stencil;
}

constexpr int Stride(int axis) {
  int stride = 1;
  for (int i = axis + 1; i < kAxes; ++i) stride *= kNodes;
  return stride;
}

// out = (AᵀA + λ DᵀD) v, where A reads the patches off the grid and D takes second differences along each axis.
void ApplyNormal(const std::vector<Stencil>& stencils, const std::vector<double>& v, std::vector<double>& out) {
  std::ranges::fill(out, 0);
  for (const Stencil& s : stencils) {
    double read = 0;
    for (int i = 0; i < 16; ++i) read += s.weights[i] * v[s.nodes[i]];
    for (int i = 0; i < 16; ++i) out[s.nodes[i]] += s.weights[i] * read;
  }
  for (int axis = 0; axis < kAxes; ++axis) {
    const int stride = Stride(axis);
    for (int n = 0; n < kCells; ++n) {
      const int position = n / stride % kNodes;
      if (position == 0 || position == kNodes - 1) continue;
      const double curvature = kStiffness * (v[n - stride] - 2 * v[n] + v[n + stride]);
      out[n - stride] += curvature;
      out[n] -= 2 * curvature;
      out[n + stride] += curvature;
    }
  }
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

std::vector<double> Fit(const std::vector<Patch>& patches, const std::vector<Stencil>& stencils, int channel) {
  std::vector<double> v(kCells, 0), r(kCells, 0), p, q(kCells);
  for (size_t k = 0; k < patches.size(); ++k) {
    for (int i = 0; i < 16; ++i) r[stencils[k].nodes[i]] += stencils[k].weights[i] * patches[k].lab[channel];
  }
  p = r;
  double rr = Dot(r, r);
  for (int iteration = 0; iteration < kIterations && rr > 1e-20; ++iteration) {
    ApplyNormal(stencils, p, q);
    const double step = rr / Dot(p, q);
    for (int n = 0; n < kCells; ++n) v[n] += step * p[n], r[n] -= step * q[n];
    const double next = Dot(r, r);
    for (int n = 0; n < kCells; ++n) p[n] = r[n] + next / rr * p[n];
    rr = next;
  }
  return v;
}

cmsMLU* Text(const char* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(mlu, "en", "US", text);
  return mlu;
}

std::string BuildProfile(const std::vector<std::array<double, 3>>& grid, const std::array<double, 3>& paper) {
  std::vector<cmsUInt16Number> table;
  for (const auto& lab : grid) {
    const double encoded[] = {std::clamp(lab[0], 0.0, 100.0) / 100, (std::clamp(lab[1], -128.0, 127.0) + 128) / 255,
                              (std::clamp(lab[2], -128.0, 127.0) + 128) / 255};
    for (const double value : encoded) table.push_back(static_cast<cmsUInt16Number>(std::lround(value * 65535)));
  }
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsSetHeaderRenderingIntent(profile, INTENT_RELATIVE_COLORIMETRIC);

  cmsPipeline* lut = cmsPipelineAlloc(nullptr, kAxes, 3);
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, kAxes, nullptr));
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, kNodes, kAxes, 3, table.data()));
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  bool written = cmsWriteTag(profile, cmsSigAToB0Tag, lut) && cmsWriteTag(profile, cmsSigAToB1Tag, lut);
  cmsPipelineFree(lut);

  const cmsCIEXYZ white{paper[0] / 100, paper[1] / 100, paper[2] / 100};
  cmsMLU* description = Text("Coated offset press, black point compensated");
  cmsMLU* copyright = Text("Measurement data under the zlib licence");
  written = written && cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white) &&
            cmsWriteTag(profile, cmsSigProfileDescriptionTag, description) &&
            cmsWriteTag(profile, cmsSigCopyrightTag, copyright);
  cmsMLUfree(description);
  cmsMLUfree(copyright);
  cmsUInt32Number size = 0;
  written = written && cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  written = written && cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  if (!written) throw std::runtime_error("the profile cannot be written");
  return bytes;
}

// How far the profile, as Little CMS reads it, lies from the measurements, in ΔE*ab.
void Report(const std::string& bytes, const std::vector<Patch>& patches) {
  cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), bytes.size());
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM transform = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
  double sum = 0, worst = 0;
  for (const Patch& patch : patches) {
    const double ink[] = {patch.ink[0] * 100, patch.ink[1] * 100, patch.ink[2] * 100, patch.ink[3] * 100};
    cmsCIELab read;
    cmsDoTransform(transform, ink, &read, 1);
    const cmsCIELab measured{patch.lab[0], patch.lab[1], patch.lab[2]};
    const double error = cmsDeltaE(&read, &measured);
    sum += error * error;
    worst = std::max(worst, error);
  }
  std::printf("%zu patches: ΔE root mean square %.2f, worst %.2f\n", patches.size(),
              std::sqrt(sum / patches.size()), worst);
  cmsDeleteTransform(transform);
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
}

void WriteSource(const std::string& bytes, const char* path) {
  std::ofstream out(path);
  out << "// Generated by scripts/pressprofile.cpp from measurements of a printed target.\n"
         "#include <cstddef>\n\nnamespace corvex {\n\nextern const unsigned char kPressProfile[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 24 == 0 ? "\n" : " ") << static_cast<int>(static_cast<unsigned char>(bytes[i])) << ',';
  }
  out << "\n};\nextern const size_t kPressProfileSize = sizeof kPressProfile;\n\n}  // namespace corvex\n";
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pressprofile MEASUREMENTS.ti3 OUT.cpp [--report]\n";
    return 2;
  }
  try {
    std::array<double, 3> paper;
    const std::vector<Patch> patches = ReadPatches(argv[1], paper);
    std::vector<Stencil> stencils;
    for (const Patch& patch : patches) stencils.push_back(StencilOf(patch));
    std::vector<std::array<double, 3>> grid(kCells);
    for (int channel = 0; channel < 3; ++channel) {
      const std::vector<double> values = Fit(patches, stencils, channel);
      for (int n = 0; n < kCells; ++n) grid[n][channel] = values[n];
    }
    const std::string bytes = BuildProfile(grid, paper);
    if (argc > 3 && std::string(argv[3]) == "--report") Report(bytes, patches);
    WriteSource(bytes, argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "pressprofile: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
