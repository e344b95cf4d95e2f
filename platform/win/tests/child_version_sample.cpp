// A deliverable-like program that carries version information for the reader's tests.
int main() { return 0; }
