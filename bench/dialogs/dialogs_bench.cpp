// DoModal to the first paint of the manager's dialogs against a plain Qt dialog of the same
// controls and size (QDialog::exec to its first paint), each ended as soon as it painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <chrono>
#include <functional>

#include "manager/ui/password_dlg.h"
#include "manager/ui/talk_channel_dlg.h"
#include "ui/system_look.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the window at its first paint and keeps the time it came.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* w, std::function<void()> end) : end_(std::move(end)) { w->installEventFilter(this); }
  Clock::time_point at;
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !painted) {
      painted = true;
      at = Clock::now();
      QTimer::singleShot(0, end_);
    }
    return false;
  }

 private:
  std::function<void()> end_;
};

int Refuse(const char*) { return 0; }

void Record(benchmark::State& state, Clock::time_point start, const FirstPaint& p) {
  if (!p.painted) {
    state.SkipWithError("no paint");
    return;
  }
  state.SetIterationTime(std::chrono::duration<double>(p.at - start).count());
}

void PasswordDlg(benchmark::State& state) {
  for (auto _ : state) {
    mgr::CPasswordDlg d(nullptr, Refuse);
    FirstPaint p(&d, [&d] { d.EndDialog(2); });
    const auto start = Clock::now();
    d.DoModal();
    Record(state, start, p);
  }
}
BENCHMARK(PasswordDlg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The password prompt's controls in plain Qt: a label, an edit, two buttons, 270 x 110.
void PlainPasswordDlg(benchmark::State& state) {
  for (auto _ : state) {
    QDialog d;
    d.setWindowTitle("QMX Manager");
    d.resize(270, 110);
    auto* label = new QLabel("Password :", &d);
    label->setGeometry(10, 16, 85, 20);
    auto* edit = new QLineEdit(&d);
    edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(105, 14, 150, 20);
    (new QPushButton("OK", &d))->setGeometry(15, 55, 110, 40);
    (new QPushButton("Cancel", &d))->setGeometry(140, 55, 110, 40);
    FirstPaint p(&d, [&d] { d.done(2); });
    const auto start = Clock::now();
    d.exec();
    Record(state, start, p);
  }
}
BENCHMARK(PlainPasswordDlg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void TalkChannelDlg(benchmark::State& state) {
  mgr::TalkChannelSetup setup;
  setup.single = false;
  setup.division = 7;  // 16 cells
  for (auto _ : state) {
    mgr::CTalkChannelDlg d(nullptr, setup);
    FirstPaint p(&d, [&d] { d.EndDialog(1); });
    const auto start = Clock::now();
    d.DoModal();
    Record(state, start, p);
  }
}
BENCHMARK(TalkChannelDlg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its controls in plain Qt: two radios, a group, an edit, 16 cells, OK; 200 x 300.
void PlainTalkChannelDlg(benchmark::State& state) {
  for (auto _ : state) {
    QDialog d;
    d.resize(200, 300);
    (new QRadioButton("Single", &d))->setGeometry(10, 15, 80, 20);
    (new QRadioButton("Multi", &d))->setGeometry(95, 15, 80, 20);
    (new QLabel("Select Channel", &d))->setGeometry(10, 40, 172, 135);
    (new QLineEdit(&d))->setGeometry(10, 185, 172, 75);
    for (int i = 0; i < 16; ++i) (new QPushButton(" ", &d))->setGeometry(25 + 35 * (i % 4), 60 + 25 * (i / 4), 35, 25);
    (new QPushButton("OK", &d))->setGeometry(120, 267, 60, 20);
    FirstPaint p(&d, [&d] { d.done(1); });
    const auto start = Clock::now();
    d.exec();
    Record(state, start, p);
  }
}
BENCHMARK(PlainTalkChannelDlg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
