#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "base/error.h"
#include "base/mudevice.h"
#include "base/subprocess.h"
#include "base/xml.h"
#include "base/zip.h"
#include "render/watchdog.h"

namespace corvex {
namespace {

TEST(Xml, RoundTripsAndRefusesEntities) {
  const std::string xml = R"(<x:a xmlns:x="u" b="1&#10;&quot;">t&lt;<c/>ż</x:a>)";
  EXPECT_EQ(XmlNode::Parse(xml).Serialize(), xml);
  for (const char* bad : {"", "<a>", R"(<!DOCTYPE a [<!ENTITY e SYSTEM "/etc/passwd">]><a>&e;</a>)"}) {
    EXPECT_THROW(XmlNode::Parse(bad), Error) << bad;
  }
}

TEST(Zip, IsReadByUnzipAndByUs) {
  const TempFolder folder;
  const Bytes archive = WriteZip({{"first", "plain", false}, {"in/second", Bytes(5000, 'x')}});
  WriteFile(folder / "a.zip", archive);
  EXPECT_EQ(Subprocess({"unzip"}, {"-p", "a.zip", "first"}, folder).Finish(), "plain");
  EXPECT_EQ(ReadZip(archive).at(1).data, Bytes(5000, 'x'));
  EXPECT_THROW(ReadZip("no archive"), Error);
}

// MuPDF's draw device pushes a level for a tile before it makes the tile's pixmap. When that fails, the level
// names the canvas itself, and the call that ends the tile dropped the canvas, which was still in use.
TEST(DeviceTarget, TakesNothingMoreOnceAClipGroupOrTileFailed) {
  const MuPixmap canvas(Mu(fz_new_pixmap, Mu(fz_device_rgb), 8, 8, nullptr, true));
  const MuDevice draw(Mu(fz_new_draw_device, fz_identity, canvas.get()));
  DeviceTarget target(draw.get());
  // As while a page is played, a pixmap much larger than the canvas is refused.
  const Watchdog watchdog(Watchdog::Work::kPlaying, {});
  const fz_rect huge{-1e9, -1e9, 1e9, 1e9};
  EXPECT_THROW(target.BeginTile(huge, huge, 1, 1, fz_identity, 0), MuError);
  EXPECT_FALSE(target.Takes(DeviceCalls::kEndTile | DeviceCalls::kPopClip | DeviceCalls::kFillPath));
  target.EndTile();
  target.EndTile();
  EXPECT_EQ(canvas->storable.refs, 1);
}

// While MuPDF plays a display list into a sink, what it keeps of each mark is left uncounted, but what the
// sink keeps of it is counted: a list recorded from another through a sink outlives it, as the recorder's
// bounding of soft masks makes one.
TEST(DeviceSink, CountsWhatItKeepsOfAPlayedList) {
  using MuList = MuPtr<fz_display_list, fz_drop_display_list>;
  using MuStroke = MuPtr<fz_stroke_state, fz_drop_stroke_state>;
  using MuSpace = MuPtr<fz_colorspace, fz_drop_colorspace>;
  using MuPath = MuPtr<fz_path, fz_drop_path>;
  const MuSpace space(Mu(fz_new_colorspace, FZ_COLORSPACE_RGB, 0, 3, "Own"));
  const MuStroke line(Mu(fz_new_stroke_state));
  MuPath path(Mu(fz_new_path));
  Mu(fz_moveto, path.get(), 1, 1);
  Mu(fz_lineto, path.get(), 7, 7);
  const float red[3] = {1, 0, 0};
  MuList first(Mu(fz_new_display_list, fz_infinite_rect));
  {
    const MuDevice recording(Mu(fz_new_list_device, first.get()));
    Mu(fz_stroke_path, recording.get(), path.get(), line.get(), fz_identity, space.get(), red, 1.0f,
       fz_default_color_params);
    Mu(fz_close_device, recording.get());
  }
  ASSERT_EQ(line->refs, 2);

  class Copier final : public DeviceSink {
   public:
    explicit Copier(fz_device* target) : m_target(target) {}
    int refs_seen = 0;

   private:
    int Receive(const DeviceCall& call) override {
      if (call.kind() == kStrokePath) call.To(*this);
      return call.To(m_target);
    }
    void StrokePath(const fz_path*, const fz_stroke_state* stroke, fz_matrix, Ink) override {
      refs_seen = stroke->refs;
    }
    DeviceTarget m_target;
  };
  const MuList copy(Mu(fz_new_display_list, fz_infinite_rect));
  {
    const MuDevice recording(Mu(fz_new_list_device, copy.get()));
    Copier copier(recording.get());
    Mu(fz_run_display_list, first.get(), copier.device(), fz_identity, fz_infinite_rect, nullptr);
    Mu(fz_close_device, recording.get());
    EXPECT_EQ(copier.refs_seen, 2);
  }
  EXPECT_EQ(line->refs, 3);
  first.reset();
  EXPECT_EQ(line->refs, 2);
  EXPECT_EQ(space->key_storable.storable.refs, 2);

  const MuPixmap canvas(Mu(fz_new_pixmap, Mu(fz_device_rgb), 8, 8, nullptr, true));
  Mu(fz_clear_pixmap, canvas.get());
  {
    const MuDevice draw(Mu(fz_new_draw_device, fz_identity, canvas.get()));
    Mu(fz_run_display_list, copy.get(), draw.get(), fz_identity, fz_infinite_rect, nullptr);
    Mu(fz_close_device, draw.get());
  }
  EXPECT_GT(fz_pixmap_samples(MuContext(), canvas.get())[(4 * 8 + 4) * 4 + 3], 0);
}

TEST(Subprocess, EndsOnFailureTimeAndAbsence) {
  const TempFolder folder;
  EXPECT_THROW(Subprocess({"false"}, {}, folder).Finish(), Error);
  EXPECT_THROW(Subprocess({"sleep"}, {"1000"}, folder, {.time_limit = {}}).Finish(), Error);
  EXPECT_THROW(Subprocess({"no-such-program"}, {}, folder), Error);

  Subprocess echo({"sh"}, {"-c", "cat <&3 >&4"}, folder, {.channel = true});
  echo.Send("!");
  EXPECT_EQ(echo.Receive(std::chrono::minutes(1)), "!");
}

// Lives, or has died and not yet been reaped.
bool IsAlive(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  return std::getline(stat, line) && line[line.rfind(')') + 2] != 'Z';
}

TEST(Subprocess, IsStoppedWithAllItStartedWhenItNeedsTooMuchMemoryOrTime) {
  const TempFolder folder;
  // The one that grows leaves the process group, as a browser's helpers may.
  const std::string grow = R"(setsid awk 'BEGIN { s = "x"; for (;;) s = s s }' & echo $! > pid; wait)";
  EXPECT_THROW(Subprocess({"sh"}, {"-c", grow}, folder, {.memory_limit = 64 << 20}).Finish(), MemoryExceeded);
  const std::string pid = ReadFile(folder / "pid").substr(0, ReadFile(folder / "pid").find('\n'));
  for (int wait = 0; wait < 100 && IsAlive(pid); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(IsAlive(pid));
  EXPECT_THROW(Subprocess({"sh"}, {"-c", "setsid sleep 1000 & echo $! > pid; wait"}, folder,
                          {.time_limit = std::chrono::seconds(1)})
                   .Finish(),
               Error);
  const std::string sleeper = ReadFile(folder / "pid").substr(0, ReadFile(folder / "pid").find('\n'));
  for (int wait = 0; wait < 100 && IsAlive(sleeper); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(IsAlive(sleeper));
  EXPECT_EQ(Subprocess({"sh"}, {"-c", "echo small"}, folder, {.memory_limit = 64 << 20}).Finish(), "small\n");
}

}  // namespace
}  // namespace corvex
