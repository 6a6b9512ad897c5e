#include <gtest/gtest.h>

#include "base/error.h"
#include "base/subprocess.h"
#include "base/xml.h"
#include "base/zip.h"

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

TEST(Subprocess, EndsOnFailureTimeAndAbsence) {
  const TempFolder folder;
  EXPECT_THROW(Subprocess({"false"}, {}, folder).Finish(), Error);
  EXPECT_THROW(Subprocess({"sleep"}, {"1000"}, folder, {.time_limit = {}}).Finish(), Error);
  EXPECT_THROW(Subprocess({"no-such-program"}, {}, folder), Error);

  Subprocess echo({"sh"}, {"-c", "cat <&3 >&4"}, folder, {.channel = true});
  echo.Send("!");
  EXPECT_EQ(echo.Receive(std::chrono::minutes(1)), "!");
}

}  // namespace
}  // namespace corvex
