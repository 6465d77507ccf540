/*
 * Keeps one process-wide list of host call names; each extern "C" entry point goes through record,
 * which also tells the observer. Advert calls end there with a log line, while showAlert tries the
 * alert handler first and then ExitDialog, whose callback is leave. The handlers are globals that
 * outlive their installers, so one that captures locals must be cleared before those locals go.
 */
#include "platform/common/host_bridge_local.h"

#include "app/host_bridge.h"
#include "engine.h"
#include "scenes/exit_dialog.h"

namespace {
std::vector<std::string> g_calls;
std::function<bool()> g_alert;
std::function<void()> g_quit;
std::function<void(const std::string&)> g_observer;

void record(const char* method) {
    g_calls.push_back(method);
    // The reference points into g_calls, so it holds only until the list grows or is cleared.
    if (g_observer) g_observer(g_calls.back());
}

void advert(const char* method) {
    record(method);
    qe::log(qe::LogLevel::Info, std::string("host: ") + method + " (no ads on this platform)");
}

void leave() {
    record("quit");
    if (g_quit)
        g_quit();
    else
        qe::log(qe::LogLevel::Info, "exit question: no front end to end the game; it goes on");
}
}  // namespace

namespace hostbridge {
const std::vector<std::string>& calls() { return g_calls; }
void clearCalls() { g_calls.clear(); }
void setAlertHandler(std::function<bool()> handler) { g_alert = std::move(handler); }
void setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }
void setCallObserver(std::function<void(const std::string&)> observer) {
    g_observer = std::move(observer);
}
}  // namespace hostbridge

extern "C" {
void showAdmobJNI() { advert("showAdmobJNI"); }
void hideAdmobJNI() { advert("hideAdmobJNI"); }
void showAdmobInterstitialAdJNI() { advert("showAdmobInterstitialAdJNI"); }
void showChartBoostJNI() { advert("showChartBoostJNI"); }
void showAlert() {
    record("showMessage");
    if (g_alert && g_alert()) return;
    if (!ExitDialog::show(leave)) qe::logError("exit question: no scene to ask it over");
}
}
