// The host bridge off the device: the five calls are recorded (the headless
// runner reports them), ads only write a log line (a children's game on the
// desktop shows none), and the exit dialog goes to a handler the front end
// installs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hostbridge {

// Call names in order, e.g. "hideAdmobJNI", "showMessage".
const std::vector<std::string>& calls();
void clearCalls();
// Runs when the game asks for the exit dialog (none: the call is only recorded).
void setAlertHandler(std::function<void()> handler);
// Sees every call as it is recorded, by name (none: nobody is told).
void setCallObserver(std::function<void(const std::string&)> observer);

}  // namespace hostbridge
