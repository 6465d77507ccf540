// The host bridge off the device: the five calls are recorded (the headless
// runner reports them), ads only write a log line (a children's game on the
// desktop shows none), and the exit dialog goes to a handler the front end
// installs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hostbridge {

// Call names in order, e.g. "hideAdmobJNI", "showMessage": the last
// kKeptCalls of them (a game left running for days keeps no more).
constexpr std::size_t kKeptCalls = 1000;
std::vector<std::string> calls();
// Calls ever made, and the kept ones from number `from` on.
std::size_t callCount();
std::vector<std::string> callsSince(std::size_t from);
void clearCalls();
// Runs when the game asks for the exit dialog (none: the call is only recorded).
void setAlertHandler(std::function<void()> handler);

}  // namespace hostbridge
