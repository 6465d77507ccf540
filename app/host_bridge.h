// Calls into the host activity. Each asks the host for something (ads, the
// exit dialog) and returns at once; nothing comes back to the game.
#pragma once

extern "C" {
void showAdmobJNI();                // show the banner
void hideAdmobJNI();                // hide the banner
void showAdmobInterstitialAdJNI();  // full-screen ad
void showChartBoostJNI();           // full-screen ad of the second network
void showAlert();                   // the host's exit dialog
}
