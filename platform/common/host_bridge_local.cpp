#include "platform/common/host_bridge_local.h"

#include "app/host_bridge.h"
#include "base/recent_lines.h"
#include "engine.h"
#include "scenes/exit_dialog.h"

namespace {
qe::RecentLines g_calls{hostbridge::kKeptCalls};
std::function<bool()> g_alert;
std::function<void()> g_quit;
std::function<void(const std::string&)> g_observer;

void record(const char* method) {
    g_calls.push(method);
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
std::vector<std::string> calls() { return g_calls.kept(); }
std::size_t callCount() { return g_calls.total(); }
std::vector<std::string> callsSince(std::size_t from) { return g_calls.since(from); }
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
