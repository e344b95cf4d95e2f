#pragma once
// Outside tools (ffmpeg, ffprobe, sox, ImageMagick, ip ...) run through the shell.
#include <string>

namespace zpt::test {

// Runs a shell command line; its exit status (-1 when it did not end normally).
int run(const std::string& command);
// Its standard output (standard error too when the command line says 2>&1); status if given.
std::string commandOutput(const std::string& command, int* status = nullptr);
// The tool is on the search path.
bool haveTool(const std::string& name);

}  // namespace zpt::test
