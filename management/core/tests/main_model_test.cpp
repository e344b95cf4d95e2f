// The main window's model: modes, rows, colours, sorting and what each report does.
#include <gtest/gtest.h>

#include "management/core/language_table.h"
#include "management/core/main_model.h"
#include "topqm/topq_constants.h"

namespace mqt {
namespace {

topq::TopqDeviceRecord device(int n, std::uint8_t lastIpByte, std::uint16_t web = 80) {
  topq::TopqDeviceRecord r;
  r.mac = {0x00, 0x1A, 0x2B, 0x00, 0x00, static_cast<std::uint8_t>(n)};
  r.sender = {10, 0, 0, lastIpByte};
  r.modelName = "QMX-" + std::to_string(n);
  r.webPort = web;
  r.streamPorts = {1852, 0, 1854};
  return r;
}

MainModel scanned(std::initializer_list<topq::TopqDeviceRecord> found) {
  MainModel m;
  m.SetMode(kScanning);
  for (const auto& r : found) m.OnDeviceFound(r);
  m.OnScanDone();
  return m;
}

TEST(MainModel, ADiscoveryAddsOnlyNewMacsAndFillsTheColumns) {
  MainModel m = scanned({device(1, 5), device(2, 6, 0)});
  EXPECT_EQ(m.mode(), kIdle);
  m.SetMode(kScanning);
  m.OnDeviceFound(device(1, 5));
  m.OnDeviceFound(device(3, 7));
  ASSERT_EQ(m.rows().size(), 3u);
  const Row& r = m.rows()[1];
  EXPECT_EQ(r.cells[kColNo].text, "   2");
  EXPECT_EQ(r.cells[kColMac].text, "00:1A:2B - 00:00:02");
  EXPECT_EQ(r.cells[kColIp].text, "10.0.0.6");
  EXPECT_EQ(r.cells[kColWeb].text, "-");
  EXPECT_EQ(r.cells[kColAv].text, "1852");  // port 3 only with port 2
  EXPECT_EQ(m.devices().Count(), 3);
}

TEST(MainModel, TwoDevicesOnOneAddressAreBothMarkedRed) {
  MainModel m = scanned({device(1, 5), device(2, 5)});
  for (const Row& r : m.rows()) {
    EXPECT_EQ(r.cells[kColIp].bg, kRed);
    EXPECT_EQ(r.cells[kColIp].fg, kWhite);
    EXPECT_EQ(r.cells[kColState].text, "IP address collision");
  }
}

TEST(MainModel, ApplyWaitsForThatMacOnly) {
  MainModel m = scanned({device(1, 5), device(2, 6)});
  m.ApplyAcknowledged(device(2, 6).mac);
  EXPECT_EQ(m.mode(), kApplyWait);
  EXPECT_TRUE(m.WantsRescanTimer());
  EXPECT_EQ(m.rows()[1].cells[kColState].bg, kYellow);
  m.OnDeviceFound(device(1, 9));  // another device: nothing
  EXPECT_EQ(m.rows()[0].cells[kColIp].text, "10.0.0.5");
  m.OnDeviceFound(device(2, 60));
  EXPECT_EQ(m.mode(), kIdle);
  EXPECT_EQ(m.rows()[1].cells[kColIp].text, "10.0.0.60");
  EXPECT_EQ(m.rows()[1].cells[kColState].text, "IP address has changed.");
  EXPECT_EQ(m.rows()[1].cells[kColState].bg, kGreen);
  EXPECT_EQ(m.devices().Find(1)->record.sender, (Ipv4{10, 0, 0, 60}));
}

TEST(MainModel, IpJobShowsRefusalsRedAndEndsWhenTheAcknowledgedCameBack) {
  MainModel m = scanned({device(1, 5), device(2, 6), device(3, 7)});
  m.SetMode(kIpJob);
  SettingOutcome ok{0, device(1, 5), {}, 0, ""};
  ok.record.ip = {10, 0, 0, 50};
  SettingOutcome auth{1, device(2, 6), {}, topq::TOPQ_RESULT_AUTH, ""};
  SettingOutcome silent{2, device(3, 7), {}, kSettingNoAck, ""};
  for (const auto& o : {ok, auth, silent}) m.OnSettingResult(o);
  m.OnSettingDone();
  EXPECT_EQ(m.mode(), kIpJob);
  EXPECT_EQ(m.rows()[0].cells[kColState].text, "Checking ip address ...");
  EXPECT_EQ(m.rows()[1].cells[kColState].bg, kRed);
  EXPECT_EQ(m.rows()[1].cells[kColState].text, "Invalid Athentication Information.");
  EXPECT_EQ(m.rows()[2].cells[kColState].bg, kRed);
  EXPECT_EQ(m.rows()[0].record.ip, (Ipv4{10, 0, 0, 50}));  // the acknowledged settings
  m.OnDeviceFound(device(1, 50));
  EXPECT_EQ(m.mode(), kIdle);
  EXPECT_EQ(m.rows()[0].cells[kColState].text, "IP address has changed.");
}

TEST(MainModel, AnIpJobWithNothingAcknowledgedReturnsToIdle) {
  MainModel m = scanned({device(1, 5)});
  m.SetMode(kIpJob);
  m.OnSettingResult({0, device(1, 5), {}, 1, ""});
  m.OnSettingDone();
  EXPECT_EQ(m.mode(), kIdle);
}

TEST(MainModel, SortingByWebPortTwiceReversesAndKeepsTheSelection) {
  MainModel m = scanned({device(1, 5, 8080), device(2, 6, 80), device(3, 7, 443)});
  m.Select(0);  // the 8080 device
  m.SortBy(kColWeb);
  EXPECT_EQ(m.rows()[0].record.webPort, 80);
  EXPECT_EQ(m.rows()[2].record.webPort, 8080);
  EXPECT_EQ(m.selectedRow(), 2);
  EXPECT_EQ(m.rows()[2].cells[kColNo].bg, kSelectionBlue);
  EXPECT_FALSE(m.rows()[0].cells[kColNo].bg.has_value());
  EXPECT_EQ(m.rows()[0].cells[kColNo].text, "   1");
  m.SortBy(kColWeb);
  EXPECT_EQ(m.rows()[0].record.webPort, 8080);
  EXPECT_EQ(m.selectedRow(), 0);
  EXPECT_EQ(m.devices().Find(0)->record.webPort, 8080);  // the list follows the rows
}

TEST(MainModel, JobStatusesShowProgressCompletionAndFailuresWithTheirReason) {
  MainModel m = scanned({device(1, 5), device(2, 6)});
  m.SetAllChecked(true);
  const auto targets = m.StartDeviceJob();
  ASSERT_EQ(targets.size(), 2u);
  m.SetMode(kDeviceJob);
  m.OnJobStatus(JobKind::Update, device(1, 5).mac, 0, "");
  EXPECT_EQ(m.rows()[0].cells[kColState].text, "update init");
  m.OnJobStatus(JobKind::Update, device(1, 5).mac, 1, "");
  EXPECT_EQ(m.rows()[0].cells[kColState].progress, 0);
  m.OnJobStatus(JobKind::Update, device(1, 5).mac, 37, "");
  EXPECT_EQ(m.rows()[0].cells[kColState].progress, 37);
  m.OnJobStatus(JobKind::Update, device(1, 5).mac, 100, "");
  EXPECT_EQ(m.rows()[0].cells[kColState].progress, -1);
  EXPECT_EQ(m.rows()[0].cells[kColState].bg, kGreen);
  m.OnJobStatus(JobKind::Update, device(2, 6).mac, -3, "the server holds 10 of 20 bytes");
  EXPECT_EQ(m.rows()[1].cells[kColState].text, "update error 'UPLOAD_FIRMWARE'");
  EXPECT_EQ(m.rows()[1].cells[kColState].tip, "the server holds 10 of 20 bytes");
  m.OnJobStatus(JobKind::Update, {9, 9, 9, 9, 9, 9}, 100, "");  // no such row: nothing
  EXPECT_EQ(m.OnJobDone(JobKind::Update, 1, 1), "Update finished: 1 of 2 devices failed.");
  EXPECT_EQ(m.mode(), kIdle);
  EXPECT_EQ(m.OnJobDone(JobKind::Factory, 2, 0), "FactoryDefault complete.");
}

TEST(MainModel, ModesOutsideTheSixAreRefusedAndClearEmptiesEverything) {
  MainModel m = scanned({device(1, 5)});
  EXPECT_FALSE(m.SetMode(6));
  EXPECT_FALSE(m.SetMode(-1));
  m.Select(0);
  m.Clear();
  EXPECT_TRUE(m.rows().empty());
  EXPECT_EQ(m.devices().Count(), 0);
  EXPECT_EQ(m.selected(), nullptr);
  EXPECT_EQ(m.mode(), kIdle);
}

}  // namespace
}  // namespace mqt
