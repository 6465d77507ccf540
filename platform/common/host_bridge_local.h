// The host bridge off the device: the five calls are recorded (the headless
// runner reports them), ads only write a log line (a children's game on the
// desktop shows none), and the exit dialog is the front end's: a native one
// through the alert handler it installs, else the game's own question drawn
// in the frame, whose "yes" runs the front end's quit handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hostbridge {

// Call names in order, e.g. "hideAdmobJNI", "showMessage", and "quit" when
// the player chose to leave in the frame's question.
const std::vector<std::string>& calls();
void clearCalls();
// Runs when the game asks for the exit dialog. It returns true when it has
// asked natively (whatever the answer), false when it could not (after a log
// line saying why); then, as with no handler at all, the question is asked
// in the frame.
void setAlertHandler(std::function<bool()> handler);
// How the front end ends the game when the player says yes in the frame's
// question (none: the choice is only recorded and logged).
void setQuitHandler(std::function<void()> handler);
// Sees every call as it is recorded, by name (none: nobody is told).
void setCallObserver(std::function<void(const std::string&)> observer);

}  // namespace hostbridge
