#pragma once
// One client message as a JSON object for the log: type, command and the fields worth seeing
// (login user, channel, flags and alias; upload codec and sequence). Never the credential.
#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

std::string describeClientMessage(int connection, const std::vector<std::uint8_t>& message);

}  // namespace devsim
