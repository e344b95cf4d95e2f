// A library with one function, read by the version-information tests.
extern "C" int win_version_fixture_answer() { return 42; }
