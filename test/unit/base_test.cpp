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
