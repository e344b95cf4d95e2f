// A library with one function, read by the version-information tests.
extern "C" int mgr_version_fixture_answer() { return 42; }
