#pragma once
// The driver's report lines ("key=value" on standard output): written only while a driver runs,
// so the program's windows can report what happens by themselves (a take's end, a knock).
namespace viewer::app {

void setReporting(bool on);
bool reporting();
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace viewer::app
